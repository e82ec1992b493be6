#pragma once

#include "platform/windows/WindowsApi.h"

namespace platform::windows {

// COM for the calling thread while it lives: initialised apartment-threaded when it was not
// yet, and uninitialised again only then. A thread already in the other model keeps it.
class ComScope {
  public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

    // COM can be used on this thread.
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

  private:
    HRESULT result_;
};

}  // namespace platform::windows
