#include "platform/device/Random.h"

#include <cmath>

namespace tf {

namespace {

constexpr std::uint32_t ValueSteps = (1u << 24) - 1;

}  // namespace

Random::Random(std::uint32_t seed) : engine_(seed) {}

void Random::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint64_t product = static_cast<std::uint64_t>(engine_()) * span;
        if (static_cast<std::uint32_t>(product) >= threshold) {
            return static_cast<int>(static_cast<std::int64_t>(min) +
                                    static_cast<std::int64_t>(product >> 32));
        }
    }
}

float Random::Range(float min, float max) {
    // std::lerp is exact at both ends and monotonic, so the result stays within [min, max].
    return std::lerp(min, max, Value());
}

float Random::Value() {
    // The top 24 bits are exact in a float; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(engine_() >> 8) / static_cast<float>(ValueSteps);
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

}  // namespace tf
