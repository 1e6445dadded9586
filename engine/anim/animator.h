#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

// A state machine over clips, from data: parameters (triggers, booleans, integers, floats),
// states that play a clip, and transitions with conditions and exit times, from one state or
// from any. Clip events call named operations on the animator's object.
class Animator : public Component {
public:
    struct Parameter {
        std::string name;
        std::string type = "Trigger";  // "Trigger", "Bool", "Int", "Float"
        float value = 0;               // default
        template <class V> void Fields(V& v) {
            v("name", name);
            v("type", type);
            v("value", value);
        }
    };
    struct Condition {
        std::string parameter;
        std::string mode = "If";  // "If", "IfNot", "Greater", "Less", "Equals", "NotEqual"
        float threshold = 0;
        template <class V> void Fields(V& v) {
            v("parameter", parameter);
            v("mode", mode);
            v("threshold", threshold);
        }
    };
    struct Transition {
        std::string from;  // "" or "Any": from every state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
        template <class V> void Fields(V& v) {
            v("from", from);
            v("to", to);
            v("conditions", conditions);
            v("hasExitTime", hasExitTime);
            v("exitTime", exitTime);
        }
    };
    struct State {
        std::string name;
        std::string clip;  // resource path; empty: a state that only waits
        float speed = 1;
        template <class V> void Fields(V& v) {
            v("name", name);
            v("clip", clip);
            v("speed", speed);
        }
    };

    // A controller file (content path) or the same lists inline.
    std::string controller;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    float speed = 1;

    static void Describe(TypeBuilder<Animator>& t);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    void Play(const std::string& state);
    // Starts the state part-way through its clip (0: the start, 1: the end).
    void PlayFrom(const std::string& state, float normalizedTime);
    // Advances by dt seconds (the frame step calls it with the frame time).
    void Step(float dt);

    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    float normalizedTime() const;

private:
    struct Value {
        std::string name;
        bool trigger = false;
        float v = 0;
    };
    Value* Find(const std::string& name);
    const Value* Find(const std::string& name) const;
    void Enter(int state);
    bool Passes(const Transition& t) const;
    void FireEvents(float from, float to);
    void Sample(const AnimationClip& clip, float t);

    std::vector<Value> values_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    int current_ = -1;
    float time_ = 0;
    bool loaded_ = false;
    bool sampling_ = false;
};

}  // namespace engine
