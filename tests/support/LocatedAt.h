#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "platform/core/Problem.h"

namespace tf {

// Failed matches print the problem as authors read it, not its bytes.
inline void PrintTo(const Problem& problem, std::ostream* out) {
    *out << problem.ToString();
}

}  // namespace tf

namespace tf::testing {

// Matches a problem that points at `file`, the object `objectPath` and `field`: where an author
// has to look. Add the message with `HasMessage` where the test is about its words.
inline auto LocatedAt(std::string file, std::string objectPath, std::string field) {
    return ::testing::AllOf(
        ::testing::Field("file", &Problem::file, std::move(file)),
        ::testing::Field("objectPath", &Problem::objectPath, std::move(objectPath)),
        ::testing::Field("field", &Problem::field, std::move(field)));
}

inline auto HasMessage(std::string message) {
    return ::testing::Field("message", &Problem::message, std::move(message));
}

}  // namespace tf::testing
