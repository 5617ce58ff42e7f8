#pragma once

#include "platform/physics/LayerMatrix.h"
#include "tests/platform/physics/WorldParts.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {

// A scene on a real engine for the rules both worlds keep: boxes in `World`, most of them
// falling onto a floor whose top is at y = 0, where a box 1 high comes to rest at y = 0.5.
template <class World>
class WorldRulesScene : public SceneTest {
protected:
    using Parts = WorldParts<World>;

    LayerMatrix& Layers() { return engine.System<World>().Layers(); }

    // A box of the given size centred at (x, y), on a dynamic body when it `falls`.
    typename Parts::Box& Box(const char* name, float x, float y, Vec3 size, bool falls) {
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition(Vec3(x, y, 0.0f));
        if (falls) {
            object.AddComponent<typename Parts::Body>();
        }
        auto& box = object.AddComponent<typename Parts::Box>();
        // The box's own vector, which keeps x and y of a 2D box.
        box.SetSize(decltype(box.Size())(size));
        return box;
    }
    typename Parts::Box& Ground() {
        return Box("Floor", 0.0f, -0.5f, Vec3(40.0f, 1.0f, 40.0f), false);
    }
    typename Parts::Box& Faller(const char* name, float x, float y) {
        return Box(name, x, y, Vec3(1.0f), true);
    }

    static float Y(const Component& component) { return component.GetTransform().Position().y; }
};

}  // namespace tf::testing
