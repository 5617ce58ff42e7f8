#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DigOp.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace tf {

class ContentValue;

// What `tunnelfall dig` is asked to do: the ground to make and the steps to run on it.
//   {"ground": {"size": [w, h], "resolution": 1024, "position": [x, y]}, "ops": [...]}
struct DigRequest {
    // The most sides a circle may have, and the most points of a polygon or a drag: far above
    // any real cut, and low enough that no request can exhaust memory through them.
    static constexpr int MaxSides = 1024;
    static constexpr std::size_t MaxPoints = 65535;

    // Unset: the ground's own default.
    std::optional<Vec2> size;
    std::optional<int> resolution;
    Vec2 position{0.0f};
    std::vector<DigOp> ops;

    // The request in the JSON text, or the problem saying what is wrong and where
    // ("input.json: ops[2].circle.radius: expected a number").
    static Result<DigRequest> Parse(std::string_view text, const std::string& source);
};

}  // namespace tf
