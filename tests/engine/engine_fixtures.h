/*
 * Gives engine tests components whose fields and calls can be observed, and a fixture that starts
 * each test with a fresh world. Recorder writes its lifecycle steps to one journal shared by the
 * whole process, while Probe keeps the operations it received in its own list. SetUp registers the
 * types before a scene can name them, then empties the log and the journal. A test then loads
 * JSON, steps frames and reads back what was recorded.
 */
#pragma once
// Small component types the engine tests build scenes from.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"

namespace enginetest {

// Every lifecycle call lands here as "<object>.<step>".
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object for the whole program, so components and
    // tests in different source files see the same list.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    bool throwInUpdate = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The journal already has its entry by now, so an Update that throws still shows as having
        // run.
        if (throwInUpdate) throw engine::Error("carrot field flooded");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    // The object's name is read at the moment of the call, so renaming an object changes the
    // prefix of its later entries. The component must be attached to an object.
    void Note(const std::string& step) { Journal().push_back(gameObject()->name + "." + step); }
    static void Describe(engine::TypeBuilder<Recorder>& t) { t.Field("throwInUpdate", &Recorder::throwInUpdate); }
};

// A plain struct rather than a component: it lists its members through a Fields template, which
// accepts any visitor callable with a name and a member reference.
struct Basket {
    int carrots = 0;
    std::string owner;
    std::vector<float> weights;
    engine::Ref<engine::Object> spot;
    template <class V> void Fields(V& v) {
        v("carrots", carrots);
        v("owner", owner);
        v("weights", weights);
        v("spot", spot);
    }
};

class Probe : public engine::Component {
public:
    enum class Mode { Idle = 0, Hop = 1, Dig = 2 };

    int count = 0;
    float speed = 0;
    double precise = 0;
    bool flag = false;
    std::string label;
    Mode mode = Mode::Idle;
    std::vector<int> list;
    // Can tell a list that was never given from one that was given empty.
    std::optional<std::vector<std::string>> maybe;
    engine::Color tint;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Ref<engine::Object> other;
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<engine::Object>> many;
    Basket basket;
    std::vector<Basket> baskets;
    engine::Event onTap;

    // What the named operations received, in order.
    std::vector<std::string> calls;

    void Nothing() { calls.push_back("Nothing"); }
    // Adds to the running count but records only the argument: Add(2) and then Add(40) leave count
    // at 42.
    void Add(int n) { count += n; calls.push_back("Add " + std::to_string(n)); }
    // Multiplies, so the default speed of 0 stays 0 whatever the factor; a test has to give speed
    // a value first.
    void Scale(float f) { speed *= f; calls.push_back("Scale"); }
    void Toggle(bool b) { flag = b; calls.push_back(b ? "Toggle true" : "Toggle false"); }
    void Say(const std::string& s) { label = s; calls.push_back("Say " + s); }
    // A null object is recorded as the text "null", so a test can see that the call arrived
    // without a target.
    void Point(engine::Object* o) { calls.push_back("Point " + (o ? o->name : std::string("null"))); }
    void Link(engine::Ref<Probe> p) { calls.push_back(std::string("Link ") + (p ? p->gameObject()->name : "null")); }
    // Throws before anything is added to calls, so a failed call can't be seen in that list.
    void Fail() { throw engine::Error("Leave parameters don't exist!"); }

    // The strings are the names that scene JSON, configured events and the registry use, so
    // changing one breaks the content that mentions it.
    static void Describe(engine::TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("precise", &Probe::precise)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("mode", &Probe::mode)
            .Field("list", &Probe::list)
            .Field("maybe", &Probe::maybe)
            .Field("tint", &Probe::tint)
            .Field("v2", &Probe::v2)
            .Field("v3", &Probe::v3)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("many", &Probe::many)
            .Field("basket", &Probe::basket)
            .Field("baskets", &Probe::baskets)
            .Field("onTap", &Probe::onTap)
            .Method("Nothing", &Probe::Nothing)
            .Method("Add", &Probe::Add)
            .Method("Scale", &Probe::Scale)
            .Method("Toggle", &Probe::Toggle)
            .Method("Say", &Probe::Say)
            .Method("Point", &Probe::Point)
            .Method("Link", &Probe::Link)
            .Method("Fail", &Probe::Fail);
    }
};

// Derives from Probe: its description takes over Probe's.
class BigProbe : public Probe {
public:
    int extra = 0;
    static void Describe(engine::TypeBuilder<BigProbe>& t) { t.Inherit<Probe>().Field("extra", &BigProbe::extra); }
};

// Runs in the SetUp of each test, so registering the same types repeatedly in one process has to
// be harmless.
inline void RegisterTestTypes() {
    engine::RegisterEngineTypes();
    PILCO_REGISTER_COMPONENT(Recorder);
    PILCO_REGISTER_COMPONENT(Probe);
    PILCO_REGISTER_COMPONENT(BigProbe);
}

inline std::string ContentRoot() { return std::string(PILCO_TEST_FIXTURES) + "/engine/content"; }

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        engine::Resources::SetRoot(ContentRoot());
        engine::LogSink::Get().Clear();
        engine::LogSink::Get().SetEcho(false);
        Journal().clear();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world goes while echo is still off, so whatever its destruction logs stays out of
        // the test output.
        world.reset();
        engine::LogSink::Get().SetEcho(true);
    }
    engine::Scene* Load(const char* json) {
        // Malformed text makes parse throw, so a slip in a test's JSON fails that test at once
        // instead of giving a null scene.
        return world->scenes().LoadSceneFromJson(nlohmann::json::parse(json));
    }
    // With the default dt, 50 frames make one second of game time.
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // The journal entries that start with prefix, in order.
    static std::vector<std::string> Only(const std::string& prefix) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test. "Dodu." selects that object's steps; "Dodu" without the dot would also take
        // those of an object named "Dodu2".
        std::vector<std::string> out;
        for (auto& e : Journal())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    // Null until SetUp has run, so a derived fixture must call EngineTest::SetUp before it loads
    // anything.
    std::unique_ptr<engine::World> world;
};

}  // namespace enginetest
