/*
 * Turns a finished run into one line of JSON and a process exit code. Both read the same fields
 * but choose differently: Line goes by the kind, while ExitCode lets the kind decide only for bad
 * input and interruption and then looks at the error texts.
 */
#include "app/GameResult.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/content/JsonText.h"
#include "platform/fields/ContentValue.h"

namespace tf {

std::string GameResult::Line() const {
    if (kind != Kind::GameEnd && kind != Kind::Timeout) {
        return {};
    }
    // A vector of pairs keeps the members in the order they are added, which is the order printed.
    std::vector<std::pair<std::string, ContentValue>> members;
    members.emplace_back("event",
                         ContentValue::String(kind == Kind::GameEnd ? "game-end" : "timeout"));
    if (kind == Kind::GameEnd) {
        members.emplace_back("outcome", ContentValue::String(victory ? "win" : "lose"));
    }
    members.emplace_back("template", ContentValue::Integer(templateIndex));
    members.emplace_back("counter", ContentValue::Integer(counter));
    // Milliseconds are plenty for frames of 1/60 s.
    // Adding 0 turns a -0 from rounding into 0.
    members.emplace_back("time", ContentValue::Number(std::round(time * 1000.0) / 1000.0 + 0.0));
    if (kind == Kind::GameEnd && !reason.empty()) {
        members.emplace_back("reason", ContentValue::String(reason));
    }
    if (kind == Kind::GameEnd && !saveError.empty()) {
        members.emplace_back("saved", ContentValue::Bool(false));
    }
    std::string line = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        line += (i == 0 ? "\"" : ", \"") + members[i].first +
                "\": " + JsonText::WriteCompact(members[i].second);
    }
    return line + "}";
}

// The first match wins: signal 2 gives 130 even if the save failed, and a failed save gives 3 even
// if an output file failed too.
int GameResult::ExitCode() const {
    if (kind == Kind::BadInput) {
        return 2;
    }
    if (kind == Kind::Interrupted) {
        return 128 + signal;
    }
    if (!saveError.empty()) {
        return ProgressNotSaved;
    }
    return outputError.empty() ? 0 : 1;
}

}  // namespace tf
