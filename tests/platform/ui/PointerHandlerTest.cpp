/*
 * Checks PointerEvent's starting values and shows that one component can serve several handler
 * interfaces. The handlers are called directly, with no canvas or event system, and one event is
 * changed between the calls the way a press, a drag and a release would change it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/PointerEvent.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// A touch surface as the game has one: a behaviour taking all three notifications.
class Surface final : public Behaviour,
                      public PointerDownHandler,
                      public DragHandler,
                      public PointerUpHandler {
public:
    // Holds copies: the test reuses one event for all three calls, and references would show only
    // its last state.
    std::vector<std::pair<char, PointerEvent>> seen;
    void OnPointerDown(PointerEvent& event) override { seen.emplace_back('d', event); }
    void OnDrag(PointerEvent& event) override { seen.emplace_back('m', event); }
    void OnPointerUp(PointerEvent& event) override { seen.emplace_back('u', event); }
};

class PointerHandlerTest : public SceneTest {};

TEST_F(PointerHandlerTest, AnEventStartsAtTheOriginWithNoDrag) {
    const PointerEvent event;
    EXPECT_EQ(event.position, Vec2(0.0f));
    EXPECT_EQ(event.pressPosition, Vec2(0.0f));
    EXPECT_EQ(event.pointerId, 0);
    EXPECT_FALSE(event.dragging);
}

TEST_F(PointerHandlerTest, AComponentTakesEventsThroughEachHandlerInterface) {
    Surface& surface = Create("Touch").AddComponent<Surface>();
    // Calling through the base references makes sure the overrides are reached by virtual
    // dispatch.
    PointerDownHandler& down = surface;
    DragHandler& drag = surface;
    PointerUpHandler& up = surface;

    PointerEvent event{Vec2(10.0f, 20.0f), Vec2(10.0f, 20.0f), 1, false};
    down.OnPointerDown(event);
    event.position = Vec2(40.0f, 20.0f);
    event.dragging = true;
    drag.OnDrag(event);
    // The press position is left alone, so the release should still report where the press began.
    event.position = Vec2(45.0f, 25.0f);
    up.OnPointerUp(event);

    ASSERT_EQ(surface.seen.size(), 3u);
    EXPECT_EQ(surface.seen[0].first, 'd');
    EXPECT_EQ(surface.seen[1].first, 'm');
    EXPECT_EQ(surface.seen[2].first, 'u');
    EXPECT_EQ(surface.seen[1].second.position, Vec2(40.0f, 20.0f));
    EXPECT_EQ(surface.seen[2].second.pressPosition, Vec2(10.0f, 20.0f));
    EXPECT_TRUE(surface.seen[2].second.dragging);
    EXPECT_EQ(surface.seen[2].second.pointerId, 1);
    // Handlers are found on objects through the component lookups.
    EXPECT_EQ(dynamic_cast<DragHandler*>(surface.Object().FindComponent<Behaviour>()), &drag);
}

}  // namespace
}  // namespace tf::testing
