#pragma once

#include <memory>

#include "platform/windows/WindowsApi.h"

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

// One more reference to an object someone else holds, released when it goes.
template <class T>
ComPtr<T> ShareCom(T* object) {
    if (object != nullptr) {
        object->AddRef();
    }
    return ComPtr<T>(object);
}

// The object's interface I, or null when it has none.
template <class I, class T>
ComPtr<I> QueryCom(T* object) {
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(__uuidof(I), &found))) {
        return nullptr;
    }
    return ComPtr<I>(static_cast<I*>(found));
}

}  // namespace platform::windows
