#include "engine/core/routine.h"

#include "engine/core/guard.h"

#include <new>

namespace engine {

namespace detail {
namespace {
// Size classes of 64 bytes up to 4 KB; bigger frames (none in the game) go to the allocator.
// Under AddressSanitizer every frame goes to the allocator, so a frame used after its end is
// still caught.
constexpr std::size_t kStep = 64, kClasses = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
struct FreeFrameNode {
    FreeFrameNode* next;
};
thread_local FreeFrameNode* freeFrames[kClasses] = {};
}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = (size + kStep - 1) / kStep;
    if (!kPooled || c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrameNode* n = freeFrames[c - 1]) {
        freeFrames[c - 1] = n->next;
        return n;
    }
    return ::operator new(c * kStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = (size + kStep - 1) / kStep;
    if (!kPooled || c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* n = static_cast<FreeFrameNode*>(frame);
    n->next = freeFrames[c - 1];
    freeFrames[c - 1] = n;
}
}  // namespace detail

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
