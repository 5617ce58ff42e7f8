/*
 * Turns problems into message text, leaving out the parts that are empty.
 */
#include "platform/core/Problem.h"

namespace tf {
namespace {

void AddPart(std::string& text, const char* label, const std::string& part) {
    if (part.empty()) {
        return;
    }
    text += text.empty() ? "" : ", ";
    text += label;
    text += " \"" + part + "\"";
}

}  // namespace

std::string Problem::ToString() const {
    std::string where;
    AddPart(where, "object", objectPath);
    AddPart(where, "component", component);
    AddPart(where, "field", field);
    std::string text = file;
    if (line > 0) {
        text += ":" + std::to_string(line) + ":" + std::to_string(column);
    }
    if (!where.empty()) {
        text += (text.empty() ? "" : ": ") + where;
    }
    // With no file, position or named part, the message stands alone without a leading ": ".
    return text + (text.empty() ? "" : ": ") + message;
}

std::string Describe(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems) {
        // The newline goes before every problem but the first, so none trails.
        text += (text.empty() ? "" : "\n") + problem.ToString();
    }
    return text;
}

}  // namespace tf
