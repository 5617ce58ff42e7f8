#pragma once

#include <array>
#include <tuple>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tf {

// A contact that began during a step, kept for delivery after it. `World` names the world's
// collider, body, point and collision types (see ContactDelivery); a contact holds as many
// points as the world's collision shows.
template <class World>
struct PendingContact {
    static constexpr int MaxPoints =
        static_cast<int>(std::tuple_size_v<decltype(World::Collision::contacts)>);

    std::array<Ref<typename World::Collider>, 2> colliders;
    std::array<Ref<typename World::Body>, 2> bodies;
    // Each side's party: its body's object, or its collider's when it has no body.
    std::array<Ref<SceneObject>, 2> parties;
    // Normals point from side 0 to side 1.
    std::array<typename World::Point, MaxPoints> points{};
    int pointCount = 0;
    bool trigger = false;
};

}  // namespace tf
