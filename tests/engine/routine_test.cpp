/*
 * Runs coroutine routines on a component frame by frame and checks when they resume, in what
 * order, and when their memory is let go. The routines write what they do into the component's
 * list of steps, which the tests compare with the expected order. Many of them also hold a guard
 * that counts live coroutine frames; the fixture sets that count to zero before a test and expects
 * zero after the base class has torn down. StartRoutine runs a routine up to its first wait at
 * once, and the world resumes it in later frames.
 */
#include <gmock/gmock.h>

#include "engine/core/routine.h"
#include "tests/engine/engine_fixtures.h"

using namespace enginetest;
using ::testing::ElementsAre;
using engine::NextFrame;
using engine::Routine;

namespace {

// Counts live routine frames: a frame destroyed cleanly takes its guard with it.
struct FrameGuard {
    // Returned by reference so that the guards can change the count and the fixture can reset it.
    static int& Alive() {
        static int n = 0;
        return n;
    }
    FrameGuard() { ++Alive(); }
    ~FrameGuard() { --Alive(); }
};

struct Runner : engine::Component {
    std::vector<std::string> steps;
    bool gate = false;

    // With n = 2 this takes three resumes: the first two each note a frame number, and the one
    // after the last wait notes "done".
    Routine Frames(int n) {
        FrameGuard g;
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame " + std::to_string(engine::Time::Get().frameCount));
            co_await NextFrame();
        }
        steps.push_back("done");
    }
    // Started at frame 0, the noted frame number is also the number of frames the wait took.
    Routine Wait(float s, bool realtime) {
        FrameGuard g;
        if (realtime) co_await engine::SecondsRealtime(s);
        else co_await engine::Seconds(s);
        steps.push_back("waited at " + std::to_string(engine::Time::Get().frameCount));
    }
    // The tag is taken by value, so the coroutine frame owns a copy that is still there after the
    // wait.
    Routine Child(std::string tag) {
        FrameGuard g;
        steps.push_back(tag + " in");
        co_await NextFrame();
        steps.push_back(tag + " out");
    }
    Routine Parent() {
        FrameGuard g;
        steps.push_back("parent in");
        co_await Child("a");
        co_await Child("b");
        // This child has no wait in it, so the parent carries on within the same resume.
        co_await Instant();
        steps.push_back("parent out");
    }
    Routine Instant() {
        steps.push_back("instant");
        // Without a co_ keyword the body would be a plain function and not a coroutine.
        co_return;
    }
    Routine Gate() {
        FrameGuard g;
        co_await engine::Until([this] { return gate; });
        steps.push_back("opened at " + std::to_string(engine::Time::Get().frameCount));
        co_await engine::While([this] { return gate; });
        steps.push_back("closed at " + std::to_string(engine::Time::Get().frameCount));
    }
    Routine Faulty() {
        FrameGuard g;
        // Waiting first makes the error come up while the world is running a frame, not inside
        // StartRoutine.
        co_await NextFrame();
        co_await Thrower();
        steps.push_back("unreachable");
    }
    Routine Thrower() {
        FrameGuard g;
        throw engine::Error("activity not in array");
        // Never reached, but it makes this a coroutine, so the error is thrown when the body runs
        // and passes through the caller's co_await.
        co_return;
    }
    Routine Forever() {
        FrameGuard g;
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    // Holds its token in its frame until the frame itself is destroyed.
    Routine Holding(std::shared_ptr<int> token, bool wait) {
        if (wait) co_await NextFrame();
        steps.push_back("held " + std::to_string(*token));
    }
    Routine Starter(std::shared_ptr<int> token) {
        // Starts a second routine while this one is in the middle of its own first resume. The
        // token moves on, so the inner frame becomes its sole holder.
        StartRoutine(Holding(std::move(token), false));
        co_await NextFrame();
        steps.push_back("starter on");
    }
    Routine SwitchSelfOff() {
        FrameGuard g;
        co_await NextFrame();
        // Switching the object off stops its routines, this one included, yet the code that is
        // running goes on to its next wait. That is why the step below is still noted and the last
        // one is not.
        gameObject()->SetActive(false);
        steps.push_back("after switch-off");
        co_await NextFrame();
        steps.push_back("unreachable");
    }
};

class Routines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A leak in one test would otherwise be counted against the tests after it.
        FrameGuard::Alive() = 0;
        runner = world->CreateObject("Pilco")->AddComponent<Runner>();
    }
    void TearDown() override {
        // Some tests end with a routine still waiting, so the base teardown has to come before the
        // count is checked.
        EngineTest::TearDown();
        EXPECT_EQ(FrameGuard::Alive(), 0) << "a routine frame leaked";
    }
    Runner* runner = nullptr;
};

