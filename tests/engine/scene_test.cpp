/*
 * Loads scenes and templates from JSON content and checks the objects, field values, references
 * and callbacks that come out. Component events land in a shared journal and problems in a shared
 * log; tests clear these where earlier entries would blur what they look at. Loads asked for
 * between frames take effect at once, those asked for from an Update wait until the frame ends,
 * and asynchronous ones advance as frames run. The rest covers copying objects, starting templates
 * at run time, finding objects, keeping paths inside the content root, and reusing parsed files.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "tests/engine/engine_fixtures.h"

using namespace enginetest;
using ::testing::ElementsAre;
using engine::LogSink;

namespace {

class SceneFiles : public EngineTest {
protected:
    // Looks a path up in the MushroomVillage scene alone and gives null when that scene is not
    // there, so tests can use it for lookups that may fail.
    engine::Object* At(const char* path) {
        engine::Scene* s = world->scenes().GetSceneByName("MushroomVillage");
        return s ? s->FindPath(path) : nullptr;
    }
};

TEST_F(SceneFiles, BuildsNestedObjectsTemplatesOverridesAndReferences) {
    ASSERT_NE(world->scenes().LoadScene("MushroomVillage"), nullptr);
    engine::Object* farm = At("Farm");
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->tag, "carrot");
    EXPECT_EQ(farm->layer, 8);
    EXPECT_EQ(farm->transform().localPosition, engine::Vector3(1.5f, -3.2f, 0));
    EXPECT_FLOAT_EQ(farm->transform().localRotation, 15);
    EXPECT_EQ(farm->transform().localScale, engine::Vector3(2, 2, 1));

    auto* farmProbe = farm->GetComponent<Probe>();
    engine::Object* bar = At("Farm/Bar");
    ASSERT_NE(bar, nullptr) << "the instance takes the name it is given";
    auto* barProbe = bar->GetComponent<Probe>();
    EXPECT_EQ(farmProbe->count, 3);
    EXPECT_EQ(farmProbe->other.get(), At("Pond")) << "a reference may point at an inactive object";
    // The farm's probe refers to a component on its own child, which comes from a template, so
    // references can be settled only after the objects have been built.
    EXPECT_EQ(farmProbe->peer.get(), barProbe) << "and forwards, into a template instance";

    EXPECT_EQ(barProbe->label, "overridden");
    EXPECT_EQ(barProbe->count, 7) << "fields not overridden keep the template's values";
    EXPECT_EQ(barProbe->other.get(), At("Pond")) << "the override replaced the template's reference";
    EXPECT_EQ(bar->transform().localPosition, engine::Vector3(0, 1, 0));
    // The template's own Fill is active, as the run-time template test shows; this instance
    // switches it off.
    EXPECT_FALSE(At("Farm/Bar/Fill")->activeSelf());
    auto* capProbe = At("Farm/Bar/Cap")->GetComponent<Probe>();
    EXPECT_EQ(barProbe->peer.get(), capProbe) << "template paths are relative to the instance";
    EXPECT_EQ(capProbe->other.get(), At("Farm/Bar/Cap")) << "\".\" is the template's own root";

    auto* shed = At("Shed")->GetComponent<Probe>();
    ASSERT_EQ(shed->baskets.size(), 2u);
    EXPECT_EQ(shed->baskets[0].owner, "Dodu");
    EXPECT_EQ(shed->baskets[0].weights, (std::vector<float>{0.5f, 0.25f}));
    EXPECT_EQ(shed->baskets[1].carrots, 3);

    // The farm's tap event is wired in the content to the bar's probe and raises its count from
    // the template's 7 to 9.
    farmProbe->onTap.Invoke();
    EXPECT_EQ(barProbe->count, 9);
    // The streamed part is evaluated only on failure, when there is at least one line, so front()
    // has something to return.
    EXPECT_TRUE(LogSink::Get().Lines().empty()) << LogSink::Get().Lines().front().text;
}

TEST_F(SceneFiles, ProblemsInContentAreLoggedAndTheRestStillLoads) {
    // Each entry breaks in its own way: an unknown component type, a text for a number, an unknown
    // field, a reference to nothing, a missing template, a template that contains itself, and a
    // reference to a component its target does not have.
    engine::Scene* s = Load(R"({"name": "Broken", "objects": [
        {"name": "A", "components": [{"type": "Carrot"}, {"type": "Probe", "count": "many", "speed": 2,
                                       "colour": 1, "other": {"ref": "Nowhere"}}]},
        {"template": "ui/missing"},
        {"template": "loop/self"},
        {"name": "B", "components": [{"type": "Probe", "peer": {"ref": "A", "type": "Recorder"}}]}]})");
    ASSERT_NE(s, nullptr);
    auto* probe = s->FindPath("A")->GetComponent<Probe>();
    // The bad count beside it does not stop this field from being read; count itself stays at 0.
    EXPECT_FLOAT_EQ(probe->speed, 2);
    EXPECT_EQ(probe->count, 0);
    EXPECT_NE(s->FindPath("B"), nullptr);
    const auto& log = LogSink::Get();
    EXPECT_TRUE(log.Contains("Unknown component type 'Carrot' (on 'A')"));
    EXPECT_TRUE(log.Contains("Probe.count: expected a number, found a text (on 'A')"));
    EXPECT_TRUE(log.Contains("Probe has no field 'colour' (on 'A')"));
    EXPECT_TRUE(log.Contains("Missing reference 'Nowhere' (Probe on 'A')"));
    EXPECT_TRUE(log.Contains("Resource not found: templates/ui/missing.json (scene 'Broken')"));
    EXPECT_TRUE(log.Contains("Template loop: loop/self → loop/self (scene 'Broken')"));
    // Object A does exist, so this message differs from the one for a missing reference: A has a
    // Probe but no Recorder.
    EXPECT_TRUE(log.Contains("Missing component on 'A' (Probe on 'B')"));
}

struct FieldCase {
    const char* field;
    const char* json;
    // A std::function and not a plain function pointer, because some checks capture the objects
    // made in the test.
    std::function<bool(const Probe&)> check;
};

TEST_F(SceneFiles, FieldsOfEveryKindReadFromJson) {
    engine::Object* o = world->CreateObject("Home");
    engine::Object* lake = world->CreateObject("Lake");
    // One probe serves all the rows, so a row sees what the rows before it left behind. That gives
    // the null rows a meaning: "other" is set to Lake just before null has to clear it.
    auto* p = o->AddComponent<Probe>();
    auto* lakeProbe = lake->AddComponent<Probe>();
    // Parts left out take fixed defaults and not the earlier value. {"g": 0} gives red, blue and
    // alpha 1 although the row before had set blue to 0 and alpha to 128/255 (hex 80), and a
    // vector without y gets 0. A whole number may be written as -3.0.
    const std::vector<FieldCase> cases = {
        {"count", "42", [](const Probe& p) { return p.count == 42; }},
        {"count", "-3.0", [](const Probe& p) { return p.count == -3; }},
        {"speed", "1.25", [](const Probe& p) { return p.speed == 1.25f; }},
        {"precise", "44197.5", [](const Probe& p) { return p.precise == 44197.5; }},
        {"flag", "true", [](const Probe& p) { return p.flag; }},
        {"flag", "0", [](const Probe& p) { return !p.flag; }},
        {"label", "\"Pilco\"", [](const Probe& p) { return p.label == "Pilco"; }},
        {"mode", "2", [](const Probe& p) { return p.mode == Probe::Mode::Dig; }},
        {"list", "[1, 2, 3]", [](const Probe& p) { return p.list == std::vector<int>{1, 2, 3}; }},
        {"maybe", "[]", [](const Probe& p) { return p.maybe && p.maybe->empty(); }},
        {"maybe", "null", [](const Probe& p) { return !p.maybe.has_value(); }},
        {"maybe", "[\"a\"]", [](const Probe& p) { return p.maybe && p.maybe->at(0) == "a"; }},
        {"tint", "[1, 0.5, 0]", [](const Probe& p) { return p.tint == engine::Color{1, 0.5f, 0, 1}; }},
        {"tint", "\"#FF000080\"", [](const Probe& p) { return p.tint.r == 1 && std::abs(p.tint.a - 128 / 255.0f) < 1e-6f; }},
        {"tint", "{\"g\": 0}", [](const Probe& p) { return p.tint == engine::Color{1, 0, 1, 1}; }},
        {"v2", "[3, 4]", [](const Probe& p) { return p.v2 == engine::Vector2{3, 4}; }},
        {"v3", "{\"x\": 1, \"z\": 2}", [](const Probe& p) { return p.v3 == engine::Vector3{1, 0, 2}; }},
        {"other", "\"Lake\"", [=](const Probe& p) { return p.other.get() == lake; }},
        {"other", "null", [](const Probe& p) { return !p.other; }},
        {"peer", "{\"ref\": \"Lake\", \"type\": \"Probe\"}", [=](const Probe& p) { return p.peer.get() == lakeProbe; }},
        {"many", "[\"Lake\", \"Home\"]", [=](const Probe& p) { return p.many.size() == 2 && p.many[1].get() == o; }},
        {"basket", "{\"carrots\": 5, \"spot\": {\"ref\": \"Lake\"}}",
         [=](const Probe& p) { return p.basket.carrots == 5 && p.basket.spot.get() == lake; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // A throw here ends the whole test, so later rows never run on a probe that was left half
        // set.
        ASSERT_NO_THROW(engine::TypeRegistry::Get().SetField(*p, c.field, nlohmann::json::parse(c.json)));
        EXPECT_TRUE(c.check(*p));
    }
}

TEST_F(SceneFiles, FieldValuesThatDoNotFitAreRefusedWithAReason) {
    auto* p = world->CreateObject("Home")->AddComponent<Probe>();
    // 2.5 has a fraction, unlike the accepted -3.0, and 1e12 is too large for an int. A bool is
    // not taken as a number, although a number is taken as a bool. A misspelt key inside a nested
    // record is refused and not skipped.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"count", "2.5"}, {"count", "1e12"}, {"count", "true"}, {"label", "3"}, {"list", "{}"},
        {"tint", "\"#12\""}, {"tint", "[1]"}, {"v2", "[1]"}, {"basket", "{\"carot\": 1}"},
        {"peer", "{\"path\": \"x\"}"}, {"onTap", "[{\"target\": \"Home\"}]"}, {"nothing", "1"},
    };
    for (auto [field, json] : cases) {
        SCOPED_TRACE(std::string(field) + " = " + json);
        EXPECT_THROW(engine::TypeRegistry::Get().SetField(*p, field, nlohmann::json::parse(json)), engine::Error);
    }
    // Written out as try and catch because the message itself is checked: it names the field, then
    // the element counted from zero, then the key inside that element.
    try {
        engine::TypeRegistry::Get().SetField(*p, "baskets", nlohmann::json::parse(R"([{}, {"carrots": "x"}])"));
        // Without this the test would pass when nothing is thrown, since the check on the message
        // sits in the catch block.
        ADD_FAILURE() << "a bad element must be refused";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Probe.baskets: [1]: carrots: expected a number, found a text");
    }
}

TEST_F(SceneFiles, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    // One root object per frame spreads the building over several frames, so that progress can be
    // seen to rise between the first two.
    world->scenes().rootsPerFrame = 1;
    std::vector<std::string> loaded;
    // Connected before the first load, so Lake is recorded as well. The journal entry places this
    // signal among the component callbacks, which is what the order checks below need.
    world->scenes().sceneLoaded.Connect([&](engine::Scene& s, engine::LoadSceneMode m) {
        loaded.push_back(s.name() + (m == engine::LoadSceneMode::Additive ? " additive" : " single"));
        Journal().push_back("sceneLoaded");
    });
    world->scenes().LoadScene("Lake");
    auto op = world->scenes().LoadSceneAsync("MushroomVillage", engine::LoadSceneMode::Additive);
    // Set before any frame has run; otherwise the scene could become active as soon as it was
    // built.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone);
    std::vector<float> progress;
    // More frames than the building needs, so the last readings show progress standing still at
    // 0.9.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->progress);
    }
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    engine::Scene* village = world->scenes().GetSceneByName("MushroomVillage");
    ASSERT_NE(village, nullptr);
    // The scene can already be found by name while it is being built, so code that needs its
    // objects has to ask isLoaded as well.
    EXPECT_FALSE(village->isLoaded());
    EXPECT_EQ(world->Find("Farm"), nullptr) << "nothing of a scene being built is active";
    EXPECT_TRUE(Only("Farm.").empty());

    // Leaves just the events of the activating frame for the checks below.
    Journal().clear();
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_TRUE(village->isLoaded());
    EXPECT_NE(world->Find("Farm"), nullptr);
    EXPECT_THAT(loaded, ElementsAre("Lake single", "MushroomVillage additive"));
    // Awake, OnEnable, Start and Update, all within the one frame in which the scene becomes
    // active.
    EXPECT_THAT(Only("Farm.").size(), 4u);
    EXPECT_THAT(Journal(), testing::IsSupersetOf({"Farm.Awake", "sceneLoaded", "Farm.Start", "Jetty.Update"}));
    // An event that never happened gets the journal's length as its position, so it cannot pass as
    // the earlier one of a pair.
    auto pos = [&](const char* e) { return std::find(Journal().begin(), Journal().end(), e) - Journal().begin(); };
    EXPECT_LT(pos("Farm.OnEnable"), pos("sceneLoaded"));
    EXPECT_LT(pos("sceneLoaded"), pos("Farm.Start"));
    EXPECT_LT(pos("Farm.Start"), pos("Farm.Update"));
    EXPECT_EQ(world->scenes().GetActiveScene()->name(), "Lake") << "an additive load leaves the active scene";
}

TEST_F(SceneFiles, SingleLoadReplacesScenesAndUnloadDestroysWithCallbacks) {
    world->scenes().LoadScene("Lake");
    Frames(1);
    std::vector<std::string> unloaded;
    world->scenes().sceneUnloaded.Connect([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    // No mode is given and Lake is replaced, so a single load is the default.
    auto op = world->scenes().LoadSceneAsync("MushroomVillage");
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_THAT(Only("Jetty.OnDestroy"), ElementsAre("Jetty.OnDestroy"));
    EXPECT_THAT(unloaded, ElementsAre("Lake"));
    EXPECT_EQ(world->scenes().GetSceneByName("Lake"), nullptr);
    EXPECT_EQ(world->scenes().GetActiveScene()->name(), "MushroomVillage");

    // Brings Lake back beside the village, so that the unload below has a scene to remove while
    // another stays.
    world->scenes().LoadScene("Lake", engine::LoadSceneMode::Additive);
    Frames(1);
    // Drops the events from loading Lake, so the exact list below holds nothing but the unload's
    // callbacks.
    Journal().clear();
    auto un = world->scenes().UnloadSceneAsync("Lake");
    EXPECT_TRUE(un->isDone) << "between frames the unload happens at once";
    EXPECT_THAT(Journal(), ElementsAre("Jetty.OnDisable", "Jetty.OnDestroy"));
    EXPECT_EQ(world->scenes().LoadedScenes().size(), 1u);
}

TEST_F(SceneFiles, MissingOrUnsafeSceneNamesFailCleanly) {
    // A plain missing name, a path that climbs out of its folder, and an absolute path must fail
    // in the same way.
    for (const char* name : {"Nowhere", "../scenes/Lake", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        // Otherwise the log line of an earlier name could still be there when this one is checked.
        LogSink::Get().Clear();
        auto op = world->scenes().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        Frames(1);
        // A failed load also counts as done, so code waiting on it does not wait for ever; the
        // error text tells it from a success.
        EXPECT_TRUE(op->isDone);
        EXPECT_FALSE(op->error.empty());
        EXPECT_TRUE(LogSink::Get().ContainsPrefix("Scene '" + std::string(name) + "' couldn't be loaded: "));
    }
    EXPECT_EQ(world->scenes().sceneCount(), 0u);
}

TEST_F(SceneFiles, ResourcePathsStayInsideTheContentRoot) {
    // The third path goes down one folder and up two, so looking at its first part alone would not
    // be enough. A backslash is refused as well.
    for (const char* bad : {"", "../secret.json", "data/../../x.json", "/etc/passwd", "data\\x.json"}) {
        SCOPED_TRACE(bad);
        // The same bad path has two outcomes: asking whether it exists answers false, while
        // loading it throws.
        EXPECT_FALSE(engine::Resources::Exists(bad));
        EXPECT_THROW(engine::Resources::LoadJson(bad), engine::Error);
    }
    EXPECT_TRUE(engine::Resources::Exists("scenes/Lake.scene.json"));
    EXPECT_TRUE(engine::Resources::TemplateExists("ui/world_bar"));
    // Two loads must hand back the same parsed document, since it is the returned handles that are
    // compared and not their contents.
    EXPECT_EQ(engine::Resources::LoadJson("data/baskets.json"), engine::Resources::LoadJson("data/baskets.json"));
}

// Only the scenes read last keep their parsed documents; one let go is read from its file again
// the next time it is loaded, whole, while a place just left comes back without a new reading.
TEST_F(SceneFiles, ScenesReadLongAgoAreReadAgainAndLoadWhole) {
    // A content folder of the test's own, because the files are rewritten while it runs.
    const auto root = std::filesystem::temp_directory_path() / ("pilco-scene-cache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    auto write = [&](int i, const std::string& thing) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root / "scenes" / ("Place" + std::to_string(i) + ".scene.json"))
            << R"({ "name": "Place)" << i << R"(", "objects": [ { "name": ")" << thing << R"(" } ] })";
    };
    // More places than the engine keeps parsed, so that the earliest ones have to be let go.
    constexpr int kPlaces = 12;
    for (int i = 0; i < kPlaces; ++i) write(i, "Tree");
    engine::Resources::SetRoot(root);
    auto doc = [](int i) { return engine::Resources::LoadJson("scenes/Place" + std::to_string(i) + ".scene.json"); };
    // Kept for the comparison after the other eleven places have been read. The file's text is the
    // same both times, so a difference there can only mean that a new document was made.
    const auto first = doc(0);
    for (int i = 1; i < kPlaces; ++i) world->scenes().LoadScene("Place" + std::to_string(i), engine::LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(doc(kPlaces - 1), doc(kPlaces - 1)) << "the place just left is still parsed";
    EXPECT_NE(doc(0), first) << "the first one read was let go and read again";

    // Changed on disk: a scene let go shows the change when it comes back, with its objects.
    for (int i = 0; i < kPlaces; ++i) write(i, "Lantern");
    // The old scene has to go first, so that the lookup by name further down can find only the
    // newly built one.
    world->scenes().UnloadSceneAsync("Place1");
    Frames(1);
    ASSERT_EQ(world->scenes().GetSceneByName("Place1"), nullptr);
    world->scenes().LoadScene("Place1", engine::LoadSceneMode::Additive);
    Frames(1);
    engine::Scene* again = world->scenes().GetSceneByName("Place1");
    ASSERT_NE(again, nullptr);
    // Place1 was among the first read, so its parsed document was gone and this load took the new
    // text from disk.
    EXPECT_NE(again->FindPath("Lantern"), nullptr);
    EXPECT_EQ(again->FindPath("Tree"), nullptr);
    // The file says "Lantern" by now; the old name proves that the document came from memory.
    EXPECT_EQ((*doc(kPlaces - 1))["objects"][0]["name"], "Tree") << "one read last is not read again";

    // The root is shared by the whole process, so it has to point at the normal content again
    // before other tests load anything.
    engine::Resources::SetRoot(ContentRoot());
    std::filesystem::remove_all(root);
}

TEST_F(SceneFiles, InstantiateCopiesAHierarchyAndPointsInnerReferencesAtTheCopies) {
    world->scenes().LoadScene("MushroomVillage");
    Frames(1);
    engine::Object* farm = At("Farm");
    farm->GetComponent<Probe>()->count = 11;  // a runtime value is copied too
    Journal().clear();
    engine::Object* copy = engine::Instantiate(*farm);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Farm");
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->count, 11);
    EXPECT_EQ(p->other.get(), At("Pond")) << "outside the copy: unchanged";
    // Looked up under the copy, because a search by scene path could find the original bar
    // instead.
    engine::Object* copyBar = copy->transform().Find("Bar")->gameObject();
    EXPECT_EQ(p->peer.get(), copyBar->GetComponent<Probe>());
    EXPECT_EQ(copyBar->GetComponent<Probe>()->peer.get(), copy->transform().Find("Bar/Cap")->gameObject()->GetComponent<Probe>());
    EXPECT_FALSE(copy->transform().Find("Bar/Fill")->gameObject()->activeSelf());
    // Both callbacks come inside the Instantiate call, with no frame in between; Start is not
    // among them yet.
    EXPECT_THAT(Journal(), ElementsAre("Farm.Awake", "Farm.OnEnable"));
    p->onTap.Invoke();
    // The copied event calls the copied bar, taking it from 7 to 9, and the original bar stays at
    // 7.
    EXPECT_EQ(copyBar->GetComponent<Probe>()->count, 9);
    EXPECT_EQ(At("Farm/Bar")->GetComponent<Probe>()->count, 7);
}

TEST_F(SceneFiles, TemplatesInstantiateAtRuntime) {
    engine::Object* parent = world->CreateObject("Stall");
    engine::Object* bar = engine::InstantiateTemplate("ui/world_bar", parent);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), parent);
    // Without an override the template's own reference holds and leads to the Fill of this
    // instance; in the village the same field was redirected to the pond.
    EXPECT_EQ(bar->GetComponent<Probe>()->other.get(), bar->transform().Find("Fill")->gameObject());
    EXPECT_THAT(Journal(), ElementsAre("Fill.Awake", "Fill.OnEnable"));
    // A missing template gives null and a log line instead of throwing, so callers have to check
    // the result.
    EXPECT_EQ(engine::InstantiateTemplate("ui/nothing_here"), nullptr);
    EXPECT_TRUE(LogSink::Get().Contains("Resource not found: templates/ui/nothing_here.json"));
}

TEST_F(SceneFiles, FindersSeeLoadedActiveObjects) {
    world->scenes().LoadScene("MushroomVillage");
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 4u);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
    // Passing true takes in inactive objects as well, which raises the count from one to three.
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 3u);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), At("Farm")->GetComponent<Probe>());
    EXPECT_EQ(world->FindWithTag("carrot"), At("Farm"));
    EXPECT_EQ(engine::Find("Cap"), At("Farm/Bar/Cap"));
    // Looking a component up by its type name must find the same instance as the typed call.
    EXPECT_EQ(At("Farm")->GetComponent("Probe"), At("Farm")->GetComponent<Probe>());
}

}  // namespace

namespace {

TEST_F(SceneFiles, ObjectsKeptForTheWholeRunSurviveSingleLoads) {
    world->scenes().LoadScene("Lake");
    engine::Object* jetty = world->scenes().GetActiveScene()->FindPath("Jetty");
    // Has to be called before the next single load, which would otherwise destroy the object
    // together with its scene.
    world->scenes().DontDestroyOnLoad(jetty);
    world->scenes().LoadScene("MushroomVillage");
    Frames(1);
    EXPECT_EQ(world->Find("Jetty"), jetty);
    EXPECT_TRUE(Only("Jetty.OnDestroy").empty());
    EXPECT_EQ(world->scenes().GetActiveScene()->name(), "MushroomVillage");
    // The object now belongs to a separate scene with this name, which is why the single load
    // passed it by.
    EXPECT_EQ(jetty->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace

namespace {

// Asks for a single-mode load from its own Update: the scene it lives in goes at the frame's end.
struct Traveller : engine::Component {
    int updates = 0;
    void Update() override {
        ++updates;
        // The request is only noted here, since this component is still running inside the scene
        // that is to go.
        world()->scenes().LoadScene("Lake");
        // Made after the request but before the frame ends, so the scene change has to cope with
        // an object that appeared in between.
        world()->CreateObject("Litter");
    }
    // Makes a new object while others are being destroyed, so the teardown has to deal with
    // objects that arrive during it.
    void OnDestroy() override { world()->CreateObject("Ghost"); }
};

TEST_F(SceneFiles, SceneChangesAskedForDuringAFrameHappenAtItsEnd) {
    engine::Scene* village = Load(R"({"name": "Village", "objects": [{"name": "Pilco"}]})");
    engine::Ref<Traveller> t = village->FindPath("Pilco")->AddComponent<Traveller>();
    Frames(1);
    // The reference has become empty because the component was destroyed along with its scene.
    EXPECT_FALSE(t);
    EXPECT_EQ(world->scenes().GetSceneByName("Village"), nullptr);
    ASSERT_NE(world->scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(world->scenes().GetActiveScene()->name(), "Lake");
    EXPECT_NE(world->Find("Jetty"), nullptr);
    // Lake came in at the end of the frame before, so a further frame is run before its Start is
    // counted, and it must have run exactly once.
    Frames(1);
    EXPECT_EQ(Only("Jetty.Start").size(), 1u);
}

TEST_F(SceneFiles, TeardownCodeThatMakesObjectsDoesNotOutliveTheWorld) {
    Load(R"({"name": "Village", "objects": [{"name": "Pilco"}]})")->FindPath("Pilco")->AddComponent<Traveller>();
    // No frame has run, so Update never asked for a load; what is tried here is OnDestroy making
    // an object while the world itself is going away.
    world.reset();
    // There is no value left to compare: getting this far without a crash or a hang is the result.
    SUCCEED();
}

}  // namespace
