#pragma once

namespace engine {

// Large blocks (a rasterised picture, a tinted copy, a composed background: 128 kB and more)
// each get a mapping of their own, given back to the system the moment they are freed. Left
// to itself the allocator raises that bound to the largest block freed so far and serves them
// from the heap instead, where a picture dropped between smaller live blocks leaves a hole the
// process keeps: going through every place held some 20 MB of such holes. Once per process;
// later calls do nothing.
void KeepLargeBlocksOutOfTheHeap();

}  // namespace engine
