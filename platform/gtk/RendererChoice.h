#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::gtk {

// A device the system's GL can draw with.
struct GlDevice {
    bool software = false;     // a rasteriser on the processor (llvmpipe, softpipe, swrast)
    bool render_node = false;  // reached through a DRM render node, as GPUs are
};

// How the web engine draws pages on this machine. Its accelerated compositing runs every frame
// through GL: fast on a GPU, but many times dearer than drawing directly where GL itself runs
// on the processor (virtual machines, remote desktops, missing or broken drivers).
class RendererChoice {
  public:
    enum class Renderer { kAccelerated, kSoftware };
    struct Decision {
        Renderer renderer;
        std::string reason;  // for the debug log and the player who asks why
    };

    // forced is MICRO_CLIENT_RENDERER's value: "accelerated" or "software" decide; anything
    // else, or none, leaves it to the devices, which are only asked then.
    static Decision Decide(const char* forced,
                           const std::function<std::vector<GlDevice>()>& devices);

    // The decision for this process, taken once, from the environment and the system's GL.
    static const Decision& ForThisProcess();

    static const char* Name(Renderer renderer);
};

}  // namespace platform::gtk
