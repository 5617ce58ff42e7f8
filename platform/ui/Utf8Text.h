#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

// The little UTF-8 handling a single-line text input needs. Typed text comes from the platform
// or from replays, so it is checked rather than trusted.
class Utf8Text {
public:
    // The text with malformed bytes and control characters (line breaks, tabs, delete) left out.
    static std::string Clean(std::string_view text);
    // Characters, not bytes; the text is assumed well formed.
    static std::size_t Length(std::string_view text);
    // The first `count` characters.
    static std::string_view Prefix(std::string_view text, std::size_t count);
    // Removes the last character, all of its bytes; nothing for an empty text.
    static void RemoveLast(std::string& text);
    // The byte offset of the character boundary after, or before, `at` (clamped to the text).
    static std::size_t NextBoundary(std::string_view text, std::size_t at);
    static std::size_t PreviousBoundary(std::string_view text, std::size_t at);
    // Whether `at` lies between two characters (or at either end).
    static bool IsBoundary(std::string_view text, std::size_t at);

private:
    // The byte length of the well-formed sequence starting at `at`, or 0.
    static std::size_t SequenceAt(std::string_view text, std::size_t at);
    static bool IsControl(std::string_view sequence);
};

}  // namespace tf
