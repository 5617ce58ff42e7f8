/*
 * Plans a scripted drag from the character to the closest active goal, as replay events in world
 * coordinates. Plan finds the level through the GameplayManager, takes both positions from the
 * scene and spaces the drag points evenly in distance and time. It only reads the scene; the
 * caller gets the events to play.
 */
#include "app/DemoDigger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "flow/GameplayManager.h"
#include "flow/Goal.h"
#include "flow/MainCharacter.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace tf {
namespace {

Vec2 Where(const Component& component) {
    const Vec3 position = component.GetTransform().Position();
    return Vec2(position.x, position.y);
}

std::optional<Vec2> NearestGoal(const Scene& scene, Vec2 from) {
    std::optional<Vec2> nearest;
    // Starts above any real distance. The strict comparison below keeps the first of two equally
    // near goals.
    float best = std::numeric_limits<float>::max();
    for (const Goal* goal : scene.FindComponentsOfType<Goal>()) {
        const Vec2 at = Where(*goal);
        const float distance = glm::length(at - from);
        if (goal->IsActiveAndEnabled() && distance < best) {
            best = distance;
            nearest = at;
        }
    }
    return nearest;
}

ReplayEvent WorldEvent(double t, ReplayEvent::Type type, Vec2 point) {
    return ReplayEvent::Pointer(t, type, ReplayEvent::Space::World, point);
}

}  // namespace

std::vector<ReplayEvent> DemoDigger::Plan(const Scene& scene, double time) {
    const GameplayManager* manager = GameplayManager::Instance(scene.GetEngine());
    if (manager == nullptr || !manager->CurrentLevel().Present()) {
        return {};
    }
    const MainCharacter* character =
        manager->CurrentLevel()->FindComponentInDescendants<MainCharacter>();
    if (character == nullptr) {
        return {};
    }
    const Vec2 start = Where(*character);
    const std::optional<Vec2> goal = NearestGoal(scene, start);
    if (!goal) {
        return {};
    }
    // Rounding up keeps steps within StepLength: a distance of 1.0 gives ceil(3.33) = 4 steps of
    // 0.25. The minimum of 1 still yields a drag when start and goal coincide.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(glm::length(*goal - start) / StepLength)));
    std::vector<ReplayEvent> events{WorldEvent(time, ReplayEvent::Type::Down, start)};
    for (int i = 1; i <= steps; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(steps);
        events.push_back(WorldEvent(time + StepTime * i, ReplayEvent::Type::Drag,
                                    start + (*goal - start) * along));
    }
    // Released one StepTime after the last drag, which already reached the goal.
    events.push_back(WorldEvent(time + StepTime * (steps + 1), ReplayEvent::Type::Up, *goal));
    return events;
}

}  // namespace tf
