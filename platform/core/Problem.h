#pragma once

#include <string>
#include <vector>

namespace tf {

// One thing that went wrong reading a file, parsing or building: where it is and what is wrong.
// Empty parts do not apply (a missing file has no object; a message that names its own file
// leaves `file` empty). Line and column are 1-based and only set for malformed text.
struct Problem {
    std::string file{};        // relative to the content folder
    std::string objectPath{};  // "Level/Body/Head"
    std::string component{};   // the component's type name
    std::string field{};       // "stateActions[2].target"
    std::string message{};
    int line = 0;
    int column = 0;

    // "levels/a.json: object "Level/Body", component "Mover", field "speed": expected ..."
    std::string ToString() const;

    friend bool operator==(const Problem&, const Problem&) = default;
};

// Every problem on its own line.
std::string Describe(const std::vector<Problem>& problems);

}  // namespace tf
