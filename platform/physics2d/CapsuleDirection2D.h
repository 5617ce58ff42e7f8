#pragma once

namespace tf {

// The axis a capsule is long along, in its own frame.
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

}  // namespace tf
