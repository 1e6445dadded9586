/*
 * Derives a seed from the steady clock and a salt that changes with every call, so quick repeats
 * differ.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {

std::uint32_t Random::ClockSeed() {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    static std::uint32_t salt = 0x9E3779B9u;
    salt = salt * 1664525u + 1013904223u;
    return static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32) ^ salt;
}

}  // namespace engine
