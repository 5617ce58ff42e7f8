/*
 * Makes arbitrary bytes fit on one readable log line and formats numbers for messages. One pass
 * copies printable ASCII and whole valid UTF-8 sequences, and escapes the rest byte by byte.
 */
#include "platform/core/LogText.h"

#include <cstdio>

namespace tf {
namespace {

// Length of the well-formed UTF-8 sequence of two bytes or more at `at`, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is never read past
    // it.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) {
            return 0;
        }
    }
    // U+0080..U+009F are control characters too.
    if (length == 2 && lead == 0xc2 && byte(at + 1) <= 0x9f) {
        return 0;
    }
    return length;
}

// The unsigned type keeps the output to two hex digits: 0xff gives \xff.
void AddByte(std::string& out, unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
}

}  // namespace

std::string LogText::Escaped(std::string_view text, std::size_t limit) {
    // The limit counts bytes and may split a character; the leftover bytes then fail the sequence
    // check and are escaped, as when c3 a9 is cut to \xc3.
    const std::string_view shown = text.substr(0, limit);
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else if (const std::size_t length = c >= 0x80 ? SequenceLength(shown, i) : 0) {
            out.append(shown.substr(i, length));
            // The loop's own step covers the last byte, so a three-byte character adds 2 here.
            i += length - 1;
        } else {
            AddByte(out, c);
        }
    }
    if (text.size() > shown.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes in all)";
    }
    return out;
}

std::string LogText::Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace tf
