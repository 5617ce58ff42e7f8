#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/fields/ContentError.h"

namespace tf {

// A value or the content errors that kept it from being made. Loading never throws for bad
// content; it hands back one of these.
template <class T>
class ContentResult {
public:
    ContentResult(T value) : value_(std::move(value)) {}
    ContentResult(std::vector<ContentError> errors) : errors_(std::move(errors)) {
        if (errors_.empty()) {
            throw std::logic_error("a failed content result needs at least one error");
        }
    }
    ContentResult(ContentError error)
        : ContentResult(std::vector<ContentError>{std::move(error)}) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value; asking a failed result for it throws with the errors as text.
    T& Value() {
        Check();
        return *value_;
    }
    const T& Value() const {
        Check();
        return *value_;
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    void Check() const {
        if (!value_) {
            throw std::runtime_error("content failed to load:\n" + Describe(errors_));
        }
    }

    std::optional<T> value_;
    std::vector<ContentError> errors_;
};

}  // namespace tf
