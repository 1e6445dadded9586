#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct Time;

namespace detail {

enum class WaitKind : std::uint8_t { NextFrame, Seconds, SecondsRealtime, Until, While };

// Routine frames come from per-thread free lists by size: a roll pass makes and ends a few
// frames for every sleep time it rolls, and the general allocator was most of its time.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

// One started routine as the world steps it: the outermost frame it owns, and the innermost frame
// currently waiting (a routine awaiting another routine waits inside that one).
struct RoutineSlot {
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    const Time* time = nullptr;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::NextFrame;
    double until = 0;
    std::int64_t frame = 0;  // the frame in which the wait began; nothing resumes in that frame
    std::function<bool()> pred;
    bool done = false;
    bool stopped = false;
    bool running = false;

    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    ~RoutineSlot() {
        if (root) root.destroy();
    }
    // Ends the frame it still holds and makes the slot as new, for the next routine.
    void Reset() {
        if (root) std::exchange(root, {}).destroy();
        leaf = {};
        owner = nullptr;
        wait = WaitKind::NextFrame;
        until = 0;
        frame = 0;
        pred = nullptr;
        done = stopped = running = false;
    }
    void Wait(std::coroutine_handle<> h, WaitKind kind, float seconds, std::function<bool()> p);
};

}  // namespace detail

// A long operation written as a C++20 coroutine, started on a component with StartRoutine and
// stepped by the world once per frame, after Update.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }

        detail::RoutineSlot* slot = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().slot = parent.promise().slot;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // The caller resumes once the awaited routine has run to its end.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{h_}; }
    ChildAwaiter operator co_await() & noexcept { return ChildAwaiter{h_}; }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().slot->Wait(h, kind, seconds, std::move(pred));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// Resume once this many seconds of scaled time have passed (at the earliest, next frame).
inline detail::WaitAwaiter Seconds(float s) { return {detail::WaitKind::Seconds, s, {}}; }
// Same in unscaled time: keeps running while the time scale is zero.
inline detail::WaitAwaiter SecondsRealtime(float s) { return {detail::WaitKind::SecondsRealtime, s, {}}; }
// Checked once per frame from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
    return {detail::WaitKind::Until, 0, std::move(pred)};
}
inline detail::WaitAwaiter While(std::function<bool()> pred) {
    return {detail::WaitKind::While, 0, std::move(pred)};
}

using RoutineId = std::uint64_t;

}  // namespace engine
