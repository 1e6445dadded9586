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

namespace {
// SplitMix64: one step of a Weyl sequence through a strong finaliser. Seeds one apart come out
// with about half their bits different, which is what makes rolls from them independent.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // xorshift never leaves an all-zero state; the finaliser is a bijection, so two outputs in
    // a row are never both zero, but the state must not depend on that.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 0x9E3779B9u;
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
