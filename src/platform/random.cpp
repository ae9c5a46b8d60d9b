/*
 * Draws uniform integers from a Mersenne Twister seeded by the system's random device.
 */
#include "platform/random.h"

namespace platform {

Random::Random() : engine_(std::random_device{}()) {}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % span + 1) % span;
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine_());
    } while (draw > limit);
    return min + static_cast<int>(draw % span);
}

}  // namespace platform
