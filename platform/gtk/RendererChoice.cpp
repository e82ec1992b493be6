/*
 * Chooses the web engine's renderer: a recognised forced value wins, otherwise the GL devices are
 * asked, and any non-software device on a render node means accelerated. ForThisProcess takes this
 * decision once, from MICRO_CLIENT_RENDERER and GlDevices::Query, and keeps it for the process.
 */
#include "platform/gtk/RendererChoice.h"

#include <glib.h>

#include <algorithm>
#include <string_view>

#include "platform/gtk/GlDevices.h"

namespace platform::gtk {
namespace {

constexpr const char* kVariable = "MICRO_CLIENT_RENDERER";

}  // namespace

const char* RendererChoice::Name(Renderer renderer) {
    return renderer == Renderer::kAccelerated ? "accelerated" : "software";
}

RendererChoice::Decision RendererChoice::Decide(
    const char* forced, const std::function<std::vector<GlDevice>()>& devices) {
    // A null value is treated as empty, which matches neither name.
    const std::string_view wanted = forced != nullptr ? forced : "";
    for (const Renderer renderer : {Renderer::kAccelerated, Renderer::kSoftware}) {
        if (wanted == Name(renderer)) {
            return {renderer, std::string(kVariable) + " asks for it"};
        }
    }
    const std::vector<GlDevice> found = devices();
    const bool gpu = std::any_of(found.begin(), found.end(), [](const GlDevice& device) {
        return device.render_node && !device.software;
    });
    if (gpu) {
        return {Renderer::kAccelerated, "a GPU renders GL"};
    }
    // For example, a lone llvmpipe device gives software with the reason GL runs on the processor,
    // and no devices at all give no GL device.
    return {Renderer::kSoftware, found.empty() ? "no GL device" : "GL runs on the processor"};
}

const RendererChoice::Decision& RendererChoice::ForThisProcess() {
    static const Decision decision = [] {
        const char* forced = g_getenv(kVariable);
        // An empty value counts as unset and draws no warning.
        if (forced != nullptr && *forced != '\0' && std::string_view(forced) != "accelerated" &&
            std::string_view(forced) != "software") {
            g_printerr(
                "%s: %s=%s is neither \"accelerated\" nor \"software\"; choosing by the "
                "machine\n",
                g_get_prgname() != nullptr ? g_get_prgname() : "client", kVariable, forced);
        }
        Decision taken = Decide(forced, GlDevices::Query);
        g_debug("pages drawn by the %s renderer: %s", Name(taken.renderer), taken.reason.c_str());
        return taken;
    }();
    return decision;
}

}  // namespace platform::gtk
