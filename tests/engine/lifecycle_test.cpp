/*
 * Loads small scenes, steps the world and compares the journal of callbacks with the order
 * expected. Recorder components write entries such as A.Awake into one shared journal, so a test
 * clears it when it wants to look at later frames alone. Load creates the objects and runs Awake
 * and OnEnable; Frames then drives Start, the updates and the end-of-frame destruction. Other
 * components count, change the world or throw, to show that a frame survives them.
 */
#include <gmock/gmock.h>

#include "tests/engine/engine_fixtures.h"

using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A and B are roots and C is B's child, so walking parents before children in file order gives A,
// B, C.
const char* kThree = R"({"name": "Meadow", "objects": [
    {"name": "A", "components": [{"type": "Recorder"}]},
    {"name": "B", "components": [{"type": "Recorder"}],
     "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}]})";

class Lifecycle : public EngineTest {};

// Callbacks go in passes over the whole scene, not object by object: a Start may rely on all
// Awakes having run, and an Update on all Starts.
TEST_F(Lifecycle, SceneAwakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    Load(kThree);
    // Loading alone creates; nothing has started yet.
    EXPECT_THAT(Journal(), ElementsAre("A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "B.OnEnable", "C.OnEnable"));
    Journal().clear();
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update",
                                       "A.Update", "B.Update", "C.Update"));
}

// An inactive object gets not even Awake. SetActive(true) runs Awake and OnEnable before it
// returns, while Start is left to the next frame.
TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    Load(R"({"objects": [{"name": "Sleepy", "active": false, "components": [{"type": "Recorder"}]}]})");
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    engine::Object* o = world->scenes().GetActiveScene()->FindPath("Sleepy");
    o->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Sleepy.Awake", "Sleepy.OnEnable"));
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("Sleepy.Awake", "Sleepy.OnEnable", "Sleepy.Start", "Sleepy.Update"));
}

// Switching a parent changes activeInHierarchy below it but leaves a child's activeSelf alone.
// That is how On comes back with P, while Off, switched off by itself, gets no callback either
// way.
TEST_F(Lifecycle, SetActiveRunsDownTheHierarchyButSparesSwitchedOffChildren) {
    Load(R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}], "children": [
        {"name": "On", "components": [{"type": "Recorder"}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}]}]})");
    Frames(1);
    engine::Object* p = world->scenes().GetActiveScene()->FindPath("P");
    Journal().clear();
    p->SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("P.OnDisable", "On.OnDisable"));
    EXPECT_FALSE(p->transform().Find("On")->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->transform().Find("On")->gameObject()->activeSelf());
    Frames(1);
    EXPECT_THAT(Only("P.Update"), ElementsAre());
    Journal().clear();
    p->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("P.OnEnable", "On.OnEnable"));
    Frames(1);
    // Already started: no second Start.
    EXPECT_THAT(Journal(), ElementsAre("P.OnEnable", "On.OnEnable", "P.Update", "On.Update"));
}

TEST_F(Lifecycle, ComponentAddedAtRuntimeAwakesAtOnceAndStartsBeforeItsNextUpdate) {
    engine::Object* o = world->CreateObject("Late");
    o->AddComponent<Recorder>();
    EXPECT_THAT(Journal(), ElementsAre("Late.Awake", "Late.OnEnable"));
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update"));
}

// Unlike an inactive object, a disabled component on an active one still gets Awake at load.
// OnEnable, Start and Update wait for SetEnabled(true), and the frame after SetEnabled(false) adds
// no Update.
TEST_F(Lifecycle, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
    Load(R"({"objects": [{"name": "D", "components": [{"type": "Recorder", "enabled": false}]}]})");
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("D.Awake"));
    auto* r = world->scenes().GetActiveScene()->FindPath("D")->GetComponent<Recorder>();
    r->SetEnabled(true);
    Frames(1);
    r->SetEnabled(false);
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("D.Awake", "D.OnEnable", "D.Start", "D.Update", "D.OnDisable"));
}

// Destroy only marks the object, so B and C still update in that frame. At its end OnDisable runs
// for the whole subtree before the first OnDestroy, then the references go empty.
TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
    Load(kThree);
    Frames(1);
    engine::Scene* s = world->scenes().GetActiveScene();
    engine::Object* b = s->FindPath("B");
    engine::Ref<engine::Object> bRef = b;
    engine::Ref<Recorder> cRef = s->FindPath("B/C")->GetComponent<Recorder>();
    Journal().clear();
    engine::Destroy(b);
    EXPECT_TRUE(bRef);  // still there until the frame ends
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.Update", "B.Update", "C.Update", "B.OnDisable", "C.OnDisable",
                                       "B.OnDestroy", "C.OnDestroy"));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(bRef, nullptr);
    EXPECT_EQ(s->FindPath("B"), nullptr);
    Journal().clear();
    Frames(1);
    EXPECT_THAT(Journal(), ElementsAre("A.Update"));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    engine::Object* o = world->CreateObject("Farm");
    auto* r = o->AddComponent<Recorder>();
    auto* p = o->AddComponent<Probe>();
    engine::Ref<Recorder> ref = r;
    Frames(1);
    engine::Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o->GetComponent<Probe>(), p);
    EXPECT_THAT(Only("Farm.OnDestroy"), ElementsAre("Farm.OnDestroy"));
}

