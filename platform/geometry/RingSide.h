#pragma once

namespace tf {

// Where a point lies relative to one ring.
enum class RingSide {
    Outside,
    Inside,
    OnBoundary,
};

}  // namespace tf
