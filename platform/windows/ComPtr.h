#pragma once

#include <memory>

namespace platform::windows {

// An owning pointer to a COM interface, released when it goes.
struct ComRelease {
    template <class T>
    void operator()(T* object) const {
        object->Release();
    }
};
template <class T>
using ComPtr = std::unique_ptr<T, ComRelease>;

}  // namespace platform::windows
