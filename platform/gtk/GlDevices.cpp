/*
 * Lists EGL devices through the device-enumeration extensions without opening a display. It checks
 * the client extension string, loads the two query entry points, asks first for the device count
 * and then for the handles, and records for each device whether it is Mesa's software device and
 * whether it names a DRM render node.
 */
#include "platform/gtk/GlDevices.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstring>

namespace platform::gtk {
namespace {

// Mesa marks its software device with this extension; a GPU's device names its render node.
constexpr const char* kSoftwareExtension = "EGL_MESA_device_software";

// Matches only whole space-separated names. In "EGL_EXT_device_base_x EGL_EXT_device_base", the
// first hit fails the end check, so the search moves on one character and finds the second.
bool HasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<GlDevice> GlDevices::Query() {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(client, "EGL_EXT_device_enumeration") &&
        !HasExtension(client, "EGL_EXT_device_base")) {
        return {};
    }
    const auto query_devices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    const auto query_string = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(
        eglGetProcAddress("eglQueryDeviceStringEXT"));
    if (query_devices == nullptr || query_string == nullptr) {
        return {};
    }
    EGLint count = 0;
    if (query_devices(0, nullptr, &count) != EGL_TRUE || count <= 0) {
        return {};
    }
    std::vector<EGLDeviceEXT> handles(static_cast<std::size_t>(count));
    if (query_devices(count, handles.data(), &count) != EGL_TRUE) {
        return {};
    }
    // The second call may report fewer devices than the first one counted, so the list is cut to
    // that number.
    handles.resize(static_cast<std::size_t>(std::max<EGLint>(count, 0)));
    std::vector<GlDevice> devices;
    for (EGLDeviceEXT handle : handles) {
        const char* extensions = query_string(handle, EGL_EXTENSIONS);
        GlDevice device;
        device.software = HasExtension(extensions, kSoftwareExtension);
        device.render_node = HasExtension(extensions, "EGL_EXT_device_drm_render_node") &&
                             query_string(handle, EGL_DRM_RENDER_NODE_FILE_EXT) != nullptr;
        devices.push_back(device);
    }
    return devices;
}

}  // namespace platform::gtk
