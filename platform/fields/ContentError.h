#pragma once

#include <string>
#include <vector>

namespace tf {

// One problem found in content: where it is and what is wrong. Empty parts do not apply (a
// missing file has no object). Line and column are 1-based and only set for malformed JSON.
struct ContentError {
    std::string file;        // relative to the content folder
    std::string objectPath;  // "Level/Body/Head"
    std::string component;   // the component's type name
    std::string field;       // "stateActions[2].target"
    std::string message;
    int line = 0;
    int column = 0;

    // "levels/a.json: object "Level/Body", component "Mover", field "speed": expected ..."
    std::string ToString() const;

    friend bool operator==(const ContentError&, const ContentError&) = default;
};

// Every error on its own line.
std::string Describe(const std::vector<ContentError>& errors);

}  // namespace tf
