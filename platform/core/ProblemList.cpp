/*
 * Rejects a failure without problems, which Failed() would read as success.
 */
#include "platform/core/ProblemList.h"

#include <stdexcept>
#include <utility>

namespace tf {

ProblemList::ProblemList(std::vector<Problem> problems) : problems_(std::move(problems)) {
    // Tests the member because the parameter is already moved from.
    if (problems_.empty()) {
        throw std::logic_error("a failed result needs at least one problem");
    }
}

}  // namespace tf