TEST_F(Routines, NextFrameRunsToTheFirstWaitAtOnceThenOnceAFrame) {
    // Moves the frame count to 1 before the start, which is why the first step reads "frame 1".
    EngineTest::Frames(1);
    runner->StartRoutine(runner->Frames(2));
    EXPECT_THAT(runner->steps, ElementsAre("frame 1"));
    EngineTest::Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("frame 1", "frame 2"));
    EngineTest::Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("frame 1", "frame 2", "done"));
    EXPECT_EQ(world->routineCount(), 0u);
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

TEST_F(Routines, SecondsFollowTheTimeScaleAndRealtimeDoesNot) {
    struct Case {
        float scale;
        bool realtime;
        const char* expect;
    };
    // 0.1 s frames; a 0.3 s wait.
    for (Case c : {Case{1, false, "waited at 3"}, Case{0.5f, false, "waited at 6"}, Case{0, true, "waited at 3"},
                   Case{2, false, "waited at 2"}}) {
        SCOPED_TRACE(c.expect);
        // A new world starts counting frames from zero. The old runner went with the old world, so
        // the pointer has to be set again.
        world = std::make_unique<engine::World>();
        runner = world->CreateObject("Pilco")->AddComponent<Runner>();
        // Scaled time per frame is 0.1 s times the scale. At 1 the 0.3 s are reached in frame 3,
        // at 0.5 in frame 6 (0.05 s each), and at 2 in frame 2 (0.2, then 0.4). The realtime wait
        // ignores the scale of 0 and ends in frame 3.
        world->time().timeScale = c.scale;
        runner->StartRoutine(runner->Wait(0.3f, c.realtime));
        EngineTest::Frames(8, 0.1f);
        EXPECT_THAT(runner->steps, ElementsAre(c.expect));
    }
    world->time().timeScale = 0;
    runner->StartRoutine(runner->Wait(0.1f, false));
    EngineTest::Frames(10, 0.1f);
    // The one step is left from the last case above; a second would mean that the new wait had
    // ended.
    EXPECT_EQ(runner->steps.size(), 1u) << "scaled time stands still at time scale 0";
    EXPECT_EQ(world->routineCount(), 1u);
}

