#include "engine/core/routine.h"

#include "engine/core/guard.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    detail::RoutineSlot* slot = p.slot;
    // An awaited routine hands control back to its caller in the same resume; a failed one ends
    // the whole chain instead.
    if (p.continuation && !(slot && slot->done)) return p.continuation;
    if (slot) slot->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    LogCurrentException();
    if (slot) slot->done = true;
}

}  // namespace engine
