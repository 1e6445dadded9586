/*
 * Checks how events run the calls configured in JSON and the listeners added in code, and how the
 * type registry invokes operations by name. The shared scene has a button whose event aims at two
 * other objects and at itself; the tests fire it and read the receivers' recorded calls, their
 * fields and the log. A failing call or listener must be logged without stopping those after it,
 * whereas the registry used directly throws to its caller.
 */
#include <gmock/gmock.h>

#include "tests/engine/engine_fixtures.h"

using namespace enginetest;
using ::testing::ElementsAre;
using engine::LogSink;

namespace {

class Events : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The order of the calls matters. Fail and Dance stand between working calls, so the
        // entries after them prove that the event carries on. SetActive comes last, after Ruzi has
        // received its Add.
        scene = Load(R"({"name": "Plaza", "objects": [
            {"name": "Dodu", "components": [{"type": "Probe", "speed": 2}]},
            {"name": "Ruzi", "components": [{"type": "BigProbe"}]},
            {"name": "Button", "components": [{"type": "Probe", "onTap": [
                {"target": "Dodu", "type": "Probe", "method": "Nothing"},
                {"target": "Dodu", "type": "Probe", "method": "Add", "arg": 3},
                {"target": "Dodu", "type": "Probe", "method": "Fail"},
                {"target": "Dodu", "type": "Probe", "method": "Scale", "arg": 1.5},
                {"target": "Dodu", "type": "Probe", "method": "Toggle", "arg": true},
                {"target": "Dodu", "type": "Probe", "method": "Say", "arg": "Happy festival"},
                {"target": "Dodu", "type": "Probe", "method": "Point", "arg": {"ref": "Ruzi"}},
                {"target": "Dodu", "type": "Probe", "method": "Link", "arg": {"ref": "Ruzi"}},
                {"target": "Ruzi", "method": "Add", "arg": "5"},
                {"target": "Dodu", "type": "Probe", "method": "Dance"},
                {"method": "Say", "arg": "self"},
                {"target": "Ruzi", "method": "SetActive", "arg": false}]}]}]})");
        dodu = scene->FindPath("Dodu")->GetComponent<Probe>();
        ruzi = scene->FindPath("Ruzi")->GetComponent<BigProbe>();
        button = scene->FindPath("Button")->GetComponent<Probe>();
    }
    // These plain pointers are valid only while their objects live in the world, which the base
    // TearDown destroys.
    engine::Scene* scene = nullptr;
    Probe* dodu = nullptr;
    BigProbe* ruzi = nullptr;
    Probe* button = nullptr;
};

TEST_F(Events, ConfiguredCallsRunByNameWithEachKindOfArgumentAndSurviveFailures) {
    button->onTap.Invoke();
    EXPECT_THAT(dodu->calls, ElementsAre("Nothing", "Add 3", "Scale", "Toggle true", "Say Happy festival",
                                         "Point Ruzi", "Link Ruzi"));
    // Speed starts at 2 in the scene, and Scale multiplies it by 1.5.
    EXPECT_FLOAT_EQ(dodu->speed, 3);
    EXPECT_THAT(ruzi->calls, ElementsAre("Add 5")) << "no type: the first component with the operation; text to int";
    EXPECT_THAT(button->calls, ElementsAre("Say self")) << "no target: the event's own object";
    EXPECT_FALSE(ruzi->gameObject()->activeSelf());
    const auto& log = LogSink::Get();
    EXPECT_TRUE(log.Contains("Leave parameters don't exist!"));
    EXPECT_TRUE(log.Contains("Probe has no operation 'Dance'"));
}

