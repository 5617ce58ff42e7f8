#pragma once

namespace tf {

class PolygonIntersection;

// Finds the moving bodies a level places inside solid ground: a droplet, the character or a
// walker whose solid collider has its centre in the ground falls through it, since the outline
// only stops what comes from outside. Each is named in a warning, so a level maker sees it.
class BuriedBodies {
public:
    BuriedBodies() = delete;

    // Checks every active, simulated dynamic body in the ground's level (the tree of its root
    // object) against the ground's rings as they are now; one warning per buried body. Returns
    // how many were buried.
    static int Warn(const PolygonIntersection& ground);
};

}  // namespace tf
