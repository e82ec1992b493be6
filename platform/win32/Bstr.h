#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <oleauto.h>

namespace platform::win32 {

// A BSTR this side owns, freed when it goes.
struct BstrFree {
    void operator()(BSTR text) const { SysFreeString(text); }
};
using Bstr = std::unique_ptr<OLECHAR, BstrFree>;

inline Bstr MakeBstr(std::u16string_view text) {
    const std::wstring wide = windows::Wide(text);
    return Bstr(SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size())));
}

// A BSTR's whole length counts, embedded NULs included; a null BSTR is the empty string.
inline std::u16string FromBstr(BSTR text) {
    const std::wstring_view wide(text != nullptr ? text : L"", SysStringLen(text));
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace platform::win32
