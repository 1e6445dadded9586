/*
 * Runs a state machine whose states play animation clips. Awake loads the controller and builds
 * the runtime values and clips, and OnEnable starts the default state. Each LateUpdate then takes
 * at most one transition, advances time, fires the events crossed and poses the object, in that
 * order. Setters only store values, which take effect when the next step checks the transitions.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/resources.h"

namespace engine {

// The three registered methods take one string each, the form in which animation events call
// methods by name.
void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("parameters", &Animator::parameters)
        .Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}

void Animator::Awake() {
    if (loaded_) return;
    loaded_ = true;
    if (!controller.empty()) {
        try {
            const auto doc = Resources::LoadJson(controller);
            // Only the keys present in the controller file are read over the fields; the rest keep
            // the values already set on the component.
            if (doc->contains("parameters")) ReadField((*doc)["parameters"], parameters);
            if (doc->contains("states")) ReadField((*doc)["states"], states);
            if (doc->contains("transitions")) ReadField((*doc)["transitions"], transitions);
            if (doc->contains("defaultState")) ReadField((*doc)["defaultState"], defaultState);
        } catch (const std::exception& e) {
            LogWarning("Animator controller missing or unreadable: " + controller + " (" + e.what() + ")");
        }
    }
    values_.clear();
    // Triggers start lowered whatever value their parameter gives. The parameters stay untouched,
    // as the running values live in values_.
    for (const auto& p : parameters) values_.push_back({p.name, p.type == "Trigger", p.type == "Trigger" ? 0 : p.value});
    clips_.clear();
    // clips_ runs parallel to states and shares its indices, so states must not be changed
    // afterwards. A null entry is a state without a clip or one whose clip failed to load.
    for (const auto& s : states) clips_.push_back(s.clip.empty() ? nullptr : AnimationClip::Load(s.clip));
}

void Animator::OnEnable() {
    // A clip that switches its own object off and on again goes on where it is; starting over
    // here would sample the same clip again, and again, without end.
    if (sampling_) return;
    // Switched on again, an animator starts over from its default state, as objects that come
    // and go with the sleep times expect.
    int start = states.empty() ? -1 : 0;
    // A default name that matches nothing falls back to the first state; with no states at all the
    // index is -1.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == defaultState) start = static_cast<int>(i);
    // Only triggers are lowered; bools, integers and floats survive being switched off and on.
    for (auto& v : values_)
        if (v.trigger) v.v = 0;
    Enter(start);
    // Poses the object at once, so it does not appear in the pose it was switched off in.
    if (current_ >= 0 && clips_[current_]) Sample(*clips_[current_], 0);
}

void Animator::Sample(const AnimationClip& clip, float t) {
    sampling_ = true;
    try {
        clip.Sample(*gameObject(), t);
    } catch (...) {
        // The flag must drop on failure as well, or OnEnable would ignore every later restart.
        sampling_ = false;
        throw;
    }
    sampling_ = false;
}

void Animator::LateUpdate() { Step(Time::Get().deltaTime); }

// Null means no such parameter: the setters then do nothing, and the getters answer false or 0.
Animator::Value* Animator::Find(const std::string& name) {
    for (auto& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}
const Animator::Value* Animator::Find(const std::string& name) const {
    for (auto& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    // Scene events set triggers an animator may not have; that is not worth a log line each.
    if (Value* v = Find(name)) v->v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Find(name)) v->v = 0;
}
// Every kind of parameter is stored as one float, with bools as 0 or 1.
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Find(name)) v->v = value ? 1 : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Find(name)) v->v = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Find(name)) v->v = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Find(name);
    return v && v->v != 0;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Find(name);
    return v ? static_cast<int>(v->v) : 0;
}

// Enters the state without looking at transitions, and starts it over if it is already playing.
// The new pose comes with the next step; an unknown name leaves the current state running.
void Animator::Play(const std::string& state) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            Enter(static_cast<int>(i));
            return;
        }
    LogWarning("Animator on " + gameObject()->name + " has no state " + state);
}

void Animator::PlayFrom(const std::string& state, float normalizedTime) {
    Play(state);
    // Play only warns about an unknown name, so the state is checked before its time is moved.
    if (current_ < 0 || states[current_].name != state) return;
    const auto& clip = clips_[current_];
    // Starting at 1.5 in a two-second clip sets time_ to 3: a looped clip is posed at 1 second,
    // any other at its end. Events before the starting point are not fired, because stepping goes
    // on from time_.
    time_ = (clip ? clip->length : 1.0f) * std::max(0.0f, normalizedTime);
    if (clip) clip->Sample(*gameObject(), clip->loop ? std::fmod(time_, clip->length) : std::min(time_, clip->length));
}

const std::string& Animator::currentState() const {
    // A static string, so the returned reference stays valid when no state is current.
    static const std::string none;
    return current_ >= 0 ? states[current_].name : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0 || !clips_[current_]) return time_;
    // Counts passes of a looped clip: 3 seconds into a two-second clip is 1.5, so an exit time
    // above 1 waits for a later pass. A state without a clip reports plain seconds.
    return time_ / clips_[current_]->length;
}

void Animator::Enter(int state) {
    current_ = state;
    // Time exactly 0 also tells FireEvents that events at the clip's start are still due.
    time_ = 0;
}

// All conditions must hold, and a transition with neither conditions nor exit time passes at once.
// An unknown parameter reads as 0, so "IfNot" passes on it; an unknown mode fails.
bool Animator::Passes(const Transition& t) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const Value* v = Find(c.parameter);
        const float x = v ? v->v : 0;
        bool ok = false;
        if (c.mode == "If") ok = x != 0;
        else if (c.mode == "IfNot") ok = x == 0;
        else if (c.mode == "Greater") ok = x > c.threshold;
        else if (c.mode == "Less") ok = x < c.threshold;
        else if (c.mode == "Equals") ok = x == c.threshold;
        else if (c.mode == "NotEqual") ok = x != c.threshold;
        if (!ok) return false;
    }
    return true;
}

void Animator::FireEvents(float from, float to) {
    if (current_ < 0 || !clips_[current_]) return;
    const AnimationClip& clip = *clips_[current_];
    if (clip.events.empty()) return;
    auto fire = [&](float a, float b, bool includeStart) {
        for (const auto& e : clip.events) {
            // The start is normally left out because the previous step already fired events at
            // that time.
            if ((includeStart ? e.time >= a : e.time > a) && e.time <= b) {
                Component* receiver = nullptr;
                for (const auto& c : gameObject()->components()) {
                    const TypeInfo* info = TypeRegistry::Get().Of(*c);
                    // The first component in the object's list whose type has the method gets the
                    // call, and the others are not asked.
                    if (info && info->FindMethod(e.function)) {
                        receiver = c.get();
                        break;
                    }
                }
                if (!receiver) {
                    LogWarning("Animation event " + e.function + " has no receiver on " + gameObject()->name);
                    continue;
                }
                try {
                    TypeRegistry::Get().InvokeWithString(*receiver, e.function, e.arg);
                } catch (...) {
                    // A handler that throws is logged, and the remaining events still get their
                    // turn.
                    LogCurrentException();
                }
                // A handler may have switched the animator off, which ends this pass over the
                // events.
                if (current_ < 0 || !isActiveAndEnabled()) return;
            }
        }
    };
    const float len = clip.length;
    if (!clip.loop) {
        // Once time is past the end, the capped range is empty and nothing fires again.
        fire(from, std::min(to, len), from == 0);
        return;
    }
    // Every pass over the clip's end fires the events again from its start.
    float a = from;
    float b = to;
    bool first = from == 0;
    while (b > a) {
        // With a length of 1, a step from 0.9 to 2.1 is split into 0.9 to 1, 0 to 1 and 0 to 0.1.
        // The later pieces include their start, so events at time 0 fire on each new pass.
        const float cycleStart = std::floor(a / len) * len;
        const float end = std::min(b, cycleStart + len);
        fire(a - cycleStart, end - cycleStart, first);
        first = true;
        a = end;
        if (end >= b) break;
    }
}

void Animator::Step(float dt) {
    if (states.empty()) return;
    // One transition per frame, so a chain of triggers plays each state at least a frame.
    for (const auto& t : transitions) {
        const bool fromHere = t.from.empty() || t.from == "Any" || (current_ >= 0 && states[current_].name == t.from);
        if (!fromHere) continue;
        // A transition from any state skips its own target; otherwise it would restart that state
        // each frame while its conditions hold.
        if (current_ >= 0 && (t.from.empty() || t.from == "Any") && states[current_].name == t.to) continue;
        if (!Passes(t)) continue;
        // Lowers only the triggers this transition names, so others stay raised for a later one.
        for (const auto& c : t.conditions)
            if (Value* v = Find(c.parameter); v && v->trigger) v->v = 0;
        int to = -1;
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == t.to) to = static_cast<int>(i);
        if (to < 0) {
            LogWarning("Animator on " + gameObject()->name + " has no state " + t.to);
            continue;
        }
        Enter(to);
        // List order is priority: the first transition that passes wins.
        break;
    }
    if (current_ < 0) return;
    const float before = time_;
    // time_ is not wrapped here, since normalizedTime and FireEvents need to know how many passes
    // have gone by.
    time_ += dt * speed * states[current_].speed;
    const int state = current_;
    FireEvents(before, time_);
    // An event handler may have changed the state or switched the animator off, so the old state's
    // pose must not be applied.
    if (state != current_ || !isActiveAndEnabled()) return;
    if (const auto& clip = clips_[current_]) {
        // A looped clip at exactly its length wraps to its first pose, while any other clip holds
        // its last.
        const float t = clip->loop ? std::fmod(time_, clip->length) : std::min(time_, clip->length);
        Sample(*clip, t);
    }
}

}  // namespace engine
