#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fields/TuningMark.h"

namespace tf {

// The tuning marks of one field, in the order they were attached; the panel makes one row per
// mark. Built from nothing, one mark or a braced list:
//   Field("speed", &Walker::speed, {TuningMark::Float("Speed"), TuningMark::SliderFloat()})
class TuningMarks {
public:
    TuningMarks() = default;
    TuningMarks(TuningMark mark) : marks_{std::move(mark)} {}
    TuningMarks(std::optional<TuningMark> mark) {
        if (mark) {
            marks_.push_back(std::move(*mark));
        }
    }
    TuningMarks(std::initializer_list<TuningMark> marks) : marks_(marks) {}

    const std::vector<TuningMark>& All() const { return marks_; }
    bool Empty() const { return marks_.empty(); }

private:
    std::vector<TuningMark> marks_;
};

}  // namespace tf
