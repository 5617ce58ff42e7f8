/*
 * Checks and measures UTF-8 by byte patterns, without decoding code points. Clean is the strict
 * entry: it validates each sequence through SequenceAt and drops what fails. The counting, cutting
 * and boundary functions only tell continuation bytes from the rest, so they give true characters
 * just for well-formed text, such as Clean returns.
 */
#include "platform/ui/Utf8Text.h"

namespace tf {
namespace {

// Plain char may be signed, and then bytes from 0x80 up would be negative and fail the range
// checks.
unsigned char ByteAt(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The length a lead byte announces, or 0 for a byte that cannot start a sequence.
std::size_t AnnouncedLength(unsigned char lead) {
    if (lead < 0x80u) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2u && lead <= 0xDFu) {
        return 2;
    }
    if (lead >= 0xE0u && lead <= 0xEFu) {
        return 3;
    }
    if (lead >= 0xF0u && lead <= 0xF4u) {
        return 4;
    }
    return 0;
}

// Rules out overlong forms, surrogates and code points above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    // For example, 0xE0 0x9F would encode a value below U+0800, which fits in two bytes, and 0xED
    // 0xA0 would begin the surrogates at U+D800.
    switch (lead) {
        case 0xE0u:
            return second >= 0xA0u;
        case 0xEDu:
            return second <= 0x9Fu;
        case 0xF0u:
            return second >= 0x90u;
        case 0xF4u:
            return second <= 0x8Fu;
        default:
            return true;
    }
}

}  // namespace

std::size_t Utf8Text::SequenceAt(std::string_view text, std::size_t at) {
    const unsigned char lead = ByteAt(text, at);
    const std::size_t length = AnnouncedLength(lead);
    // A sequence cut off by the end of the text is malformed; this check also keeps the reads
    // below in range.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(ByteAt(text, at + i))) {
            return 0;
        }
    }
    if (length > 1 && !SecondByteFits(lead, ByteAt(text, at + 1))) {
        return 0;
    }
    return length;
}

bool Utf8Text::IsControl(std::string_view sequence) {
    if (sequence.size() == 1) {
        const unsigned char byte = ByteAt(sequence, 0);
        return byte < 0x20u || byte == 0x7Fu;
    }
    // U+0080..U+009F, the second block of control characters.
    return sequence.size() == 2 && ByteAt(sequence, 0) == 0xC2u && ByteAt(sequence, 1) < 0xA0u;
}

std::string Utf8Text::Clean(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = SequenceAt(text, at);
        if (length == 0) {
            // Skips just one byte, so a good character after a broken lead survives: 0xE2 followed
            // by "A" loses 0xE2 and keeps "A".
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        if (!IsControl(sequence)) {
            clean += sequence;
        }
        at += length;
    }
    return clean;
}

std::size_t Utf8Text::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!IsContinuation(ByteAt(text, at))) {
            ++count;
        }
    }
    return count;
}

std::string_view Utf8Text::Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Cuts where character number count, from 0, begins. With count 1 and a two-byte character
        // before "a", byte 0 raises seen to 1, byte 1 is skipped, and byte 2 matches, giving a
        // prefix of 2 bytes.
        if (!IsContinuation(ByteAt(text, at)) && seen++ == count) {
            return text.substr(0, at);
        }
    }
    return text;
}

void Utf8Text::RemoveLast(std::string& text) {
    while (!text.empty() && IsContinuation(ByteAt(text, text.size() - 1))) {
        text.pop_back();
    }
    // What is left at the end is the lead byte or a single-byte character.
    if (!text.empty()) {
        text.pop_back();
    }
}

std::size_t Utf8Text::NextBoundary(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && IsContinuation(ByteAt(text, at))) {
        ++at;
    }
    return at;
}

bool Utf8Text::IsBoundary(std::string_view text, std::size_t at) {
    return at <= text.size() && (at == text.size() || !IsContinuation(ByteAt(text, at)));
}

std::size_t Utf8Text::PreviousBoundary(std::string_view text, std::size_t at) {
    at = at > text.size() ? text.size() : at;
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && IsContinuation(ByteAt(text, at))) {
        --at;
    }
    return at;
}

}  // namespace tf
