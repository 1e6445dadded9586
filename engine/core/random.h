#pragma once
#include <cstdint>

namespace engine {

// The one shared, seedable generator. Repeatable rolls reseed the shared instance with
// InitState; everything else draws from it as it is. The algorithm is xorshift128. Its seed is
// mixed (a SplitMix64 finaliser) before it fills the state: the game seeds from neighbouring
// numbers (list positions, hours, days), and xorshift's first outputs from raw neighbouring
// seeds are strongly related. A given seed still gives the same sequence everywhere.
// Kept inline: a roll pass reseeds and draws once for every sleep time it rolls.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) { InitState(seed); }

    static Random& Shared() {
        static Random shared(ClockSeed());
        return shared;
    }
    static std::uint32_t ClockSeed();

    void InitState(std::uint32_t seed) {
        std::uint64_t x = seed;
        const std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
        s_[0] = static_cast<std::uint32_t>(a);
        s_[1] = static_cast<std::uint32_t>(a >> 32);
        s_[2] = static_cast<std::uint32_t>(b);
        s_[3] = static_cast<std::uint32_t>(b >> 32);
        // xorshift never leaves an all-zero state; the finaliser is a bijection, so two outputs
        // in a row are never both zero, but the state must not depend on that.
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 0x9E3779B9u;
    }

    std::uint32_t NextU32() {
        std::uint32_t t = s_[0] ^ (s_[0] << 11);
        s_[0] = s_[1];
        s_[1] = s_[2];
        s_[2] = s_[3];
        s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
        return s_[3];
    }

    // Upper bound excluded; when max <= min, returns min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextU32() % span));
    }
    // Both ends included.
    float Range(float min, float max) { return min + (max - min) * value(); }
    // In [0, 1], both ends included: 23 bits of mantissa divided by their maximum, so that 1.0
    // itself is reachable.
    float value() { return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

    struct State { std::uint32_t s0, s1, s2, s3; };
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void set_state(State st) { s_[0] = st.s0; s_[1] = st.s1; s_[2] = st.s2; s_[3] = st.s3; }

private:
    // SplitMix64: one step of a Weyl sequence through a strong finaliser. Seeds one apart come
    // out with about half their bits different, which is what makes rolls from them independent.
    static std::uint64_t SplitMix64(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint32_t s_[4];
};

}  // namespace engine
