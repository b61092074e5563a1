#pragma once

#include <cstdint>
#include <random>

namespace dw {

// Uniform random floats for the game. Seeded, so a headless run plays the same every time.
class Random {
public:
    explicit Random(std::uint64_t seed = 20261223) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // A float from `low` to `high`, both ends included.
    float range(float low, float high);

private:
    std::mt19937_64 engine_;
};

}  // namespace dw
