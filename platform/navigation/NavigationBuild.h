#pragma once

#include <memory>
#include <string>

namespace tf {

class NavigationMesh;

// What a build gave: a mesh, or why there is none.
struct NavigationBuild {
    std::shared_ptr<const NavigationMesh> mesh;
    std::string error;

    bool Ok() const { return mesh != nullptr; }
};

}  // namespace tf
