#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

// Text from outside (stored progress, content strings) as a log line or message may show it:
// such text can hold any bytes, and a message must stay one readable line of UTF-8.
class LogText {
public:
    LogText() = delete;

    // Printable ASCII and well-formed UTF-8 are kept as they are, so JSON text reads as it
    // was stored; \n, \r and \t are written so; other control characters and bytes that are
    // not UTF-8 become \xNN. Text longer than `limit` bytes is cut there and says how long it
    // was.
    static std::string Escaped(std::string_view text, std::size_t limit = DefaultLimit);
    // A number as messages show it: 1e+20, 0.5, nan.
    static std::string Number(double value);

    static constexpr std::size_t DefaultLimit = 200;
};

}  // namespace tf
