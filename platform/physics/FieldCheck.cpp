/*
 * Refuses field values that are out of range by throwing std::invalid_argument. Length judges a
 * single number, while both Point overloads pack their coordinates into an array for Coordinates
 * to judge, and either route words its message through Error. Nothing is stored or changed here,
 * so a setter that checks before it assigns keeps its old value when the check throws.
 */
#include "platform/physics/FieldCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsLimits.h"

namespace tf {

std::string FieldCheck::Error(const Component& component, std::string_view field,
                              std::string_view problem) {
    std::string message = component.Where();
    message += ": ";
    message += field;
    message += ' ';
    message += problem;
    return message;
}

void FieldCheck::Length(const Component& component, std::string_view field, float value,
                        bool positive) {
    // NaN fails either comparison, so `low` is false for it and the negated test below refuses it;
    // infinity gets past this line but fails the MaxSize bound.
    const bool low = positive ? value > 0.0f : value >= 0.0f;
    if (!(low && value <= PhysicsLimits::MaxSize)) {
        throw std::invalid_argument(Error(component, field,
                                          std::string("must be finite and ") +
                                              (positive ? "above 0" : "0 or more") + ", at most " +
                                              LogText::Number(PhysicsLimits::MaxSize) + ", got " +
                                              LogText::Number(value)));
    }
}

void FieldCheck::Point(const Component& component, std::string_view field, const Vec2& point,
                       float limit) {
    const std::array<float, 2> coordinates{point.x, point.y};
    Coordinates(component, field, coordinates, limit);
}

void FieldCheck::Point(const Component& component, std::string_view field, const Vec3& point,
                       float limit) {
    const std::array<float, 3> coordinates{point.x, point.y, point.z};
    Coordinates(component, field, coordinates, limit);
}

void FieldCheck::Coordinates(const Component& component, std::string_view field,
                             std::span<const float> coordinates, float limit) {
    // The limit itself passes. NaN compares false and infinity exceeds a finite limit, so neither
    // needs a test of its own.
    const auto inRange = [limit](float v) { return std::abs(v) <= limit; };
    if (std::all_of(coordinates.begin(), coordinates.end(), inRange)) {
        return;
    }
    std::string got;
    for (const float v : coordinates) {
        // An empty `got` marks the first coordinate: a and b add "(a" and then ", b", and the
        // closing bracket comes with the throw.
        got += (got.empty() ? "(" : ", ") + LogText::Number(v);
    }
    throw std::invalid_argument(
        Error(component, field,
              "must be finite and within +-" + LogText::Number(limit) + ", got " + got + ")"));
}

}  // namespace tf
