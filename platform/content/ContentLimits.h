#pragma once

#include <cstddef>

namespace tf {

// How much content may hold, checked when a template loads; each is far above what a real
// level uses (the largest shipped level has under 100 objects of at most 5 components, 5 deep,
// and the scene links its levels one step down). Content past a limit is a located error, so a
// runaway file fails at once instead of eating memory or overflowing the stack.
struct ContentLimits {
    // Objects in one template, the root and all its descendants.
    static constexpr std::size_t ObjectsPerTemplate = 2000;
    // Components listed on one object (colliders are components too).
    static constexpr std::size_t ComponentsPerObject = 64;
    // Children inside children below a template's root.
    static constexpr int ObjectDepth = 64;
    // Templates that instantiate templates (a scene its levels, a level its prefabs), counted
    // from the one loaded; a template that leads back to itself is an error at any depth.
    static constexpr std::size_t TemplateNesting = 16;
    // Arrays and objects inside one another in any JSON text.
    static constexpr int JsonDepth = 128;
};

}  // namespace tf
