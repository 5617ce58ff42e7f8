#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace tf {

class FieldTable;

// What the world is drawn over: a sky fading from `top` to `bottom`, with two rows of rolling
// hills along the bottom of the screen, far and near. Screen-fixed, like a painted backdrop. The
// first active one in the scene is drawn; without one the frame is cleared to a flat colour.
class Backdrop final : public Behaviour {
public:
    static const FieldTable& Fields();

    Colour top{0.62f, 0.83f, 0.95f, 1.0f};
    Colour bottom{0.93f, 0.96f, 0.9f, 1.0f};
    Colour farHills{0.62f, 0.78f, 0.72f, 1.0f};
    Colour nearHills{0.47f, 0.68f, 0.5f, 1.0f};
    // Heights of the hill rows' middles, as fractions of the screen's height from its bottom.
    float farHeight = 0.26f;
    float nearHeight = 0.14f;
    // How far the hills rise and fall about their middles, as a fraction of the screen height.
    float hillSize = 0.035f;

    // Changes whenever a field does, so a painted copy knows when to paint again.
    std::size_t Fingerprint() const;
};

}  // namespace tf
