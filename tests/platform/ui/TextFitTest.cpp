#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/TextFit.h"
#include "platform/ui/Utf8Text.h"

namespace tf::testing {
namespace {

// Every character half as wide as the size is high.
float Even(std::string_view text, float size) {
    return static_cast<float>(Utf8Text::Length(text)) * size * 0.5f;
}

// As glyphs drawn at whole pixel sizes are: a size between two pixels draws at the nearer one,
// and every text has a pixel of edge on either side.
float Snapped(std::string_view text, float size) {
    return static_cast<float>(Utf8Text::Length(text)) * std::round(size) * 0.55f + 2.0f;
}

TEST(TextFitTest, ShrinksThenCutsWithAnEllipsis) {
    struct Case {
        const char* what;
        std::string text;
        float size;
        float least;
        float width;
        std::string fitted;
        float fittedSize;
    };
    const std::string ellipsis(TextFit::Ellipsis);
    const std::vector<Case> cases = {
        {"fits as it is", "Level 3 / 14", 44.0f, 28.0f, 380.0f, "Level 3 / 14", 44.0f},
        {"exactly as wide", "abcd", 40.0f, 20.0f, 80.0f, "abcd", 40.0f},
        {"fits smaller", "twenty characters!!!", 44.0f, 28.0f, 300.0f, "twenty characters!!!",
         30.0f},
        {"fits at the least size", "abcdefghij", 40.0f, 30.0f, 150.0f, "abcdefghij", 30.0f},
        // At 28, 14 a character: 20 of them and the ellipsis take 294 of the 300.
        {"cut", "my_first_cave_with_water.json", 44.0f, 28.0f, 300.0f,
         "my_first_cave_with_w" + ellipsis, 28.0f},
        {"no space before the ellipsis", "ab cdef", 20.0f, 20.0f, 40.0f, "ab" + ellipsis, 20.0f},
        {"whole characters only", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20.0f, 20.0f, 35.0f,
         "\xC3\xA9\xC3\xA9" + ellipsis, 20.0f},
        {"a least size above the size cuts at the size", "abcdefgh", 20.0f, 28.0f, 50.0f,
         "abcd" + ellipsis, 20.0f},
        {"only the ellipsis fits", "abcdef", 20.0f, 20.0f, 12.0f, ellipsis, 20.0f},
        {"nothing fits", "abcdef", 20.0f, 20.0f, 5.0f, "", 20.0f},
        {"empty", "", 20.0f, 10.0f, 0.0f, "", 20.0f},
    };
    for (const Case& test : cases) {
        const TextFit::Fitted fitted =
            TextFit::Fit(test.text, test.size, test.least, test.width, Even);
        EXPECT_EQ(fitted.text, test.fitted) << test.what;
        EXPECT_FLOAT_EQ(fitted.size, test.fittedSize) << test.what;
    }
}

// Whatever the widths do between sizes, the text drawn fits, at no less than the least size,
// and is cut only when it does not fit whole at that size.
TEST(TextFitTest, WhatItGivesFitsWithWidthsThatSnapToWholePixels) {
    const std::string name = "my_first_cave_with_water.json";
    for (float width = 40.0f; width <= 900.0f; width += 7.3f) {
        const TextFit::Fitted fitted = TextFit::Fit(name, 44.0f, 28.0f, width, Snapped);
        ASSERT_FALSE(fitted.text.empty()) << width;
        EXPECT_LE(Snapped(fitted.text, fitted.size), width) << width;
        EXPECT_GE(fitted.size, 28.0f) << width;
        EXPECT_LE(fitted.size, 44.0f) << width;
        const bool whole = Snapped(name, 28.0f) <= width;
        EXPECT_EQ(fitted.text == name, whole) << width;
    }
}

}  // namespace
}  // namespace tf::testing
