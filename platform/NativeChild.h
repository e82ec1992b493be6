#pragma once

#include "base/Geometry.h"

namespace platform {

// A native widget living inside a top-level NativeWindow, over the picture the framework
// presents there: a web view. The framework places, shows and focuses it.
class NativeChild {
  public:
    virtual ~NativeChild() = default;

    // A rectangle of the top-level window's client area.
    virtual void SetGeometry(const base::Rect& client_rect) = 0;
    virtual void Show(bool visible) = 0;
    // Takes the keyboard.
    virtual void Focus() = 0;
};

}  // namespace platform
