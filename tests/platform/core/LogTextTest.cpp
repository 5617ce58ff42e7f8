#include "platform/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace tf {
namespace {

TEST(LogTextTest, KeepsReadableTextAndEscapesEverythingElse) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    const Case cases[] = {
        {R"({"currentLevel":3, "name": "a\tb"})", R"({"currentLevel":3, "name": "a\tb"})"},
        {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
        {std::string("nul\0bell\x07"
                     "del\x7f",
                     13),
         "nul\\x00bell\\x07del\\x7f"},
        {"ünï ✓ 😀", "ünï ✓ 😀"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                             // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"\xc2\x85", "\\xc2\\x85"},                    // a C1 control character
        {"\x1b[31mred", "\\x1b[31mred"},               // a terminal escape
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogText::Escaped(c.stored), c.shown) << c.shown;
    }
}

TEST(LogTextTest, LongTextIsCutAndSaysHowLongItWas) {
    const std::string stored(1000, 'a');
    EXPECT_EQ(LogText::Escaped(stored, 4), "aaaa... (1000 bytes in all)");
    EXPECT_EQ(LogText::Escaped(stored).size(),
              LogText::DefaultLimit + std::string("... (1000 bytes in all)").size());
    EXPECT_EQ(LogText::Escaped("abcd", 4), "abcd");
    // A cut through a character leaves its first bytes escaped, never a broken sequence.
    EXPECT_EQ(LogText::Escaped("a✓", 2), "a\\xe2... (4 bytes in all)");
}

}  // namespace
}  // namespace tf