TEST_F(Routines, NestedRoutinesResumeTheirCaller) {
    runner->StartRoutine(runner->Parent());
    EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in"));
    EngineTest::Frames(1);
    // One frame ends the first child, resumes the parent and runs the second child to its wait,
    // all in a single resume.
    EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in", "a out", "b in"));
    EngineTest::Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in", "a out", "b in", "b out", "instant", "parent out"));
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

TEST_F(Routines, UntilAndWhileCheckOncePerFrame) {
    runner->StartRoutine(runner->Gate());
    EngineTest::Frames(3);
    EXPECT_TRUE(runner->steps.empty());
    runner->gate = true;
    EngineTest::Frames(2);
    runner->gate = false;
    EngineTest::Frames(1);
    // The gate opens after frame 3 and is seen in frame 4; it closes after frame 5 and is seen in
    // frame 6.
    EXPECT_THAT(runner->steps, ElementsAre("opened at 4", "closed at 6"));
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutine) {
    runner->StartRoutine(runner->Faulty());
    runner->StartRoutine(runner->Frames(3));
    EngineTest::Frames(4);
    EXPECT_TRUE(engine::LogSink::Get().Contains("activity not in array"));
    EXPECT_THAT(runner->steps, testing::Not(testing::Contains("unreachable")));
    EXPECT_THAT(runner->steps, testing::Contains("done"));
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

TEST_F(Routines, StopWhenTheObjectIsSwitchedOffOrDestroyedOrAsked) {
    struct Case {
        const char* how;
        std::function<void(Runner*)> stop;
    };
    const std::vector<Case> cases = {
        {"switched off", [](Runner* r) { r->gameObject()->SetActive(false); }},
        {"parent switched off",
         [](Runner* r) {
             // The runner's own object is never switched off here; it becomes inactive through its
             // new parent.
             engine::Object* p = r->world()->CreateObject("Den");
             r->transform().SetParent(&p->transform());
             p->SetActive(false);
         }},
        {"destroyed", [](Runner* r) { engine::Destroy(r->gameObject()); }},
        {"component destroyed", [](Runner* r) { engine::Destroy(r); }},
        {"StopAllRoutines", [](Runner* r) { r->StopAllRoutines(); }},
        {"StopRoutine", [](Runner* r) { r->StopRoutine(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        world = std::make_unique<engine::World>();
        runner = world->CreateObject("Pilco")->AddComponent<Runner>();
        // Some cases destroy the component, and this reference then reads as empty, so the steps
        // are looked at only if the runner still exists.
        engine::Ref<Runner> ref = runner;
        // The first routine of a new world gets id 1, and the StopRoutine case counts on that
        // number.
        EXPECT_EQ(runner->StartRoutine(runner->Forever()), 1u);
        EngineTest::Frames(2);
        c.stop(runner);
        EngineTest::Frames(3);
        EXPECT_EQ(world->routineCount(), 0u);
        EXPECT_EQ(FrameGuard::Alive(), 0);
        if (ref) {
            // One tick at the start and one in each of the two frames; the three frames after the
            // stop add none.
            EXPECT_EQ(ref->steps.size(), 3u);
        }
    }
}

// Tools and benchmarks run rules without frames: a routine that has ended must let go of its
// frame then and there, not at the next frame that may never come.
TEST_F(Routines, AnEndedRoutineLetsGoOfItsFrameWithoutWaitingForAFrame) {
    struct Case {
        const char* how;
        bool wait;
        std::function<void(Runner*, engine::RoutineId)> end;
    };
    const std::vector<Case> cases = {
        {"ended at once", false, [](Runner*, engine::RoutineId) {}},
        {"StopRoutine", true, [](Runner* r, engine::RoutineId id) { r->StopRoutine(id); }},
        {"StopAllRoutines", true, [](Runner* r, engine::RoutineId) { r->StopAllRoutines(); }},
        {"switched off", true, [](Runner* r, engine::RoutineId) { r->gameObject()->SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        world = std::make_unique<engine::World>();
        runner = world->CreateObject("Pilco")->AddComponent<Runner>();
        auto token = std::make_shared<int>(7);
        // Watches the token without holding it. The one strong reference moves into the coroutine
        // frame, so the watch expires exactly when that frame is destroyed.
        std::weak_ptr<int> watch = token;
        const engine::RoutineId id = runner->StartRoutine(runner->Holding(std::move(token), c.wait));
        c.end(runner, id);
        // No frame has been run between the start and this check.
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(world->routineCount(), 0u);
    }
    // Ended inside another routine's first resume: freed once that resume is over.
    world = std::make_unique<engine::World>();
    runner = world->CreateObject("Pilco")->AddComponent<Runner>();
    auto token = std::make_shared<int>(8);
    std::weak_ptr<int> watch = token;
    runner->StartRoutine(runner->Starter(std::move(token)));
    EXPECT_TRUE(watch.expired());
    // The routine still counted is the outer one, which is waiting for the next frame.
    EXPECT_EQ(world->routineCount(), 1u);
    EngineTest::Frames(1);
    EXPECT_THAT(runner->steps, ElementsAre("held 8", "starter on"));
}

TEST_F(Routines, DisablingTheComponentAloneKeepsItsRoutines) {
    runner->StartRoutine(runner->Forever());
    runner->SetEnabled(false);
    EngineTest::Frames(2);
    EXPECT_EQ(runner->steps.size(), 3u);
}

TEST_F(Routines, ARoutineMaySwitchOffItsOwnObject) {
    runner->StartRoutine(runner->SwitchSelfOff());
    EngineTest::Frames(3);
    EXPECT_THAT(runner->steps, ElementsAre("after switch-off"));
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

TEST_F(Routines, InactiveObjectsCannotStartRoutines) {
    runner->gameObject()->SetActive(false);
    // The coroutine object is made before StartRoutine can refuse it, so a refusal also has to
    // dispose of it. The id 0 means that nothing was started.
    EXPECT_EQ(runner->StartRoutine(runner->Forever()), 0u);
    EXPECT_TRUE(engine::LogSink::Get().Contains("Routine couldn't be started because 'Pilco' is inactive"));
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

TEST_F(Routines, WorldTeardownDestroysWaitingFrames) {
    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Parent());
    EngineTest::Frames(1);
    // Three guards are alive here: the endless routine, the parent, and the child it is waiting
    // for. The world must release the nested frame too.
    world.reset();
    EXPECT_EQ(FrameGuard::Alive(), 0);
}

}  // namespace
