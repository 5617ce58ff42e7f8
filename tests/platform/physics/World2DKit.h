#pragma once

#include "platform/physics/LayerMatrix.h"
#include "tests/platform/physics2d/PhysicsScene.h"

namespace tf::testing {

// The 2D world as the rules both worlds keep see it: a floor whose top is at y = 0, and boxes
// of 1 by 1 on dynamic bodies that fall onto it.
class World2DKit : public PhysicsScene {
protected:
    LayerMatrix& Layers() { return World().Layers(); }
    Component& Ground() { return Floor(); }
    Component& Faller(const char* name, float x, float y) {
        return Box(name, Vec2(x, y), Vec2(1.0f, 1.0f), true);
    }
};

}  // namespace tf::testing
