/*
 * Checks a record that maps named JSON members onto plain C++ variables, both writing them out and
 * reading them back. The tests share one struct of an int, a float, a string and a bool, bound
 * afresh to a record for each call, so every value travels through the struct and none stays in a
 * record. The failure tests catch the error as a value, look at its position, member or text, then
 * compare the struct with a copy taken before, since a failed read must leave it as it was.
 */
#include "platform/store/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tf {
namespace {

using ::testing::HasSubstr;

// The defaulted comparison covers all four members with exact float equality. It treats -0 and 0
// as equal, so a test about the sign has to use signbit as well.
struct Settings {
    int level = 0;
    float volume = 0.0f;
    std::string name;
    bool music = false;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The record receives the addresses of the members, so the settings must outlive it. The order of
// these calls is the order in which the members are written.
JsonRecord Bind(Settings& settings) {
    JsonRecord record;
    record.Int("level", &settings.level)
        .Float("volume", &settings.volume)
        .String("name", &settings.name)
        .Bool("music", &settings.music);
    return record;
}

// The error that reading `text` into `settings` raises; fails the test when there is none.
RecordFormatError ReadError(Settings& settings, std::string_view text) {
    try {
        Bind(settings).Read(text);
    } catch (const RecordFormatError& error) {
        // Returned by value, so the caller can inspect the error after the handler has ended.
        return error;
    }
    ADD_FAILURE() << "no error reading " << text;
    // Reached only when the read succeeded. ADD_FAILURE does not leave the function, so an empty
    // error is returned for the caller to go on with.
    return RecordFormatError("", "");
}

TEST(JsonRecord, WritesCompactJsonInBindingOrder) {
    int currentLevel = 3;
    JsonRecord progress;
    progress.Int("currentLevel", &currentLevel);
    EXPECT_EQ(progress.Write(), R"({"currentLevel":3})");

    // The float must appear as 0.1, the shortest text that identifies it, and not as the longer
    // digits it has when widened to a double.
    Settings settings{-2, 0.1f, "say \"hi\"\n", true};
    EXPECT_EQ(Bind(settings).Write(),
              R"({"level":-2,"volume":0.1,"name":"say \"hi\"\n","music":true})");
    EXPECT_EQ(JsonRecord().Write(), "{}");
}

TEST(JsonRecord, RoundTripKeepsEveryValue) {
    // 2147483647 is the largest 32-bit int. The target differs from the source in all four
    // members, so one that is not read back breaks the comparison.
    Settings source{2147483647, 1.0e-7f, "ünï ✓ \\ \"q\"", true};
    Settings target{1, 2.0f, "other", false};
    Bind(target).Read(Bind(source).Write());
    EXPECT_EQ(target, source);
}

TEST(JsonRecord, ReadingOverwritesOnlyTheMembersPresent) {
    Settings settings{1, 2.5f, "keep", true};
    Bind(settings).Read(R"({ "level": 9, "unknown": [1, {"x": 2}], "music": false })");
    EXPECT_EQ(settings, (Settings{9, 2.5f, "keep", false}));
    Bind(settings).Read(R"({"volume":3})");  // an integer is a number too
    EXPECT_EQ(settings.volume, 3.0f);
    Bind(settings).Read("{}");
    EXPECT_EQ(settings, (Settings{9, 3.0f, "keep", false}));
}

TEST(JsonRecord, MalformedTextRaisesWithThePositionAndChangesNothing) {
    const Settings before{1, 2.5f, "keep", true};
    Settings settings = before;
    // Counting from zero, the braces, the quoted name, the colon, the 4 and the space fill bytes 0
    // to 10, which puts the stray x at 11.
    const RecordFormatError error = ReadError(settings, R"({"level":4 x})");
    EXPECT_EQ(error.Position(), 11u);
    EXPECT_THAT(error.what(), HasSubstr("malformed JSON at byte 11"));
    EXPECT_EQ(settings, before);

    // Two of these hold a valid level of 4 before the text breaks off or runs on, so storing
    // values while parsing would be noticed.
    for (const char* text : {"", "   ", R"({"level":4,"name":)", R"({"level":4} {})", "[1]", "7"}) {
        ReadError(settings, text);
        EXPECT_EQ(settings, before) << text;
    }
    EXPECT_THAT(ReadError(settings, "[1]").what(),
                HasSubstr("expected a JSON object, found array"));
}

TEST(JsonRecord, WrongMemberTypeRaisesNamingTheMemberAndChangesNothing) {
    const Settings before{1, 2.5f, "keep", true};
    Settings settings = before;
    const RecordFormatError error = ReadError(settings, R"({"level":4,"name":7})");
    EXPECT_EQ(error.Member(), "name");
    EXPECT_THAT(error.what(), HasSubstr("'name' should be a string, found number"));
    EXPECT_EQ(settings, before);  // level was valid, yet stays untouched

    EXPECT_EQ(ReadError(settings, R"({"level":2.5})").Member(), "level");
    // An int ends at 2147483647, so three billion does not fit on either side of zero. Likewise
    // 1e300 below is a fine double but far above the largest float, about 3.4e38.
    EXPECT_THAT(ReadError(settings, R"({"level":3000000000})").what(), HasSubstr("out of range"));
    EXPECT_THAT(ReadError(settings, R"({"level":-3000000000})").what(), HasSubstr("out of range"));
    EXPECT_THAT(ReadError(settings, R"({"volume":1e300})").what(), HasSubstr("out of range"));
    EXPECT_EQ(ReadError(settings, R"({"volume":"loud"})").Member(), "volume");
    EXPECT_EQ(ReadError(settings, R"({"music":1})").Member(), "music");
    EXPECT_EQ(ReadError(settings, R"({"name":null})").Member(), "name");
    EXPECT_EQ(settings, before);
}

TEST(JsonRecord, NumbersBeyondEveryRangeAreMalformedRecords) {
    const Settings before{1, 2.5f, "keep", true};
    Settings settings = before;
    // 1e999 is beyond even a double, and 18446744073709551616 is 2^64, one more than an unsigned
    // 64-bit integer can hold. Such numbers must still end in the record's own error type, the
    // only one ReadError catches.
    for (const char* text : {R"({"level":1e999})", R"({"volume":-1e999})",
                             R"({"level":18446744073709551616})", R"({"level":1e20})"}) {
        SCOPED_TRACE(text);
        ReadError(settings, text);
        EXPECT_EQ(settings, before);
    }
    // 2^64 - 1 still fits an unsigned 64-bit integer, but not the int, so the error must name the
    // member.
    EXPECT_EQ(ReadError(settings, R"({"level":18446744073709551615})").Member(), "level");
    // The largest float is about 3.40282347e38, and this value lies more than half a step above
    // it, so it cannot round back down.
    EXPECT_EQ(ReadError(settings, R"({"volume":3.4028236e38})").Member(), "volume");
    // A whole value written with a fraction is still no integer.
    EXPECT_EQ(ReadError(settings, R"({"level":3.0})").Member(), "level");
}

TEST(JsonRecord, DeepNestingIsAMalformedRecordAtItsPlace) {
    const int depth = 100000;
    const std::string text =
        R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"level":7})";
    Settings settings;
    // The brackets balance, so depth alone makes this text fail. The level after them must not be
    // stored either.
    const RecordFormatError error = ReadError(settings, text);
    EXPECT_THAT(error.what(), HasSubstr("nest more than"));
    // The first bracket past the limit: five bytes of {"x": and 127 brackets before it.
    EXPECT_EQ(error.Position(), 5u + 127u);
    EXPECT_EQ(settings.level, 0);
}

