#include "engine/core/random.h"

#include <chrono>

namespace engine {

Random& Random::Shared() {
    static Random shared(ClockSeed());
    return shared;
}

std::uint32_t Random::ClockSeed() {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    static std::uint32_t salt = 0x9E3779B9u;
    salt = salt * 1664525u + 1013904223u;
    return static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32) ^ salt;
}

void Random::InitState(std::uint32_t seed) {
    // Mersenne-Twister style initialisation spreads a small seed over the whole state.
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

std::uint32_t Random::NextU32() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextU32() % span));
}

float Random::value() {
    // 23 bits of mantissa divided by their maximum so that 1.0 itself is reachable.
    return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    const float t = value();
    return min + (max - min) * t;
}

}  // namespace engine
