/*
 * Checks the easing functions by calling them directly, with no engine or scene: their values at
 * chosen times, their continuity and the mapping between curves and names. The sweeps cast the
 * indices from 0 to EasingCount - 1 to curves, while the tables pin exact values for single ones.
 * Ease takes a curve, a time from 0 to 1 and two optional numbers whose meaning depends on the
 * curve: flash count and fading for flashes, amplitude and period for elastic curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Easing.h"

namespace tf::testing {
namespace {

// The sweeps need the enumerators to run from 0 without gaps; otherwise the cast gives a value
// that names no curve.
Easing KindAt(int index) {
    return static_cast<Easing>(index);
}

// Holds while the flash curves come last in the enumeration. A curve added after them would count
// as a flash and get an overshoot of 3.
bool IsFlash(Easing kind) {
    return kind >= Easing::Flash;
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EasingCount; ++i) {
        const Easing kind = KindAt(i);
        // Flash curves end on the end value only after an odd number of flashes.
        const float overshoot = IsFlash(kind) ? 3.0f : DefaultOvershoot;
        // Both ends are compared exactly, without a tolerance, because a tween must land on its
        // end value and not merely near it.
        EXPECT_EQ(Ease(kind, 0.0f, overshoot), 0.0f) << EasingName(kind);
        EXPECT_EQ(Ease(kind, 1.0f, overshoot), 1.0f) << EasingName(kind);
    }
}

TEST(EasingTest, FlashCountAndFadingDecideWhereAFlashEnds) {
    const struct {
        Easing kind;
        float flashes;
        float period;
        float t;
        float expected;
    } cases[] = {
        {Easing::Flash, 2.0f, 0.0f, 1.0f, 0.0f},    // even: back to the start
        {Easing::Flash, 2.0f, 0.0f, 0.5f, 1.0f},    // the peak of the first flash
        {Easing::Flash, 2.0f, 0.0f, 0.25f, 0.5f},   // halfway up
        {Easing::Flash, 2.0f, 1.0f, 1.0f, 1.0f},    // faded out: lands on the end value
        {Easing::Flash, 2.0f, 1.0f, 0.5f, 0.75f},   // half faded at half time
        {Easing::Flash, 2.0f, -1.0f, 0.5f, 0.75f},  // grows from faded to whole
        {Easing::InFlash, 2.0f, 0.0f, 0.25f, 0.25f},
        {Easing::OutFlash, 2.0f, 0.0f, 0.25f, 0.75f},
        {Easing::InOutFlash, 4.0f, 0.0f, 1.0f, 0.0f},
        {Easing::Flash, DefaultOvershoot, 0.0f, 0.5f, 1.0f},  // rounds to 2 flashes
    };
    // A quarter of the way through two flashes is halfway up the first. There Flash reads 0.5,
    // InFlash 0.5 * 0.5 = 0.25 and OutFlash 1 - 0.25 = 0.75.
    for (const auto& c : cases) {
        EXPECT_NEAR(Ease(c.kind, c.t, c.flashes, c.period), c.expected, 1e-6f)
            << EasingName(c.kind) << " flashes " << c.flashes << " period " << c.period << " at "
            << c.t;
    }
}

TEST(EasingTest, CurvesAtInnerPoints) {
    const struct {
        Easing kind;
        float t;
        float expected;
    } cases[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Easing::OutSine, 0.5f, std::sqrt(0.5f)},
        {Easing::InOutSine, 0.5f, 0.5f},
        {Easing::InQuad, 0.5f, 0.25f},
        {Easing::OutQuad, 0.5f, 0.75f},
        {Easing::OutQuad, 0.25f, 0.4375f},
        {Easing::InOutQuad, 0.25f, 0.125f},
        {Easing::InOutQuad, 0.75f, 0.875f},
        {Easing::InCubic, 0.5f, 0.125f},
        {Easing::OutCubic, 0.5f, 0.875f},
        {Easing::InOutCubic, 0.25f, 0.0625f},
        {Easing::InQuart, 0.5f, 0.0625f},
        {Easing::OutQuint, 0.5f, 0.96875f},
        {Easing::InOutQuint, 0.25f, 0.015625f},
        {Easing::InExpo, 0.5f, 0.03125f},
        {Easing::OutExpo, 0.5f, 0.96875f},
        {Easing::InOutExpo, 0.5f, 0.5f},
        {Easing::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Easing::InOutCirc, 0.5f, 0.5f},
        {Easing::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Easing::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Easing::OutBounce, 0.25f, 0.47265625f},
        {Easing::OutBounce, 0.5f, 0.765625f},
        {Easing::OutBounce, 0.8f, 0.94f},
        {Easing::InBounce, 0.5f, 0.234375f},
        {Easing::InOutBounce, 0.25f, 0.1171875f},
    };
    // The in-out rows join two half-size curves: InOutBounce at 0.25 is half of InBounce at 0.5,
    // so 0.234375 / 2 = 0.1171875. The Back rows rely on the default overshoot being 1.70158.
    for (const auto& c : cases) {
        EXPECT_NEAR(Ease(c.kind, c.t), c.expected, 1e-6f) << EasingName(c.kind) << " at " << c.t;
    }
}

TEST(EasingTest, ElasticCurvesTakeAmplitudeAndPeriod) {
    // Amplitude 1, period 0.3: the wave at half time sits at a sine of one half.
    EXPECT_NEAR(Ease(Easing::OutElastic, 0.5f, 1.0f, 0.3f), 1.015625f, 1e-6f);
    // The in curve mirrors the out curve: 1 - 1.015625 = -0.015625, a dip below the start.
    EXPECT_NEAR(Ease(Easing::InElastic, 0.5f, 1.0f, 0.3f), -0.015625f, 1e-6f);
    // Period 0 picks 0.3.
    EXPECT_NEAR(Ease(Easing::OutElastic, 0.5f, 1.0f, 0.0f), 1.015625f, 1e-6f);
    EXPECT_NEAR(Ease(Easing::InOutElastic, 0.5f, 1.0f, 0.0f), 0.5f, 1e-6f);
}

TEST(EasingTest, EveryCurveIsContinuous) {
    for (int i = 0; i < EasingCount; ++i) {
        const Easing kind = KindAt(i);
        float previous = Ease(kind, 0.0f);
        float largestJump = 0.0f;
        for (int step = 1; step <= 1000; ++step) {
            const float value = Ease(kind, static_cast<float>(step) / 1000.0f);
            largestJump = std::max(largestJump, std::abs(value - previous));
            previous = value;
        }
        // A step of 0.001 moves a curve by about a thousandth of its slope, so a larger jump means
        // its pieces do not meet. The limit has little room: OutCirc climbs sqrt(1 - 0.999 *
        // 0.999), about 0.045, in its first step.
        EXPECT_LT(largestJump, 0.05f) << EasingName(kind);
    }
}

TEST(EasingTest, NamesRoundTrip) {
    for (int i = 0; i < EasingCount; ++i) {
        // Also fails if two curves share a name, since the lookup can return only one of them.
        EXPECT_EQ(EasingFromName(EasingName(KindAt(i))), KindAt(i)) << i;
    }
    EXPECT_EQ(EasingName(Easing::OutQuad), "OutQuad");
    EXPECT_EQ(EasingFromName("InOutFlash"), Easing::InOutFlash);
    // Names are case-sensitive, and an unknown one gives no value instead of a default curve.
    EXPECT_EQ(EasingFromName("outQuad"), std::nullopt);
    EXPECT_EQ(EasingFromName(""), std::nullopt);
}

}  // namespace
}  // namespace tf::testing
