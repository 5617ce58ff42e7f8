/*
 * Compares FloatText's writing of floats and doubles with std::to_chars, and its parsing with the
 * values that went in. Hand-picked edge values come first, then thousands of random bit patterns
 * that are written, read back and compared exactly. The last test fixes which texts Parse accepts,
 * with an empty optional for the ones it refuses.
 */
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace tf {
namespace {

// What the C++ library writes where it can: the game's text must be the same, so content and
// stored data written by one build read the same in another.
template <typename T>
std::string LibraryText(T value) {
    // The shortest text of a double needs at most 24 characters, so 64 can't overflow. to_chars
    // writes no terminating zero, hence the string is made from the end pointer.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

TEST(FloatTextTest, WritesTheShortestTextLikeTheLibrary) {
    // Covers signed zero, the smallest and largest magnitudes, and the switch between plain and
    // exponent form. The library takes the shorter form and prefers the plain one on a tie: 1.2e6
    // gives "1200000", as long as "1.2e+06", while 1e-4 gives "1e-04", one character shorter than
    // "0.0001".
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              0.1,
                              -2.5,
                              1e-5,
                              1e-4,
                              123456.0,
                              1e21,
                              1e22,
                              1.2e6,
                              5e-324,
                              1e308,
                              0.3,
                              1.0 / 3.0,
                              2.0 / 3.0,
                              9007199254740993.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min()};
    for (const double value : doubles) {
        EXPECT_EQ(FloatText::Shortest(value), LibraryText(value)) << LibraryText(value);
    }
    // Floats need their own run, because the shortest text depends on the type: 0.1f is "0.1" as a
    // float but "0.10000000149011612" once widened to double.
    const float floats[] = {0.1f, 0.2f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 1e-45f, -7.5f};
    for (const float value : floats) {
        EXPECT_EQ(FloatText::Shortest(value), LibraryText(value)) << LibraryText(value);
    }
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FloatText::Shortest(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(FloatText::Shortest(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// Any bit pattern, written and read back, is the same number.
TEST(FloatTextTest, EveryValueReadsBackExactly) {
    // A fixed seed, so each run tries the same values and a failure can be repeated.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double wide = 0.0;
        std::memcpy(&wide, &bits, sizeof wide);
        // Takes bits 17 to 48 of the same draw; the cast drops everything above.
        const auto narrowBits = static_cast<std::uint32_t>(bits >> 17);
        float narrow = 0.0f;
        std::memcpy(&narrow, &narrowBits, sizeof narrow);
        // Infinities and NaNs are left out, since a NaN doesn't even equal itself. About one float
        // pattern in 256 is skipped this way.
        if (std::isfinite(wide)) {
            const std::string text = FloatText::Shortest(wide);
            ASSERT_EQ(FloatText::Parse(text), wide) << text;
            ASSERT_EQ(text, LibraryText(wide));
        }
        if (std::isfinite(narrow)) {
            const std::string text = FloatText::Shortest(narrow);
            // Parse gives a double, so the result has to be narrowed before it can match the
            // float.
            ASSERT_EQ(static_cast<float>(*FloatText::Parse(text)), narrow) << text;
            ASSERT_EQ(text, LibraryText(narrow));
            // ShortestDouble must give the double that the float's shortest text stands for, not
            // the float widened. The check after the loop shows it: 0.1f becomes 0.1 and not
            // 0.10000000149011612.
            ASSERT_EQ(FloatText::ShortestDouble(narrow), *FloatText::Parse(text)) << text;
        }
    }
    EXPECT_EQ(FloatText::ShortestDouble(0.1f), 0.1);
}

// The tuning panel shows seven digits; this must be what the library writes with that precision.
TEST(FloatTextTest, WritesSignificantDigitsLikeTheLibrary) {
    // 1234567 just fits into seven digits and stays plain; 12345678 doesn't and becomes
    // "1.234568e+07".
    const float values[] = {0.1f, 1234567.0f, 12345678.0f, 1e-7f, 3.14159265f, -2.5e20f, 0.0f};
    for (const float value : values) {
        char text[64];
        const auto written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
        // Widening a float to double is exact, so both sides round the same number.
        EXPECT_EQ(FloatText::General(static_cast<double>(value), 7),
                  std::string(text, written.ptr));
    }
}

TEST(FloatTextTest, ParsesOnlyAWholeNumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Parse takes the whole text or nothing: spaces, a leading plus, hexadecimal, a decimal comma
    // and trailing letters are all refused. "1e400" is beyond the largest double, about 1.8e308,
    // and is refused too instead of becoming infinity.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"2E-2", 0.02},
        {"0", 0.0},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"-0x1p3", std::nullopt},
        {"1.5s", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::Parse(c.text), c.value) << '"' << c.text << '"';
    }
    // Infinity is accepted when it is spelled out. NaN needs isnan, as comparing it with itself
    // would fail.
    EXPECT_TRUE(std::isinf(*FloatText::Parse("inf")));
    EXPECT_TRUE(std::isinf(*FloatText::Parse("-infinity")));
    EXPECT_TRUE(std::isnan(*FloatText::Parse("nan")));
    // The length of 3 keeps the zero byte inside the string; a parser that stopped there would
    // read 1. The literal is split because "\02" would be read as one octal escape.
    EXPECT_EQ(FloatText::Parse(std::string("1\0"
                                           "2",
                                           3)),
              std::nullopt);
}

}  // namespace
}  // namespace tf
