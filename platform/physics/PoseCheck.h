#pragma once

#include <cstring>
#include <optional>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PoseLog.h"

namespace tf {

class Component;

// Checks a body's or collider's pose and scale on their way into a physics world, in 2D (Vec2)
// or 3D (Vec3). Each problem is logged once, naming the component and its object, until it is
// gone.
class PoseCheck {
public:
    PoseCheck() = delete;

    // The position a world can take from a pose whose parts are all `finite`, or not: none for a
    // broken pose, which is an error (the world keeps the last good one). A position past the
    // world's range (moved there by a tween, say) is clamped into it, with a warning.
    template <class V>
    static std::optional<V> Position(const Component& component, bool finite, const V& position,
                                     PoseLog& logged);
    // A collider object's scale, each axis cut to the physics limit, with a warning.
    template <class V>
    static V Scale(const Component& component, const V& scale, bool& logged);
    // Bit for bit, so a broken (NaN) value compares equal to itself and is reported once.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

private:
    static bool Finite(const Component& component, bool finite, PoseLog& logged);
    static void SayPositionClamped(const Component& component);
    static void SayScaleClamped(const Component& component);
};

template <class V>
std::optional<V> PoseCheck::Position(const Component& component, bool finite, const V& position,
                                     PoseLog& logged) {
    if (!Finite(component, finite, logged)) {
        return std::nullopt;
    }
    constexpr float limit = PhysicsLimits::MaxPosition;
    const V clamped = glm::clamp(position, V(-limit), V(limit));
    const bool cut = clamped != position;
    if (cut && !logged.clamped) {
        SayPositionClamped(component);
    }
    logged.clamped = cut;
    return clamped;
}

template <class V>
V PoseCheck::Scale(const Component& component, const V& scale, bool& logged) {
    constexpr float limit = PhysicsLimits::MaxScale;
    const V clamped = glm::clamp(scale, V(-limit), V(limit));
    const bool cut = clamped != scale;
    if (cut && !logged) {
        SayScaleClamped(component);
    }
    logged = cut;
    return clamped;
}

}  // namespace tf