TEST(JsonRecord, TheParsersQuoteOfBadBytesIsEscaped) {
    Settings settings;
    const RecordFormatError error = ReadError(settings, "{\"level\":\x01\xff}");
    EXPECT_EQ(std::string(error.what()).find('\xff'), std::string::npos) << error.what();
}

TEST(JsonRecord, ValuesJsonCannotHoldRaiseOnWrite) {
    Settings settings;
    settings.volume = std::numeric_limits<float>::infinity();
    EXPECT_THROW(Bind(settings).Write(), RecordFormatError);
    // Back to a writable number, so that only the name, which is not valid UTF-8, can cause the
    // second error.
    settings.volume = 0.0f;
    settings.name = "\xff";
    EXPECT_THROW(Bind(settings).Write(), RecordFormatError);
}

}  // namespace
// The largest float is written as its shortest text, which as a double lies just past it.
TEST(JsonRecord, TheLargestFloatsReadBackAsWritten) {
    for (const float volume :
         {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
          std::numeric_limits<float>::denorm_min()}) {
        SCOPED_TRACE(volume);
        Settings settings;
        settings.volume = volume;
        const std::string text = Bind(settings).Write();
        Settings read;
        Bind(read).Read(text);
        EXPECT_EQ(read.volume, volume) << text;
    }
}

// A tiny negative number stored as a float is -0, which must come back with its sign.
TEST(JsonRecord, NegativeZeroKeepsItsSign) {
    Settings settings;
    // As a double this is not zero, but it is far below the smallest float, about 1.4e-45, and so
    // becomes -0 when narrowed.
    Bind(settings).Read(R"({"volume":-1e-50})");
    ASSERT_TRUE(std::signbit(settings.volume));
    const std::string text = Bind(settings).Write();
    Settings read;
    // A start value other than zero shows that the read really stored something.
    read.volume = 1.0f;
    Bind(read).Read(text);
    EXPECT_EQ(read.volume, 0.0f) << text;
    EXPECT_TRUE(std::signbit(read.volume)) << text;
}

}  // namespace tf