TEST_F(Events, ListenersRunAfterTheCallsAndCanBeRemovedWhileRunning) {
    engine::Event e;
    std::vector<std::string> seen;
    // Declared before the listener because the lambda needs its own id, which is known only once
    // AddListener has returned. Capturing by reference lets it see the value by the time Invoke
    // runs.
    int second = 0;
    e.AddListener([&] { seen.push_back("first"); });
    second = e.AddListener([&] {
        seen.push_back("second");
        e.RemoveListener(second);
        e.AddListener([&] { seen.push_back("added"); });
    });
    e.AddListener([&] { throw engine::Error("no borders defined or activity location doesnt exist"); });
    e.AddListener([&] { seen.push_back("last"); });
    e.Invoke();
    e.Invoke();
    // The first round gives first, second, last: the listener added during it has to wait. The
    // second round gives first, last, added, because second has removed itself.
    EXPECT_THAT(seen, ElementsAre("first", "second", "last", "first", "last", "added"));
    // The throwing listener fails once in each round, and "last", which stands behind it, still
    // runs both times.
    EXPECT_EQ(LogSink::Get().Count("no borders defined or activity location doesnt exist"), 2u);
    // Four were added at the start, second left and its addition joined, so the throwing one is
    // still counted.
    EXPECT_EQ(e.listenerCount(), 4u);
    engine::Event copy = e;
    EXPECT_EQ(copy.listenerCount(), 0u) << "a copy takes configured calls only";
}

TEST_F(Events, DestroyedTargetsAreSkipped) {
    engine::Destroy(dodu->gameObject());
    // A frame passes so that the destruction is carried out before the event fires. From here on
    // dodu may dangle, so only ruzi is read.
    Frames(1);
    // Emptied so that the check at the end sees only what this Invoke logs.
    LogSink::Get().Clear();
    button->onTap.Invoke();
    EXPECT_THAT(ruzi->calls, ElementsAre("Add 5"));
    EXPECT_FALSE(LogSink::Get().Contains("Leave parameters don't exist!"));
}

TEST_F(Events, DynamicCallsReceiveTheInvokingValue) {
    engine::BasicEvent<float> changed;
    // The closing true makes the call take the value passed to Invoke, so speed goes from 2 to 2 *
    // 0.5 = 1. The next call ends in false and keeps its own 4, although the event carries 0.5.
    changed.calls.push_back({dodu->gameObject(), "Probe", "Scale", nullptr, {}, true});
    changed.calls.push_back({dodu->gameObject(), "Probe", "Add", 4, {}, false});
    float heard = 0;
    changed.AddListener([&](float v) { heard = v; });
    changed.Invoke(0.5f);
    EXPECT_FLOAT_EQ(dodu->speed, 1);
    EXPECT_EQ(dodu->count, 4);
    EXPECT_FLOAT_EQ(heard, 0.5f);
}

TEST_F(Events, RegistryInvokesWithJsonOrTextArguments) {
    auto& reg = engine::TypeRegistry::Get();
    reg.Invoke(*dodu, "Add", nlohmann::json(2));
    reg.InvokeWithString(*dodu, "Add", "40");
    reg.InvokeWithString(*dodu, "Toggle", "true");
    reg.InvokeWithString(*ruzi, "Point", "Dodu");  // an object named by text
    EXPECT_EQ(dodu->count, 42);
    EXPECT_TRUE(dodu->flag);
    EXPECT_THAT(ruzi->calls, ElementsAre("Point Dodu"));
    // Text that doesn't convert to the parameter's type is refused with an exception instead of
    // being taken as 0 or false.
    EXPECT_THROW(reg.InvokeWithString(*dodu, "Add", "lots"), engine::Error);
    EXPECT_THROW(reg.InvokeWithString(*dodu, "Toggle", "maybe"), engine::Error);
    EXPECT_THROW(reg.Invoke(*dodu, "Missing"), engine::Error);
    EXPECT_THAT(reg.FieldNames("BigProbe"), testing::Contains("extra"));
    // This name reaches BigProbe through Inherit<Probe>(), while "extra" is its own.
    EXPECT_THAT(reg.FieldNames("BigProbe"), testing::Contains("count"));
    EXPECT_EQ(reg.Find("BigProbe")->steps, 0) << "no per-frame step overridden";
    EXPECT_EQ(reg.Find("Recorder")->steps, 1);
}

}  // namespace
