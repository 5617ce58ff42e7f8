/*
 * Checks a curve made of keys that hold time, value, in tangent and out tangent. Between two keys
 * it is a cubic Hermite blend, outside them it holds the end value, and with no keys it is zero.
 */
#include "platform/anim/ResponseCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace tf {
namespace {

TEST(ResponseCurve, EmptyIsZeroAndOneKeyIsConstant) {
    EXPECT_EQ(ResponseCurve().Evaluate(0.5f), 0.0f);
    ResponseCurve single;
    // The tangents of 3 would show if the curve were extended past its key: at 10 it would read 4
    // + 9 * 3 = 31.
    single.AddKey({1.0f, 4.0f, 3.0f, 3.0f});
    EXPECT_EQ(single.Evaluate(-10.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(1.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(10.0f), 4.0f);
}

TEST(ResponseCurve, HermiteUsesLeftOutAndRightInTangentsScaledByTheInterval) {
    // The unused tangents are 99, so taking the wrong one shows.
    const ResponseCurve curve({{0.0f, 0.0f, 99.0f, 1.0f}, {2.0f, 4.0f, -2.0f, 99.0f}});
    // p = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125, interval 2:
    // 0.125 * 2 * 1 + 0.5 * 4 + (-0.125) * 2 * (-2) = 2.75
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.75f);
    // p = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875:
    // 0.140625 * 2 + 0.15625 * 4 + 0.046875 * 4 = 1.09375
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.09375f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 4.0f);
}

TEST(ResponseCurve, EaseInOutAndLinear) {
    const ResponseCurve ease = ResponseCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3p^2 - 2p^3
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.75f), 0.84375f);
    // Again a quarter along, so 0.15625 of the rise of 4 is added to the start: 2 + 0.625.
    EXPECT_FLOAT_EQ(ResponseCurve::EaseInOut(10.0f, 2.0f, 14.0f, 6.0f).Evaluate(11.0f), 2.625f);

    const ResponseCurve line = ResponseCurve::Linear(0.0f, 1.0f, 4.0f, 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 2.5f);
}

TEST(ResponseCurve, ClampsOutsideItsKeys) {
    const ResponseCurve curve = ResponseCurve::Linear(1.0f, -2.0f, 3.0f, 5.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), -2.0f);
    // Just outside the first key, where the line's slope of 3.5 would give -2.0035 if it were not
    // clamped.
    EXPECT_EQ(curve.Evaluate(0.999f), -2.0f);
    EXPECT_EQ(curve.Evaluate(3.001f), 5.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 5.0f);
}

TEST(ResponseCurve, KeysStaySortedAndEachSegmentUsesItsOwnKeys) {
    ResponseCurve curve;
    // The index returned holds only until a key goes in before it: the key at time 2 is put at 0
    // and ends up at 2.
    EXPECT_EQ(curve.AddKey(2.0f, 10.0f), 0u);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0u);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1u);
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    // At a segment's midpoint equal tangents cancel out, leaving the mean of its two values.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

TEST(ResponseCurve, InfiniteTangentSteps) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the left key's value up to the next key. Put through the
    // Hermite sum it would give infinity at 0.99.
    const ResponseCurve curve({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

}  // namespace
}  // namespace tf
