#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

// Stored text as the log may show it: stored data can hold any bytes, and a log line must stay
// one readable line of UTF-8.
class StoredText {
public:
    StoredText() = delete;

    // Printable ASCII and well-formed UTF-8 are kept; a backslash and a double quote get a
    // backslash; \n, \r and \t are written so; other control characters and bytes that are
    // not UTF-8 become \xNN. Text longer than `limit` bytes is cut there and says how long it
    // was.
    static std::string Escaped(std::string_view text, std::size_t limit = DefaultLimit);

    static constexpr std::size_t DefaultLimit = 200;
};

}  // namespace tf
