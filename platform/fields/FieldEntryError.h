#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tf {

// A property setter's refusal of one entry of a list: the content error then names the entry
// ("pieces[2]"), as an entry that fails to read is named.
class FieldEntryError : public std::invalid_argument {
public:
    FieldEntryError(std::size_t index, const std::string& message)
        : std::invalid_argument(message), index_(index) {}

    std::size_t Index() const { return index_; }

private:
    std::size_t index_;
};

}  // namespace tf
