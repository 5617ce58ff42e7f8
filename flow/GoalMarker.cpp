/*
 * Points a screen arrow at the level's goal whenever the goal lies outside the camera's view.
 * FindGoal picks the goal from the manager's current level and has to run again after each load;
 * LateUpdate then projects that goal every frame and either hides the arrow or places and turns
 * it.
 */
#include "flow/GoalMarker.h"

#include <cmath>

#include "flow/GameplayManager.h"
#include "flow/Goal.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/ui/Arrow.h"

namespace tf {
namespace {

// Depths this close to the camera's plane give no direction worth pointing along.
constexpr float Band = 0.001f;

// The right and top edges are excluded: a view from x 0 with width 800 holds 799.5 but not 800.
bool InView(Vec3 screen, const PixelRect& rect) {
    return screen.z > Band && rect.x <= screen.x && screen.x < rect.x + rect.width &&
           rect.y <= screen.y && screen.y < rect.y + rect.height;
}

}  // namespace

const FieldTable& GoalMarker::Fields() {
    static const FieldTable table = FieldTable::Extend<GoalMarker, WorldPositionUIFollower>(
        Field("arrow", &GoalMarker::arrow), Method("FindGoal", &GoalMarker::FindGoal));
    return table;
}

void GoalMarker::Awake() {
    WorldPositionUIFollower::Awake();
    if (!arrow.Present()) {
        arrow = Ref<Arrow>(Object().FindComponent<Arrow>());
    }
}

void GoalMarker::FindGoal() {
    // Reset first, so a missing manager or level leaves no goal and LateUpdate hides the arrow.
    goal_.Reset();
    const GameplayManager* manager = GameplayManager::Instance(GetEngine());
    if (manager != nullptr && manager->CurrentLevel().Present()) {
        goal_ = Ref<Goal>(manager->CurrentLevel()->FindComponentInDescendants<Goal>());
    }
}

bool GoalMarker::Showing() const {
    return arrow.Present() && arrow->IsActiveAndEnabled();
}

void GoalMarker::LateUpdate() {
    if (!goal_.Present() || !cam.Present()) {
        Hide();
        return;
    }
    const Vec3 goal = goal_->GetTransform().Position();
    const Vec3 screen = cam->WorldToScreenPoint(goal);
    const PixelRect rect = cam->Rect();
    if (InView(screen, rect)) {
        Hide();
        return;
    }
    UpdateWorldPosition(goal);
    if (arrow.Present()) {
        arrow->SetEnabled(true);
        PointAt(goal, screen, rect);
    }
}

void GoalMarker::PointAt(Vec3 goal, Vec3 screen, const PixelRect& rect) {
    // From the middle of the view towards the goal; behind the camera the view mirrors it.
    const Vec2 centre(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    Vec2 towards = Vec2(screen) - centre;
    if (screen.z < -Band) {
        // A goal behind the camera and to the right projects to the left, so the direction is
        // reversed.
        towards = -towards;
    } else if (screen.z <= Band) {
        // Projection divides by depth, which is close to zero here, so the direction comes from
        // the goal's position in the camera's own axes.
        const Vec3 local = cam->GetTransform().InverseTransformPoint(goal);
        towards = Vec2(local.x, local.y);
    }
    // A goal almost dead centre gives no usable direction; the arrow keeps its last angle.
    if (std::abs(towards.x) + std::abs(towards.y) > Band) {
        // Degrees counterclockwise from the right: a goal straight up gives 90.
        arrow->angle = std::atan2(towards.y, towards.x) * RadToDeg;
    }
}

void GoalMarker::Hide() {
    if (arrow.Present()) {
        arrow->SetEnabled(false);
    }
}

}  // namespace tf
