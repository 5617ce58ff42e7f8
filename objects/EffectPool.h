#pragma once

#include "helpers/MultiObjectPool.h"
#include "platform/core/EngineSystem.h"

namespace tf {

class Engine;

// The pieces of every effect burst, pooled per template for as long as the engine runs: the
// confetti one level made is reused by the next level's goal. The pieces are roots of the scene,
// so a level going away does not take pieces still in flight with it.
class EffectPool final : public EngineSystem {
public:
    explicit EffectPool(Engine& engine) { (void)engine; }

    MultiObjectPool& Pieces() { return pieces_; }

private:
    MultiObjectPool pieces_;
};

}  // namespace tf
