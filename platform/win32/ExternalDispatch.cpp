/*
 * Answers window.external's IDispatch calls through two callbacks from the settings: GetIDsOfNames
 * maps each name to the id the member callback gives, and Invoke hands that id, with whether it is
 * a read, to the invoke callback and returns any text as a BSTR. No type information is offered.
 */
#include "platform/win32/ExternalDispatch.h"

#include <optional>
#include <string>

#include "platform/win32/Bstr.h"

namespace platform::win32 {

ExternalDispatch::ExternalDispatch(const WebViewSettings& settings)
    : member_(settings.external_member), invoke_(settings.external_invoke) {}

HRESULT ExternalDispatch::QueryInterface(REFIID iid, void** out) {
    return Answer(iid, out,
                  {{__uuidof(IUnknown), static_cast<IDispatch*>(this)},
                   {__uuidof(IDispatch), static_cast<IDispatch*>(this)}});
}

HRESULT ExternalDispatch::GetTypeInfoCount(UINT* count) {
    if (count != nullptr) {
        *count = 0;
    }
    return E_NOTIMPL;
}

HRESULT ExternalDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT ExternalDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // With no names nothing is read, so null arrays are accepted then.
    if (count > 0 && (names == nullptr || ids == nullptr)) {
        return E_POINTER;
    }
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
        // A null name is looked up as the empty string.
        const std::wstring_view wide(names[i] != nullptr ? names[i] : L"");
        const std::optional<long> id =
            member_ ? member_(std::u16string(wide.begin(), wide.end())) : std::nullopt;
        // Every name is looked up, known or not, as the caller reads every id.
        ids[i] = id ? static_cast<DISPID>(*id) : DISPID_UNKNOWN;
        if (!id) {
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

HRESULT ExternalDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                 EXCEPINFO*, UINT*) {
    // Scripts read a property with the get and method flags together: a get is a read.
    const bool read = (flags & DISPATCH_PROPERTYGET) != 0;
    // A call that is neither a read nor a method call, a property put for one, is accepted and
    // ignored, as is every call when no invoke callback is set.
    if (!invoke_ || (!read && (flags & DISPATCH_METHOD) == 0)) {
        return S_OK;
    }
    const std::optional<std::u16string> value = invoke_(id, read);
    // No value, or no place to put it, leaves the result untouched.
    if (value && result != nullptr) {
        VariantInit(result);
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = MakeBstr(*value).release();  // the caller's to free
    }
    return S_OK;
}

}  // namespace platform::win32
