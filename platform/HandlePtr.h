#pragma once

#include <memory>

namespace platform {

// An owning pointer to a handle of a C library, freed with the library's own function:
// HandlePtr<cairo_t, cairo_destroy>. The platform's handle headers name one alias for each
// kind of object they keep.
template <auto Free>
struct FreeWith {
    template <class T>
    void operator()(T* handle) const {
        Free(handle);
    }
};

template <class T, auto Free>
using HandlePtr = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace platform
