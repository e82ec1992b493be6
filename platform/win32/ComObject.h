#pragma once

#include <initializer_list>
#include <utility>

#include "platform/windows/ComPtr.h"
#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <ole2.h>

namespace platform::win32 {

// The reference count of a COM object this program implements for others (the browser control
// and its scripts) to call: it lives exactly as long as its last reference, whoever holds it.
// Each object answers QueryInterface itself, through Answer.
template <class... Interfaces>
class ComObject : public Interfaces... {
  public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

  protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    struct Offer {
        const IID& iid;
        void* object;  // the interface's own pointer, cast from this
    };
    // QueryInterface by a table of the interfaces the object gives out.
    HRESULT Answer(REFIID iid, void** out, std::initializer_list<Offer> offers) {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        for (const Offer& offer : offers) {
            if (IsEqualIID(iid, offer.iid)) {
                *out = offer.object;
                AddRef();
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

  private:
    ULONG references_ = 1;  // the creator's, handed over by MakeComObject
};

// A new COM object and its first reference. Its count, not its maker, decides when it goes,
// so this is the one place such objects are made with new.
template <class T, class... Arguments>
windows::ComPtr<T> MakeComObject(Arguments&&... arguments) {
    return windows::ComPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace platform::win32
