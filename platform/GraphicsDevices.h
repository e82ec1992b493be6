#pragma once

namespace platform {

// What the machine offers for drawing.
class GraphicsDevices {
  public:
    // False when drawing with the graphics API would run on the processor anyway: no GPU
    // the system lets programs render with, or software rendering forced by the user.
    static bool CanRenderInHardware();
    // Whether a device folder like /dev/dri holds a render node.
    static bool HasRenderNodeIn(const char* device_folder);
};

}  // namespace platform
