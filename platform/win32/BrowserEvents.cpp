#include "platform/win32/BrowserEvents.h"

#include <optional>
#include <string>

#include "platform/win32/Bstr.h"

// After windows.h, included as the platform includes it.
#include <exdispid.h>

namespace platform::win32 {

namespace {

// DISPPARAMS hold the arguments last to first: BeforeNavigate2(frame, address, flags, target,
// post data, headers, cancel) and NewWindow3(new window, cancel, flags, referrer, address).
constexpr UINT kBeforeNavigateArguments = 7;
constexpr UINT kBeforeNavigateAddress = 5;
constexpr UINT kBeforeNavigateCancel = 0;
constexpr UINT kNewWindowArguments = 5;
constexpr UINT kNewWindowAddress = 0;
constexpr UINT kNewWindowCancel = 3;

// A string argument, given directly or by reference, in a variant or not.
std::optional<std::u16string> StringArgument(const VARIANT& argument) {
    switch (V_VT(&argument)) {
        case VT_BSTR:
            return FromBstr(V_BSTR(&argument));
        case VT_BYREF | VT_BSTR:
            return V_BSTRREF(&argument) != nullptr ? FromBstr(*V_BSTRREF(&argument)) : u"";
        case VT_BYREF | VT_VARIANT:
            if (V_VARIANTREF(&argument) != nullptr) {
                return StringArgument(*V_VARIANTREF(&argument));
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void Cancel(const VARIANT& argument) {
    if (V_VT(&argument) == (VT_BYREF | VT_BOOL) && V_BOOLREF(&argument) != nullptr) {
        *V_BOOLREF(&argument) = VARIANT_TRUE;
    }
}

// An empty new window is one a script means to fill itself; there is nothing to report.
bool IsBlank(std::u16string_view address) {
    return address.empty() || address == u"about:blank";
}

}  // namespace

HRESULT BrowserEvents::QueryInterface(REFIID iid, void** out) {
    auto* events = static_cast<DWebBrowserEvents2*>(this);
    return Answer(iid, out,
                  {{__uuidof(IUnknown), events},
                   {__uuidof(IDispatch), events},
                   {__uuidof(DWebBrowserEvents2), events}});
}

HRESULT BrowserEvents::GetTypeInfoCount(UINT* count) {
    if (count != nullptr) {
        *count = 0;
    }
    return E_NOTIMPL;
}

HRESULT BrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr) {
        *info = nullptr;
    }
    return E_NOTIMPL;
}

HRESULT BrowserEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;  // the control calls events by their ids
}

HRESULT BrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                              EXCEPINFO*, UINT*) {
    if (parameters == nullptr || parameters->rgvarg == nullptr) {
        return S_OK;
    }
    // The handler may drop the view, and with it the control's reference to this object.
    const windows::ComPtr<BrowserEvents> keep = windows::ShareCom(this);
    if (id == DISPID_BEFORENAVIGATE2 && parameters->cArgs == kBeforeNavigateArguments) {
        OnBeforeNavigate(*parameters);
    } else if (id == DISPID_NEWWINDOW3 && parameters->cArgs == kNewWindowArguments) {
        OnNewWindow(*parameters);
    }
    return S_OK;
}

void BrowserEvents::OnBeforeNavigate(const DISPPARAMS& parameters) {
    const std::optional<std::u16string> address =
        StringArgument(parameters.rgvarg[kBeforeNavigateAddress]);
    // With its view gone nothing may load any more.
    if (handler_ == nullptr || (address && handler_->BeforeNavigate(*address))) {
        Cancel(parameters.rgvarg[kBeforeNavigateCancel]);
    }
}

void BrowserEvents::OnNewWindow(const DISPPARAMS& parameters) {
    // Pages never get windows of their own; the host decides where the address goes.
    Cancel(parameters.rgvarg[kNewWindowCancel]);
    const std::optional<std::u16string> address =
        StringArgument(parameters.rgvarg[kNewWindowAddress]);
    if (handler_ != nullptr && address && !IsBlank(*address)) {
        handler_->NewWindow(*address);
    }
}

}  // namespace platform::win32
