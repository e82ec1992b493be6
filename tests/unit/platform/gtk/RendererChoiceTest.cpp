/*
 * Checks how RendererChoice::Decide picks between software and accelerated rendering. A recognised
 * forced value wins; otherwise the GL devices returned by a callback decide. In the table, only a
 * hardware device with a render node gives acceleration, and its place in the list does not
 * matter. Unknown or differently cased forced values fall back to the devices. The second test
 * checks that the callback runs only when nothing recognised is forced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gtk/RendererChoice.h"

namespace platform::gtk {
namespace {

using Renderer = RendererChoice::Renderer;

constexpr GlDevice kLlvmpipe{.software = true, .render_node = false};
constexpr GlDevice kGpu{.software = false, .render_node = true};
// A software device that still claims the render-node extension, as Mesa's does.
constexpr GlDevice kSoftwareWithNode{.software = true, .render_node = true};
// A device with no render node is one the engine's surfaceless GL cannot draw with.
constexpr GlDevice kDisplayOnly{.software = false, .render_node = false};

TEST(RendererChoiceTest, TheMachinesGlDevicesDecideUnlessForced) {
    const struct {
        // nullptr means nothing is forced. The empty string, "gpu" and the capitalised "Software"
        // give the same result as nullptr, so matching is exact and case-sensitive.
        const char* forced;
        std::vector<GlDevice> devices;
        Renderer expected;
    } kCases[] = {
        {nullptr, {}, Renderer::kSoftware},
        {nullptr, {kLlvmpipe}, Renderer::kSoftware},
        {nullptr, {kSoftwareWithNode}, Renderer::kSoftware},
        {nullptr, {kDisplayOnly, kLlvmpipe}, Renderer::kSoftware},
        {nullptr, {kGpu, kLlvmpipe}, Renderer::kAccelerated},
        {nullptr, {kLlvmpipe, kGpu}, Renderer::kAccelerated},
        {"", {kGpu}, Renderer::kAccelerated},
        {"software", {kGpu}, Renderer::kSoftware},
        {"accelerated", {}, Renderer::kAccelerated},
        {"accelerated", {kLlvmpipe}, Renderer::kAccelerated},
        // Not a value it knows: the machine decides, as without one.
        {"gpu", {kLlvmpipe}, Renderer::kSoftware},
        {"Software", {kGpu}, Renderer::kAccelerated},
    };
    for (const auto& c : kCases) {
        // The devices come through a lambda so that Decide can avoid listing them at all when a
        // renderer is forced.
        const auto decision = RendererChoice::Decide(c.forced, [&] { return c.devices; });
        EXPECT_EQ(decision.renderer, c.expected)
            << "forced " << (c.forced != nullptr ? c.forced : "(none)") << ", " << c.devices.size()
            << " devices";
        // Every decision, forced or chosen from devices, must carry a non-empty reason.
        EXPECT_FALSE(decision.reason.empty());
    }
}

TEST(RendererChoiceTest, AForcedRendererDoesNotAskTheDevices) {
    bool asked = false;
    const auto devices = [&] {
        asked = true;
        return std::vector<GlDevice>{};
    };
    RendererChoice::Decide("software", devices);
    RendererChoice::Decide("accelerated", devices);
    // Both recognised forced values return before the callback is ever called.
    EXPECT_FALSE(asked);
    RendererChoice::Decide(nullptr, devices);
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace platform::gtk
