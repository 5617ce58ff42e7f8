#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tf {

class AgentController;
class Goal;
class FieldTable;
class Transform;

// An enemy that burrows after the character through the tunnels the player digs: a 3D body
// walking the ground's navigation mesh under an AgentController, whose target is the character
// while a 3D ray to it meets no ground (no static 3D collider), and its home (where it started)
// otherwise. The game's rules see it through its 2D stand-in, a kinematic 2D body carrying Enemy
// that follows it in the picture plane: touching the character loses, liquid dissolves it, as for
// any enemy. The stand-in's Enemy is switched off, so it never walks on its own.
class Burrower final : public Behaviour {
public:
    static const FieldTable& Fields();

    // Whom it chases; the level's MainCharacter when absent.
    Ref<Transform> character;
    // The 2D stand-in, moved to the body's place in the picture plane every physics step.
    Ref<Transform> standIn;
    // The steering; the one on this object when absent.
    Ref<AgentController> controller;
    // Layers whose static colliders hide the character (every layer but 2 by default).
    std::int32_t sightMask = -5;

    // Where it goes when it cannot see the character: where its body started.
    Vec3 Home() const { return home_; }
    // Whether the last look found the character in sight.
    bool SeesCharacter() const { return seesCharacter_; }
    // Where it heads now: the character when in sight, home otherwise.
    Vec3 ChooseTarget();

    void Start() override;
    void FixedUpdate() override;

private:
    // A kinematic stand-in makes no contact with the static goal, so it looks for goals it
    // touches itself and tells each one once, when the touch begins.
    void TouchGoals();
    bool InSight(const Vec3& from, const Vec3& to) const;
    void FindCharacter();

    Vec3 home_{0.0f};
    std::vector<Ref<Goal>> touching_;
    std::vector<Ref<Goal>> touchingNow_;
    bool seesCharacter_ = false;
};

}  // namespace tf
