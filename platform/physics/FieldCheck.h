#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace tf {

class Component;

// The checks a collider's setters make on the values content gives them, in either physics
// world. A refused value throws std::invalid_argument with the field's error, which content
// loading turns into a located error.
class FieldCheck {
public:
    FieldCheck() = delete;

    // The error for a bad field value, naming the component's type, its object and the field.
    static std::string Error(const Component& component, std::string_view field,
                             std::string_view problem);
    // Throws unless the length is finite and within 0..PhysicsLimits::MaxSize (or above 0 when
    // `positive`).
    static void Length(const Component& component, std::string_view field, float value,
                       bool positive = false);
    // Throw unless every coordinate is finite and within +-limit.
    static void Point(const Component& component, std::string_view field, const Vec2& point,
                      float limit);
    static void Point(const Component& component, std::string_view field, const Vec3& point,
                      float limit);

private:
    static void Coordinates(const Component& component, std::string_view field,
                            std::span<const float> coordinates, float limit);
};

}  // namespace tf
