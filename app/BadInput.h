#pragma once

#include <stdexcept>

namespace tf {

// Input a run cannot start with (arguments, files, content); the message names the file and the
// field. The session turns it into a BadInput result, exit code 2.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tf
