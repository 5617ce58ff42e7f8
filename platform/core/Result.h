#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Problem.h"

namespace tf {

// The one way reading a file, parsing or building fails: a value, or the problems that kept it
// from being made. A failure always holds at least one problem. Bad content and bad stored data
// come back as one of these; only broken invariants throw.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(std::vector<Problem> problems) : problems_(std::move(problems)) {
        if (problems_.empty()) {
            throw std::logic_error("a failed result needs at least one problem");
        }
    }
    Result(Problem problem) : Result(std::vector<Problem>{std::move(problem)}) {}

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

    const std::vector<Problem>& Errors() const { return problems_; }
    // Every problem on its own line; empty when it worked.
    std::string Message() const { return Describe(problems_); }

private:
    void Check() const {
        if (!value_) {
            throw std::runtime_error("content failed to load:\n" + Describe(problems_));
        }
    }

    std::optional<T> value_;
    std::vector<Problem> problems_;
};

// For operations that make nothing but may fail: default-made, it worked.
template <>
class Result<void> {
public:
    Result() = default;
    Result(std::vector<Problem> problems) : problems_(std::move(problems)) {
        if (problems_.empty()) {
            throw std::logic_error("a failed result needs at least one problem");
        }
    }
    Result(Problem problem) : Result(std::vector<Problem>{std::move(problem)}) {}

    bool Ok() const { return problems_.empty(); }
    explicit operator bool() const { return Ok(); }

    const std::vector<Problem>& Errors() const { return problems_; }
    std::string Message() const { return Describe(problems_); }

private:
    std::vector<Problem> problems_;
};

}  // namespace tf
