#pragma once

namespace tf {

// Debian builds Recast and Detour with their assertions on, which would end the program. Their
// failures go to our log instead; everything this folder hands them is checked first, so none
// should ever fire.
class RecastHooks {
public:
    RecastHooks() = delete;

    // Idempotent.
    static void Install();
};

}  // namespace tf
