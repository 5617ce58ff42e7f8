#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {

// A scene on a real engine with helpers that place bodies and colliders.
class PhysicsScene : public SceneTest {
protected:
    PhysicsWorld2D& World() { return engine.System<PhysicsWorld2D>(); }

    SceneObject& Place(const char* name, Vec2 position, SceneObject* parent = nullptr) {
        SceneObject& object = Create(name, parent);
        object.GetTransform().SetPosition(Vec3(position, 0.0f));
        return object;
    }

    // A box collider, on a body of the given type unless `static` means no body at all.
    BoxCollider2D& Box(const char* name, Vec2 position, Vec2 size, bool withBody = false,
                       BodyType2D type = BodyType2D::Dynamic) {
        SceneObject& object = Place(name, position);
        if (withBody) {
            object.AddComponent<RigidBody2D>().SetType(type);
        }
        auto& box = object.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    // A wide static floor whose top is at y = 0.
    BoxCollider2D& Floor() { return Box("Floor", Vec2(0.0f, -0.5f), Vec2(40.0f, 1.0f)); }

    static float Y(const Component& component) { return component.GetTransform().Position().y; }
};

}  // namespace tf::testing
