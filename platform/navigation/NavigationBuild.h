#pragma once

#include <memory>

#include "platform/core/Result.h"

namespace tf {

class NavigationMesh;

// What a build gave: a mesh, or why there is none.
using NavigationBuild = Result<std::shared_ptr<const NavigationMesh>>;

}  // namespace tf
