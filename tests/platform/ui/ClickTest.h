#pragma once

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/platform/ui/UIFixture.h"

namespace tf::testing {

// The full-screen touch surface, made first so that what the test places after it lies over
// it, and the clicks of the buttons the test counts.
class ClickTest : public UITest {
protected:
    ClickTest() : surface(TouchSurface()) {}

    Button& Counted(Button& button) {
        button.onClick.AddListener([this] { ++clicks; });
        return button;
    }
    // `count` clicks, and nothing for the surface under the buttons.
    void ExpectClicksAndNothingBelow(int count) {
        EXPECT_EQ(clicks, count);
        EXPECT_TRUE(surface.seen.empty());
    }

    Recorder& surface;
    int clicks = 0;
};

}  // namespace tf::testing
