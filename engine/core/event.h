#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/guard.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

// One configured call of an event: an operation, by name, on the target object (on its component
// of the named type, or on whichever component has the operation when no type is given).
struct EventCall {
    Ref<Object> target;
    std::string type;
    std::string method;
    nlohmann::json arg;      // null: no argument
    Ref<Object> objectArg;   // set when the argument names an object
    bool dynamic = false;    // pass the invoking value instead of arg
};

namespace detail {
// Runs one configured call through the type registry; logs an error instead of throwing.
void InvokeEventCall(const EventCall& call, const nlohmann::json* dynamicArg) noexcept;

template <class T>
nlohmann::json ToDynamicArg(const T& v) {
    if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<T, std::string>)
        return nlohmann::json(v);
    else
        return nullptr;
}
}  // namespace detail

// The configured calls (from scene files) plus listeners added in code. Invoke runs every call in
// order; one that fails is logged and the rest still run.
template <class... Args>
class BasicEvent {
public:
    std::vector<EventCall> calls;

    BasicEvent() = default;
    // A copy takes the configured calls only: listeners belong to whoever added them.
    BasicEvent(const BasicEvent& o) : calls(o.calls) {}
    BasicEvent& operator=(const BasicEvent& o) {
        calls = o.calls;
        return *this;
    }
    BasicEvent(BasicEvent&&) noexcept = default;
    BasicEvent& operator=(BasicEvent&&) noexcept = default;

    int AddListener(std::function<void(Args...)> fn) {
        // While invoking, the running listener must not move in memory: new ones wait aside.
        (depth_ > 0 ? added_ : listeners_).push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.removed = true;
        for (auto& l : added_)
            if (l.id == id) l.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.removed = true;
        for (auto& l : added_) l.removed = true;
        Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& l : listeners_) n += (l.fn && !l.removed) ? 1 : 0;
        for (auto& l : added_) n += (l.fn && !l.removed) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        if (!calls.empty()) {
            nlohmann::json dyn;
            if constexpr (sizeof...(Args) > 0) dyn = FirstAsJson(args...);
            for (std::size_t i = 0; i < calls.size(); ++i)
                detail::InvokeEventCall(calls[i], calls[i].dynamic ? &dyn : nullptr);
        }
        // Listeners added while invoking wait for the next invocation.
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A listener removed meanwhile (even by itself) keeps its function alive until the
            // invocation is over, but is not called again.
            if (!listeners_[i].fn || listeners_[i].removed) continue;
            try {
                listeners_[i].fn(args...);
            } catch (...) {
                LogCurrentException();
            }
        }
        --depth_;
        Compact();
    }

private:
    template <class A, class... Rest>
    static nlohmann::json FirstAsJson(const A& a, const Rest&...) { return detail::ToDynamicArg(a); }

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.fn || l.removed; });
        for (auto& l : added_)
            if (l.fn && !l.removed) listeners_.push_back(std::move(l));
        added_.clear();
    }

    struct Listener {
        int id;
        std::function<void(Args...)> fn;
        bool removed = false;
    };
    std::vector<Listener> listeners_;
    std::vector<Listener> added_;
    int nextId_ = 1;
    int depth_ = 0;
};

using Event = BasicEvent<>;

template <class T> struct IsEvent : std::false_type {};
template <class... A> struct IsEvent<BasicEvent<A...>> : std::true_type {};

}  // namespace engine
