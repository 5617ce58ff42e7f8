#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/drawing/BackdropDrawing.h"
#include "platform/drawing/UIDrawing.h"
#include "platform/drawing/WorldDrawing.h"

namespace tf {

class DrawTarget;
class Engine;

// The frame loop's drawing slot: the main camera's view of the world (meshes, trails, shapes),
// then the UI on top, into the target, then presents it. With no target nothing is drawn, so
// runs that need no pictures cost nothing. engine.System<DrawingSystem>().
class DrawingSystem final : public EngineSystem {
public:
    explicit DrawingSystem(Engine& engine);

    // Not owned; must outlive its use here or be cleared with nullptr first.
    void SetTarget(DrawTarget* target) { target_ = target; }
    DrawTarget* Target() const { return target_; }

    // Behind the world, where nothing is drawn, when the scene has no Backdrop.
    Colour background{0.53f, 0.74f, 0.86f, 1.0f};
    // Beside or above and below the screen when the window's shape differs from it.
    Colour bars{0.0f, 0.0f, 0.0f, 1.0f};

    // After any other drawing-slot system.
    int Order() const override { return 1000; }
    void Draw() override;
    // One whole frame of the scene as it stands, outside the frame loop too.
    void DrawFrame();

private:
    void FitCameras(Vec2 screen) const;

    Engine& engine_;
    DrawTarget* target_ = nullptr;
    WorldDrawing world_;
    UIDrawing ui_;
    BackdropDrawing backdrop_;
};

}  // namespace tf
