#pragma once

#include <stdexcept>

namespace tf {

// Stored text that does not read as the value it should hold (a 3-vector entry that is not
// "x|y|z").
class TuningFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tf
