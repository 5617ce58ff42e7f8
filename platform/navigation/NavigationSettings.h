#pragma once

namespace tf {

// How a navigation mesh is cut from the ground: the walker it is made for and the voxel grid it
// is measured on. World units and degrees.
struct NavigationSettings {
    // Free space kept between the walker's centre and any wall.
    float agentRadius = 0.3f;
    // Clearance the walker needs above a floor; a dug tunnel is 1.1 high.
    float agentHeight = 0.8f;
    // Highest step walked up or down without a drop link.
    float maxClimb = 0.2f;
    // Steepest floor still walked on.
    float maxSlope = 50.0f;
    // Longest fall a drop link takes off a ledge; 0 builds none. 1.2 lets a walker follow the
    // half-unit ledges of a zig-zag tunnel and a drop of one tunnel height, but not down a shaft.
    float dropHeight = 1.2f;
    // Walkers keep to a strip this far either side of the middle of the ground's depth (z); 0
    // builds over the whole depth. A narrower strip is a smaller grid, and so a faster build.
    float stripHalfWidth = 0.0f;
    // The soup is a cross-section pushed out along z, the same at every depth (the ground's
    // mirror): one row of voxels is cut and copied across the strip.
    bool extrudedAlongZ = false;
    // The voxel grid: across (x and z) and up.
    float cellSize = 0.15f;
    float cellHeight = 0.05f;
};

}  // namespace tf
