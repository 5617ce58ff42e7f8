#pragma once

#include <string>

namespace tf {

// What the tuning panel makes of a marked field. Plain is the base mark: the panel skips it.
enum class TuningKind { Plain, Float, Int, SliderFloat, Bool, Vector3 };

// A field's tuning mark: its kind, the row label (empty: the field's own name) and, for
// sliders, the slider's range.
class TuningMark {
public:
    static TuningMark Plain(std::string name = {}) { return {TuningKind::Plain, std::move(name)}; }
    static TuningMark Float(std::string name = {}) { return {TuningKind::Float, std::move(name)}; }
    static TuningMark Int(std::string name = {}) { return {TuningKind::Int, std::move(name)}; }
    static TuningMark Bool(std::string name = {}) { return {TuningKind::Bool, std::move(name)}; }
    static TuningMark Vector3(std::string name = {}) {
        return {TuningKind::Vector3, std::move(name)};
    }
    static TuningMark SliderFloat(std::string name = {}, float min = 0.0f, float max = 1.0f) {
        return {TuningKind::SliderFloat, std::move(name), min, max};
    }

    TuningKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    float Min() const { return min_; }
    float Max() const { return max_; }

private:
    TuningMark(TuningKind kind, std::string name, float min = 0.0f, float max = 1.0f)
        : kind_(kind), name_(std::move(name)), min_(min), max_(max) {}

    TuningKind kind_;
    std::string name_;
    float min_;
    float max_;
};

}  // namespace tf
