#pragma once

#include <gtest/gtest.h>

#include "platform/physics3d/BoxCollider3D.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RigidBody3D.h"
#include "platform/physics3d/SphereCollider3D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {

// A scene on a real engine with a real Bullet world, and helpers that place 3D bodies.
class Physics3DScene : public SceneTest {
protected:
    PhysicsWorld3D& World3D() { return engine.System<PhysicsWorld3D>(); }

    SceneObject& Place3D(const char* name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = Create(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A box collider; on a dynamic body when `withBody`.
    BoxCollider3D& Box3D(const char* name, Vec3 position, Vec3 size, bool withBody = false) {
        SceneObject& object = Place3D(name, position);
        if (withBody) {
            object.AddComponent<RigidBody3D>();
        }
        auto& box = object.AddComponent<BoxCollider3D>();
        box.SetSize(size);
        return box;
    }

    // A ball on a dynamic body.
    SphereCollider3D& Ball(const char* name, Vec3 position, float radius = 0.5f) {
        SceneObject& object = Place3D(name, position);
        object.AddComponent<RigidBody3D>();
        auto& ball = object.AddComponent<SphereCollider3D>();
        ball.SetRadius(radius);
        return ball;
    }

    // A wide static floor whose top is at y = 0.
    BoxCollider3D& Floor3D() { return Box3D("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40, 1, 40)); }

    static float Y(const Component& component) { return component.GetTransform().Position().y; }
};

}  // namespace tf::testing
