/*
 * Checks the text forms of tuned values: floats and ints as a person types and sees them, and
 * 3-vectors as the store keeps them. The float calls are handed a NumberCulture, so one table
 * holds the expected result with a point and with a comma side by side; the int and vector calls
 * take none. An empty optional in a table means the text has to be refused. The last two tests
 * change the process locale through CultureScope, one to see which culture is picked up, the other
 * to see that a vector's text ignores it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/NumberCulture.h"
#include "tests/support/CultureScope.h"
#include "tuning/TuningText.h"

namespace tf::testing {
namespace {

// The decimal separator comes first, the group separator second. Built by hand, so the tables need
// no installed locale.
NumberCulture Comma() {
    return NumberCulture(",", ".");
}

TEST(TuningTextTest, FloatsShowAtMostSevenSignificantDigitsInTheGeneralFormat) {
    struct Case {
        float value;
        std::string point;
        std::string comma;
    };
    // The culture changes the decimal separator and nothing else: no digits are grouped. 1234567
    // still fits in seven digits, while 12345678 rounds to 1.234568 and takes an exponent. Small
    // values switch to an exponent between 0.0001 and 0.00001.
    const std::vector<Case> cases = {
        {0.55f, "0.55", "0,55"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {-3.0f, "-3", "-3"},
        {2.5f, "2.5", "2,5"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
        {-0.0f, "0", "0"},  // a turned camera reads some of its angles back as -0
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TuningText::FormatFloat(test.value, NumberCulture::Invariant()), test.point);
        EXPECT_EQ(TuningText::FormatFloat(test.value, Comma()), test.comma);
    }
    EXPECT_EQ(TuningText::FormatInt(-42), "-42");
    // The smallest int has no positive counterpart in an int, so a formatter that negates first
    // would break here.
    EXPECT_EQ(TuningText::FormatInt(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(TuningTextTest, IntsAllowWhiteSpaceAndASignOnly) {
    // 2147483648 is one past the largest int and must be refused, not wrapped. Group separators
    // are refused too, unlike in floats.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"7", 7},      {" -4 ", -4}, {"+12", 12},        {"-2147483648", -2147483648},
        {"", {}},      {"-", {}},    {"2147483648", {}}, {"1.0", {}},
        {"1,000", {}}, {"4x", {}},   {"- 4", {}},        {"0x10", {}},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TuningText::ParseInt(text), value) << '"' << text << '"';
    }
}

TEST(TuningTextTest, FloatsReadWithTheCulturesSeparators) {
    struct Case {
        std::string text;
        std::optional<float> point;
        std::optional<float> comma;
    };
    // A group separator is dropped before the decimal separator and refused after it: with the
    // comma culture "1.5E-2" reads as 15E-2, which is 0.15, but "1,234.5" meets a point after its
    // comma and gives nothing.
    const std::vector<Case> cases = {
        {"1.2", 1.2f, 12.0f},  // a point groups digits where the comma is the decimal separator
        {"1,2", 12.0f, 1.2f},
        {" -0.5 ", -0.5f, -5.0f},
        {"1,234.5", 1234.5f, {}},
        {"1.234,5", {}, 1234.5f},
        {"2e3", 2000.0f, 2000.0f},
        {"1.5E-2", 0.015f, 0.15f},
        {".5", 0.5f, {}},
        {"3.", 3.0f, 3.0f},
        {"", {}, {}},
        {"-", {}, {}},
        {".", {}, {}},
        {"x", {}, {}},
        {"1e", {}, {}},
        {"1e999", {}, {}},  // past the float range: refused, never infinite
        {"Infinity", {}, {}},
        {",5", {}, 0.5f},
    };
    // The C locale groups nothing; a culture that groups with commas reads "1,234.5".
    const NumberCulture grouping(".", ",");
    for (const Case& test : cases) {
        EXPECT_EQ(TuningText::ParseFloat(test.text, grouping), test.point) << test.text;
        EXPECT_EQ(TuningText::ParseFloat(test.text, Comma()), test.comma) << test.text;
    }
    EXPECT_EQ(TuningText::ParseFloat("1,2", NumberCulture::Invariant()), std::nullopt);
}

TEST(TuningTextTest, TheCurrentCultureIsTheNumericLocaleOfTheEnvironment) {
    const NumberCulture german = NumberCulture::Named("de_DE.UTF-8");
    if (german.DecimalSeparator() != ",") {
        GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/setup.sh makes one)";
    }
    // The culture is returned by value, so it stays usable after the scope inside has ended.
    const auto under = [](const char* locale) {
        const CultureScope scope(locale);
        return NumberCulture::Current();
    };
    const NumberCulture current = under("de_DE.UTF-8");
    const NumberCulture plain = under("C");
    // A locale that does not exist has to fall back to the point rather than fail.
    const NumberCulture missing = under("xx_NOWHERE.UTF-8");

    EXPECT_EQ(current.DecimalSeparator(), ",");
    EXPECT_EQ(TuningText::ParseFloat("1,25", current), 1.25f);
    EXPECT_EQ(TuningText::FormatFloat(0.55f, current), "0,55");
    EXPECT_EQ(plain.DecimalSeparator(), ".");
    EXPECT_EQ(plain.GroupSeparator(), "");
    EXPECT_EQ(missing.DecimalSeparator(), ".");
}

// A 3-vector's stored text has one form under every locale; what it refuses is told through the
// panel's tests of stored entries.
TEST(TuningTextTest, AVectorsTextUsesBarsAndAPointUnderEveryLocale) {
    const CultureScope german("de_DE.UTF-8");
    EXPECT_EQ(TuningText::SerializeVector3(Vec3(1.0f, 2.5f, -3.0f)), "1|2.5|-3");
    EXPECT_EQ(TuningText::SerializeVector3(Vec3(1.0f / 3.0f, 12345678.0f, -0.0f)),
              "0.3333333|1.234568E+07|0");
    const ContentResult<Vec3> read = TuningText::DeserializeVector3("1|2.5|-3");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value(), Vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(TuningText::DeserializeVector3("1|2").Errors().front().message,
              "Vector3 parse error. Input string \"1|2\" does not contain 3 elements.");
}

}  // namespace
}  // namespace tf::testing
