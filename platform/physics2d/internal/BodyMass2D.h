#pragma once

#include <box2d/box2d.h>

namespace tf {

// The mass data of a dynamic body of the given mass, spread over its fixtures' areas.
//
// Box2D's own ResetMassData works in single precision about the body's origin and aborts when
// the inertia about the centre of mass cancels out (a small circle far from its body's origin).
// Fixtures are therefore made without density, so Box2D never computes mass itself, and this
// works in double precision about each piece's own centroid instead.
class BodyMass2D {
public:
    static b2MassData Of(const b2Body& body, float mass);
};

}  // namespace tf
