/*
 * Records the object's position once per LateUpdate and drops points that have outlived the
 * trail's time. TrailDrawing reads the resulting queue.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& TrailRenderer::Fields() {
    static const FieldTable table = FieldTable::Extend<TrailRenderer, Renderer>(
        Field("widthMultiplier", &TrailRenderer::widthMultiplier),
        Field("time", &TrailRenderer::time), Field("width", &TrailRenderer::width));
    return table;
}

void TrailRenderer::LateUpdate() {
    const double now = GetEngine().GetTime().ScaledTime();
    points_.push_back(Point{GetTransform().Position(), now});
    const double oldest = now - static_cast<double>(time);
    // At now = 10 with a time of 0.5, points before 9.5 go and one at exactly 9.5 stays.
    while (!points_.empty() && points_.front().time < oldest) {
        points_.pop_front();
    }
}

}  // namespace tf
