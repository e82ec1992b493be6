/*
 * Checks that the latch decides at the press whether a right-button press reaches the page as the
 * left button, and keeps that answer for drags and the release even if the setting changes while
 * the button is held.
 */
#include <gtest/gtest.h>

#include "platform/RightButtonLatch.h"

namespace {

// What each step of the right button gives the page: true when it arrives as the left one.
TEST(RightButtonLatchTest, APressEndsAsTheButtonItStartedAs) {
    const struct {
        const char* what;
        bool enabled_at_press;
        bool enabled_at_release;
        bool press_as_left;
    } cases[] = {
        {"off throughout", false, false, false},
        {"on throughout", true, true, true},
        {"turned off while held", true, false, true},
        {"turned on while held", false, true, false},
    };
    for (const auto& c : cases) {
        platform::RightButtonLatch latch;
        latch.SetEnabled(c.enabled_at_press);
        EXPECT_EQ(latch.Press(), c.press_as_left) << c.what;
        latch.SetEnabled(c.enabled_at_release);
        EXPECT_EQ(latch.Latched(), c.press_as_left) << c.what << ": drags while held";
        EXPECT_EQ(latch.Release(), c.press_as_left) << c.what << ": the release";
        EXPECT_FALSE(latch.Latched()) << c.what << ": after the release";
        // A release with no press behind it reports false. So a stray or repeated release never
        // arrives as the left button, whatever the setting.
        EXPECT_FALSE(latch.Release()) << c.what << ": a second release";
    }
}

}  // namespace
