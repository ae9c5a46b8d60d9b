#pragma once
// The shared random generator. The game never seeds it; tests and tools may, to pin a deal.
// The mapping from engine output to a range is our own, so a seed gives the same numbers with
// libstdc++ and libc++.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    Random();
    // A uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // Restarts the sequence from a fixed seed.
    void seed(std::uint32_t value) { engine_.seed(value); }

private:
    std::mt19937 engine_;
};

}  // namespace platform
