#pragma once

#include "objects/WorldPositionUIFollower.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/PixelRect.h"

namespace tf {

class Arrow;
class FieldTable;
class Goal;

// An arrow on the edge of the screen that points at the level's goal while the goal is out of
// view, and hides while it is in view. The goal is looked up again after every level load (the
// gameplay manager's levelLoaded event calls FindGoal).
class GoalMarker final : public WorldPositionUIFollower {
public:
    static const FieldTable& Fields();

    // The arrow that is shown, turned and hidden; the one on this object when not set.
    Ref<Arrow> arrow;

    // Takes the first goal of the gameplay manager's current level; none when there is none.
    void FindGoal();
    const Ref<Goal>& Target() const { return goal_; }
    // Whether the arrow shows at the moment.
    bool Showing() const;

    void Awake() override;
    // After the camera has followed the character.
    void LateUpdate() override;

private:
    void Hide();
    // Turns the arrow towards the goal (its world point and its projection on the screen).
    void PointAt(Vec3 goal, Vec3 screen, const PixelRect& rect);

    Ref<Goal> goal_;
};

}  // namespace tf
