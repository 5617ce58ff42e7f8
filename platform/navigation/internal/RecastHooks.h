#pragma once

namespace tf {

// Debian builds Recast and Detour with their assertions on, which would end the program. Their
// failures go to our log instead; everything this folder hands them is checked first, so none
// should ever fire. A build of the libraries with NDEBUG has neither assertions nor hooks: there
// those same checks are all that keeps bad input away.
class RecastHooks {
public:
    RecastHooks() = delete;

    // Whether the libraries linked report their assertions through the hooks.
    static bool Available();

    // Idempotent.
    static void Install();
};

}  // namespace tf
