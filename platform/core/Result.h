#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Problem.h"
#include "platform/core/ProblemList.h"

namespace tf {

// The one way reading a file, parsing or building fails: a value, or the problems that kept it
// from being made. A failure always holds at least one problem. Bad content and bad stored data
// come back as one of these; only broken invariants throw.
template <class T>
class Result : public ProblemList {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(std::vector<Problem> problems) : ProblemList(std::move(problems)) {}
    Result(Problem problem) : ProblemList({std::move(problem)}) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // The value; asking a failed result for it is a programming error and throws with the
    // problems as text.
    T& Value() {
        Check();
        return *value_;
    }
    const T& Value() const {
        Check();
        return *value_;
    }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

private:
    void Check() const {
        if (!value_) {
            throw std::runtime_error("content failed to load:\n" + Message());
        }
    }

    std::optional<T> value_;
};

// For operations that make nothing but may fail: default-made, it worked.
template <>
class Result<void> : public ProblemList {
public:
    Result() = default;
    Result(std::vector<Problem> problems) : ProblemList(std::move(problems)) {}
    Result(Problem problem) : ProblemList({std::move(problem)}) {}

    bool Ok() const { return !Failed(); }
    explicit operator bool() const { return Ok(); }
};

}  // namespace tf
