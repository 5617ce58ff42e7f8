#pragma once

#include <string>
#include <string_view>

#include "platform/content/ContentLimits.h"
#include "platform/content/ContentResult.h"
#include "platform/fields/ContentValue.h"

namespace tf {

// JSON text to and from content values. The JSON library stays behind this class.
class JsonText {
public:
    // Errors name `file`; malformed text gives the line and column, a repeated key or nesting
    // deeper than MaxDepth is an error too. Every reader of JSON text goes through here: the
    // depth is checked before the text is parsed, so no input can overflow the stack.
    static ContentResult<ContentValue> Parse(std::string_view text, const std::string& file);
    // Indented by two spaces, members in their order; numbers that are not finite become null.
    static std::string Write(const ContentValue& value);
    // On one line with no spaces and no line break at the end (records, command output).
    static std::string WriteCompact(const ContentValue& value);

    static constexpr int MaxDepth = ContentLimits::JsonDepth;
};

}  // namespace tf
