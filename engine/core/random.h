#pragma once
#include <cstdint>

namespace engine {

// The one shared, seedable generator. Repeatable rolls reseed the shared instance with
// InitState; everything else draws from it as it is. The algorithm is xorshift128. Its seed is
// mixed (a SplitMix64 finaliser) before it fills the state: the game seeds from neighbouring
// numbers (list positions, hours, days), and xorshift's first outputs from raw neighbouring
// seeds are strongly related. A given seed still gives the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) { InitState(seed); }

    static Random& Shared();
    static std::uint32_t ClockSeed();

    void InitState(std::uint32_t seed);
    std::uint32_t NextU32();

    // Upper bound excluded; when max <= min, returns min.
    int Range(int min, int max);
    // Both ends included.
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float value();

    struct State { std::uint32_t s0, s1, s2, s3; };
    State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void set_state(State st) { s_[0] = st.s0; s_[1] = st.s1; s_[2] = st.s2; s_[3] = st.s3; }

private:
    std::uint32_t s_[4];
};

}  // namespace engine
