/*
 * Checks HasRenderNodeIn on folders built for each case: it must answer true for entries such as
 * renderD128 or renderD129, and false for a card node alone, the names render and xrenderD128, an
 * empty folder, or a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/GraphicsDevices.h"
#include "tests/unit/support/ConfigHome.h"
#include "tests/unit/support/TempFolder.h"

namespace {

// Only a render node lets programs render on the GPU: a card node alone is the display's.
TEST(GraphicsDevicesTest, RenderNodeIsWhatCounts) {
    const struct {
        const char* name;
        std::vector<const char*> entries;
        bool expected;
    } cases[] = {
        {"empty folder", {}, false},
        {"card only", {"card0", "by-path"}, false},
        {"render node", {"card0", "renderD128"}, true},
        {"second render node", {"renderD129"}, true},
        {"similar name", {"render", "xrenderD128"}, false},
    };
    for (const auto& c : cases) {
        // A fresh folder per case, so entries from one case never count for the next.
        const test::TempFolder folder("dri");
        for (const char* entry : c.entries) {
            test::WriteText(folder / entry, "");
        }
        EXPECT_EQ(platform::GraphicsDevices::HasRenderNodeIn(folder.path().c_str()), c.expected)
            << c.name;
    }
}

TEST(GraphicsDevicesTest, MissingFolderHasNoRenderNode) {
    const test::TempFolder folder("dri");
    EXPECT_FALSE(platform::GraphicsDevices::HasRenderNodeIn((folder / "dri").c_str()));
}

}  // namespace