TEST_F(Lifecycle, AnErrorInOneUpdateIsLoggedAndTheOthersStillRun) {
    Load(R"({"objects": [
        {"name": "Bad", "components": [{"type": "Recorder", "throwInUpdate": true}]},
        {"name": "Good", "components": [{"type": "Recorder"}]}]})");
    Frames(2);
    EXPECT_EQ(Only("Good.Update").size(), 2u);
    // Two frames give two errors, so a component that threw is called again the next frame and not
    // switched off.
    EXPECT_EQ(engine::LogSink::Get().Count("carrot field flooded"), 2u);
    EXPECT_EQ(engine::LogSink::Get().Lines().back().level, engine::LogLevel::Error);
}

// Counts both kinds of update and notes the deltaTime seen inside FixedUpdate, which is the fixed
// step there and not the frame's.
struct Ticker : engine::Component {
    int fixed = 0, updates = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        lastFixedDelta = engine::Time::Get().deltaTime;
    }
    void Update() override { ++updates; }
};

// Scaled time adds up and a fixed step runs for each 0.02 s of it: 10 frames of 0.01 give 0.1 s
// and 5 steps, 4 of 0.05 give 10, and scale 0.5 halves 0.2 s to 5 steps. Update runs once a frame
// whatever the scale, even at 0.
TEST_F(Lifecycle, FixedStepsFollowScaledTimeThroughAnAccumulator) {
    auto* t = world->CreateObject("T")->AddComponent<Ticker>();
    struct Case {
        float dt;
        float scale;
        int frames;
        int fixed;
    };
    // fixedDeltaTime is 0.02 by default.
    for (Case c : {Case{0.01f, 1, 10, 5}, Case{0.05f, 1, 4, 10}, Case{0.02f, 0.5f, 10, 5}, Case{0.02f, 0, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " scale " << c.scale);
        // A fresh world starts with an empty accumulator. The old one takes its Ticker with it, so
        // t must be set again before use.
        world = std::make_unique<engine::World>();
        t = world->CreateObject("T")->AddComponent<Ticker>();
        world->time().timeScale = c.scale;
        Frames(c.frames, c.dt);
        EXPECT_EQ(t->fixed, c.fixed);
        EXPECT_EQ(t->updates, c.frames);
        if (c.fixed) {
            EXPECT_FLOAT_EQ(t->lastFixedDelta, 0.02f);
        }
    }
}

// 4 frames of 0.1 s make 0.4 s of real time and, at scale 0.5, 0.2 s of game time with a deltaTime
// of 0.05.
TEST_F(Lifecycle, TimeAdvancesScaledAndUnscaled) {
    world->time().timeScale = 0.5f;
    Frames(4, 0.1f);
    const engine::Time& t = world->time();
    EXPECT_EQ(t.frameCount, 4);
    EXPECT_NEAR(t.unscaledTime, 0.4, 1e-6);
    EXPECT_NEAR(t.time, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
    EXPECT_EQ(t.targetFrameRate, 60);
    EXPECT_FLOAT_EQ(t.fixedDeltaTime, 0.02f);
    // A long hitch is clamped for game time but not for real time.
    world->Step(5.0f);
    EXPECT_NEAR(world->time().unscaledDeltaTime, 5.0, 1e-6);
    // Unclamped, the 5 s step would give 2.5 s at scale 0.5.
    EXPECT_LT(world->time().deltaTime, 0.2f);
}

TEST_F(Lifecycle, PauseReachesEveryActiveEnabledComponent) {
    Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}]})");
    Frames(1);
    Journal().clear();
    world->SetPaused(true);
    world->SetPaused(false);
    EXPECT_THAT(Journal(), ElementsAre("A.Pause", "A.Resume"));
}

TEST_F(Lifecycle, CurrentWorldFollowsTheNewestAliveOne) {
    engine::World* first = world.get();
    EXPECT_EQ(engine::World::current(), first);
    {
        engine::World second;
        EXPECT_EQ(engine::World::current(), &second);
    }
    EXPECT_EQ(engine::World::current(), first);
    world.reset();
    EXPECT_EQ(engine::World::current(), nullptr);
    // With no world alive Time::Get still answers, with a frame count of zero.
    EXPECT_EQ(engine::Time::Get().frameCount, 0);
}

