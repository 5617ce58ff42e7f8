/*
 * Checks that a gradient evaluates colour keys and alpha keys as two separate lists, each taken in
 * order of time and held at its end keys outside their range, both when blending and in fixed
 * mode.
 */
#include "platform/anim/ColourGradient.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

void ExpectColour(const Colour& actual, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, a);
}

TEST(ColourGradient, NoKeysIsOpaqueWhite) {
    ExpectColour(ColourGradient().Evaluate(0.3f), 1.0f, 1.0f, 1.0f, 1.0f);
    // An alpha key is written as alpha, then time: 0.5 at time 0 holds everywhere, and the colour
    // stays white without colour keys.
    const ColourGradient alphaOnly({}, {{0.5f, 0.0f}});
    ExpectColour(alphaOnly.Evaluate(0.3f), 1.0f, 1.0f, 1.0f, 0.5f);
}

TEST(ColourGradient, BlendsColourAndAlphaKeysSeparately) {
    // Given out of order; the colour keys' own alpha (0.3) plays no part.
    const ColourGradient gradient(
        {{{1.0f, 0.5f, 0.0f, 0.3f}, 1.0f}, {{0.0f, 0.0f, 0.0f, 0.3f}, 0.0f}},
        {{0.0f, 0.5f}, {1.0f, 0.0f}});
    EXPECT_EQ(gradient.ColourKeys().front().time, 0.0f);
    // Alpha is halfway from 1 at time 0 to 0 at time 0.5, while the colour is a quarter along its
    // own span of 1.
    ExpectColour(gradient.Evaluate(0.25f), 0.25f, 0.125f, 0.0f, 0.5f);
    ExpectColour(gradient.Evaluate(0.75f), 0.75f, 0.375f, 0.0f, 0.0f);
    ExpectColour(gradient.Evaluate(1.0f), 1.0f, 0.5f, 0.0f, 0.0f);
    ExpectColour(gradient.Evaluate(-1.0f), 0.0f, 0.0f, 0.0f, 1.0f);
    ExpectColour(gradient.Evaluate(2.0f), 1.0f, 0.5f, 0.0f, 0.0f);
}

TEST(ColourGradient, FixedModeTakesTheKeyAtOrAfterTheTime) {
    const ColourGradient gradient(
        {{{1.0f, 0.0f, 0.0f}, 0.2f}, {{0.0f, 1.0f, 0.0f}, 0.6f}, {{0.0f, 0.0f, 1.0f}, 1.0f}},
        {{1.0f, 0.5f}, {0.25f, 1.0f}}, GradientMode::Fixed);
    ExpectColour(gradient.Evaluate(0.0f), 1.0f, 0.0f, 0.0f, 1.0f);
    ExpectColour(gradient.Evaluate(0.2f), 1.0f, 0.0f, 0.0f, 1.0f);
    ExpectColour(gradient.Evaluate(0.3f), 0.0f, 1.0f, 0.0f, 1.0f);
    // Exactly on the green key, which still counts, while alpha is past its key at 0.5 and takes
    // the one at 1.
    ExpectColour(gradient.Evaluate(0.6f), 0.0f, 1.0f, 0.0f, 0.25f);
    ExpectColour(gradient.Evaluate(0.61f), 0.0f, 0.0f, 1.0f, 0.25f);
    ExpectColour(gradient.Evaluate(1.5f), 0.0f, 0.0f, 1.0f, 0.25f);

    ColourGradient blended = gradient;
    blended.SetMode(GradientMode::Blend);
    // Midway from red at 0.2 to green at 0.6, and before the first alpha key, so alpha stays 1.
    ExpectColour(blended.Evaluate(0.4f), 0.5f, 0.5f, 0.0f, 1.0f);
}

}  // namespace
}  // namespace tf
