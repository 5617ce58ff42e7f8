#include "flow/Burrower.h"

#include <algorithm>
#include <utility>

#include "flow/Enemy.h"
#include "flow/Goal.h"
#include "flow/MainCharacter.h"
#include "helpers/PhysicsUtils.h"
#include "objects/AgentController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/fields/FieldTable.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"

namespace tf {

const FieldTable& Burrower::Fields() {
    static const FieldTable table = FieldTable::Of<Burrower>(
        Field("character", &Burrower::character), Field("standIn", &Burrower::standIn),
        Field("controller", &Burrower::controller), Field("sightMask", &Burrower::sightMask));
    return table;
}

void Burrower::Start() {
    if (!controller.Present()) {
        controller = Ref<AgentController>(Object().FindComponent<AgentController>());
    }
    if (!character.Present()) {
        FindCharacter();
    }
    // Home is read from the body and the delegate is set on the controller, so neither can be done
    // without both.
    if (!controller.Present() || !controller->rb.Present()) {
        Log::Warning(Where() + " has no AgentController with a RigidBody3D, so it stays home");
        return;
    }
    home_ = controller->rb->Position();
    if (standIn.Present()) {
        if (Enemy* enemy = standIn->Object().FindComponent<Enemy>()) {
            enemy->SetEnabled(false);
        }
    }
    // Holds a Ref instead of a bare this, so a call made after the burrower is gone yields the
    // zero vector.
    Ref<Burrower> self(this);
    controller->TargetDelegate = [self] { return self.Present() ? self->ChooseTarget() : Vec3(0); };
}

// Searches down from the topmost parent, so only a character under the same root is found; with
// none, ChooseTarget keeps answering home.
void Burrower::FindCharacter() {
    SceneObject* root = &Object();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    if (MainCharacter* found = root->FindComponentInDescendants<MainCharacter>()) {
        character = Ref<Transform>(&found->GetTransform());
    }
}

void Burrower::FixedUpdate() {
    if (standIn.Present() && controller.Present() && controller->rb.Present()) {
        const Vec3 at = controller->rb->Position();
        standIn->SetPosition(Vec3(at.x, at.y, 0.0f));
        TouchGoals();
    }
}

void Burrower::TouchGoals() {
    const CircleCollider2D* shape = standIn->Object().FindComponent<CircleCollider2D>();
    if (shape == nullptr) {
        return;
    }
    // Touching, not only overlapping: a hair past the stand-in's own edge.
    constexpr float Reach = 0.02f;
    const Vec3 at = standIn->Position();
    const PhysicsUtils::Colliders2D found =
        PhysicsUtils::OverlapCircleNonAlloc(GetEngine(), Vec2(at.x, at.y), shape->Radius() + Reach,
                                            {}, &GetEngine().System<PhysicsWorld2D>());
    touchingNow_.clear();
    for (int i = 0; i < found.Count(); ++i) {
        const Collider2D* collider = found[i].Get();
        if (collider == nullptr || collider->IsTrigger()) {
            continue;
        }
        Goal* goal = collider->Object().FindComponentInAncestors<Goal>();
        // A goal with two colliders in reach turns up twice; the second find is skipped.
        if (goal == nullptr || std::find(touchingNow_.begin(), touchingNow_.end(),
                                         Ref<Goal>(goal)) != touchingNow_.end()) {
            continue;
        }
        touchingNow_.emplace_back(goal);
        if (std::find(touching_.begin(), touching_.end(), Ref<Goal>(goal)) == touching_.end()) {
            goal->TouchedByEnemy();
        }
    }
    // This step's goals become the ones the next step compares with, so a goal that drops out is
    // told again when touched later.
    std::swap(touching_, touchingNow_);
}

Vec3 Burrower::ChooseTarget() {
    seesCharacter_ = false;
    if (!character.Present() || !controller.Present() || !controller->rb.Present()) {
        return home_;
    }
    const Vec3 from = controller->rb->Position();
    const Vec3 to = character->Position();
    // The ray keeps the body's own depth, so a difference in z neither tilts nor lengthens it. The
    // target returned still has the character's z.
    seesCharacter_ = InSight(from, Vec3(to.x, to.y, from.z));
    return seesCharacter_ ? to : home_;
}

bool Burrower::InSight(const Vec3& from, const Vec3& to) const {
    const Vec3 way = to - from;
    const float distance = glm::length(way);
    // Being on the very spot counts as sight, and returning here avoids a division by zero below.
    if (!(distance > 0.0f)) {
        return true;
    }
    const PhysicsUtils::Hits hits = PhysicsUtils::RaycastNonAlloc(
        GetEngine(), from, way / distance, distance, sightMask, PhysicsUtils::Triggers::UseGlobal,
        &GetEngine().System<PhysicsWorld3D>());
    for (int i = 0; i < hits.Count(); ++i) {
        // Only ground hides the character: static shapes, on no body (its own, another
        // burrower's) that moves.
        if (!hits[i].rigidBody.Present()) {
            return false;
        }
    }
    return true;
}

}  // namespace tf
