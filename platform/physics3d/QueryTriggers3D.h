#pragma once

namespace tf {

// How a 3D query treats trigger colliders. The values are the ones callers pass as numbers.
enum class QueryTriggers3D {
    // As the world's queriesHitTriggers setting says at the moment of the query.
    UseGlobal = 0,
    Ignore = 1,
    Hit = 2,
};

}  // namespace tf
