// The one seedable random generator of the game.
#pragma once

#include <cstdint>

namespace engine {

/// Seedable generator (xoshiro256**); one per world, so a seed replays a run.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7ac0a71ULL) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    /// Uniform integer in [a, b); a when b <= a.
    int range(int a, int b);
    /// Uniform float in [a, b].
    float range(float a, float b);
    /// Uniform float in [0, 1].
    float value();
    /// The next raw 64-bit output.
    std::uint64_t nextU64();

private:
    std::uint64_t s_[4];
};

}  // namespace engine
