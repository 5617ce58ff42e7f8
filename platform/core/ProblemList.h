#pragma once

#include <string>
#include <vector>

#include "platform/core/Problem.h"

namespace tf {

// What a failed Result holds: its problems, at least one. Empty while the result worked.
class ProblemList {
public:
    const std::vector<Problem>& Errors() const { return problems_; }
    // Every problem on its own line; empty when it worked.
    std::string Message() const { return Describe(problems_); }

protected:
    ProblemList() = default;
    // A failure made without a problem could not say what went wrong: a programming error.
    explicit ProblemList(std::vector<Problem> problems);

    bool Failed() const { return !problems_.empty(); }

private:
    std::vector<Problem> problems_;
};

}  // namespace tf