TEST_F(Lifecycle, WorldTeardownDestroysComponentsWithCallbacks) {
    Load(kThree);
    Frames(1);
    Journal().clear();
    world.reset();
    EXPECT_EQ(Only("A.OnDestroy").size(), 1u);
    EXPECT_EQ(Only("C.OnDestroy").size(), 1u);
}

// A component that changes the world while the frame walks it.
struct Meddler : engine::Component {
    engine::Ref<engine::Object> victim;
    int updates = 0;
    void Update() override {
        ++updates;
        if (victim) victim->SetActive(false);
        // This line and the next add components and objects while the frame is walking them, which
        // the walk must survive.
        gameObject()->AddComponent<Recorder>();
        world()->CreateObject("Spawned")->AddComponent<Recorder>();
    }
};

// M is created before Victim and so updates first; its SetActive(false) cancels Victim's update in
// the same frame. What it adds gets Awake and OnEnable immediately but waits a frame for Start.
TEST_F(Lifecycle, ChangesDuringUpdateTakeEffectSafely) {
    auto* m = world->CreateObject("M")->AddComponent<Meddler>();
    engine::Object* victim = world->CreateObject("Victim");
    victim->AddComponent<Recorder>();
    m->victim = victim;
    Frames(1);
    EXPECT_THAT(Only("Victim.Update"), ElementsAre());  // switched off before its turn came
    EXPECT_THAT(Only("Spawned."), ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    m->victim.reset();
    Frames(1);
    // The first frame's spawn starts and updates in frame two; the second frame's waits.
    EXPECT_EQ(Only("Spawned.Start").size(), 1u);
    EXPECT_EQ(Only("Spawned.Update").size(), 1u);
    EXPECT_EQ(Only("Victim.OnDisable").size(), 1u);
}

}  // namespace

namespace {

// Throws from the one step it is told to.
struct Faulty : engine::Component {
    // Static, because the scene loader creates the component and the test sets the step before
    // that instance exists.
    static inline std::string where;
    static inline int reached = 0;
    void Fail(const char* step) {
        ++reached;
        if (where == step) throw engine::Error(std::string("broke in ") + step);
    }
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnApplicationPause(bool) override { Fail("OnApplicationPause"); }
};

class StepBoundary : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PILCO_REGISTER_COMPONENT(Faulty);
    }
};

// One step throws per round. Nine are Faulty's own callbacks; the others throw from a signal
// handler and from a frame hook, the last with a standard exception in place of engine::Error.
TEST_F(StepBoundary, EveryStepOfGameCodeIsCaughtLoggedAndTheNextOneRuns) {
    for (const char* step : {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable",
                             "OnDestroy", "OnApplicationPause", "sceneLoaded", "hook", "std"}) {
        SCOPED_TRACE(step);
        engine::LogSink::Get().Clear();
        Journal().clear();
        Faulty::where = step;
        // Replacing the world tears down the previous one after the journal was cleared, so old G
        // entries can land in this round. The checks below read F entries and G.Update alone, and
        // the old F was already destroyed.
        world = std::make_unique<engine::World>();
        world->scenes().sceneLoaded.Connect([&](engine::Scene&, engine::LoadSceneMode) {
            if (Faulty::where == "sceneLoaded") throw engine::Error("broke in sceneLoaded");
        });
        world->AddHook(engine::FramePhase::EarlyUpdate, [] {
            if (Faulty::where == "hook") throw engine::Error("broke in hook");
            if (Faulty::where == "std") throw std::out_of_range("broke in std");
        });
        Load(R"({"objects": [{"name": "F", "components": [{"type": "Faulty"}, {"type": "Recorder"}]},
                             {"name": "G", "components": [{"type": "Recorder"}]}]})");
        Frames(2);
        world->SetPaused(true);
        world->scenes().GetActiveScene()->FindPath("F")->SetActive(false);
        engine::Destroy(world->scenes().GetActiveScene()->FindPath("F"));
        Frames(1);
        EXPECT_TRUE(engine::LogSink::Get().Contains(std::string("broke in ") + step));
        // The neighbour on the same object and the next object both went through everything.
        EXPECT_THAT(Only("F."), ElementsAre("F.Awake", "F.OnEnable", "F.Start", "F.Update", "F.Update", "F.Pause",
                                            "F.OnDisable", "F.OnDestroy"));
        // Two frames and one more: stepping while paused still updates G.
        EXPECT_EQ(Only("G.Update").size(), 3u);
    }
}

}  // namespace
