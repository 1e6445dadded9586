#include "engine/platform/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    static const bool done = [] {
        // A fixed bound also stops the allocator from moving it.
        return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    }();
    (void)done;
#endif
}

}  // namespace engine
