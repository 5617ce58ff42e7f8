#pragma once

#include "platform/physics/LayerMatrix.h"
#include "tests/support/Physics3DScene.h"

namespace tf::testing {

// The 3D world as the rules both worlds keep see it: a floor whose top is at y = 0, and balls
// of radius 0.5 on dynamic bodies that fall onto it, at z = 0.
class World3DKit : public Physics3DScene {
protected:
    LayerMatrix& Layers() { return World3D().Layers(); }
    Component& Ground() { return Floor3D(); }
    Component& Faller(const char* name, float x, float y) { return Ball(name, Vec3(x, y, 0.0f)); }
};

}  // namespace tf::testing
