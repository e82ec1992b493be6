#include "platform/win32/BrowserEvents.h"

#include <optional>
#include <string>

#include "platform/win32/Bstr.h"

// After windows.h, included as the platform includes it.
#include <exdispid.h>

namespace platform::win32 {

namespace {

// DISPPARAMS hold the arguments last to first: BeforeNavigate2(frame, address, flags, target,
// post data, headers, cancel), NewWindow3(new window, cancel, flags, referrer, address),
// DocumentComplete(frame, address) and NavigateError(frame, address, target, status, cancel).
constexpr UINT kBeforeNavigateArguments = 7;
constexpr UINT kBeforeNavigateFrame = 6;
constexpr UINT kBeforeNavigateAddress = 5;
constexpr UINT kBeforeNavigateCancel = 0;
constexpr UINT kNewWindowArguments = 5;
constexpr UINT kNewWindowAddress = 0;
constexpr UINT kNewWindowFlags = 2;
// NWMF_USERINITIATED among the flags: the player's click or key asked for the window.
constexpr long kUserInitiated = 0x2;
constexpr UINT kNewWindowCancel = 3;
constexpr UINT kDocumentCompleteArguments = 2;
constexpr UINT kDocumentCompleteFrame = 1;
constexpr UINT kNavigateErrorArguments = 5;
constexpr UINT kNavigateErrorFrame = 4;
constexpr UINT kNavigateErrorAddress = 3;
constexpr UINT kNavigateErrorStatus = 1;
constexpr UINT kNavigateErrorCancel = 0;

// The browser object an event is about.
IDispatch* FrameArgument(const VARIANT& argument) {
    switch (V_VT(&argument)) {
        case VT_DISPATCH:
            return V_DISPATCH(&argument);
        case VT_BYREF | VT_DISPATCH:
            return V_DISPATCHREF(&argument) != nullptr ? *V_DISPATCHREF(&argument) : nullptr;
        default:
            return nullptr;
    }
}

// A number argument, given directly or in a variant by reference.
long LongArgument(const VARIANT& argument) {
    switch (V_VT(&argument)) {
        case VT_I4:
            return V_I4(&argument);
        case VT_BYREF | VT_VARIANT:
            return V_VARIANTREF(&argument) != nullptr ? LongArgument(*V_VARIANTREF(&argument)) : 0;
        default:
            return 0;
    }
}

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
    } else if (id == DISPID_DOCUMENTCOMPLETE && parameters->cArgs == kDocumentCompleteArguments) {
        OnDocumentComplete(*parameters);
    } else if (id == DISPID_NAVIGATEERROR && parameters->cArgs == kNavigateErrorArguments) {
        OnNavigateError(*parameters);
    }
    return S_OK;
}

void BrowserEvents::OnBeforeNavigate(const DISPPARAMS& parameters) {
    const std::optional<std::u16string> address =
        StringArgument(parameters.rgvarg[kBeforeNavigateAddress]);
    // With its view gone nothing may load any more.
    if (handler_ == nullptr ||
        (address && handler_->BeforeNavigate(FrameArgument(parameters.rgvarg[kBeforeNavigateFrame]),
                                             *address))) {
        Cancel(parameters.rgvarg[kBeforeNavigateCancel]);
    }
}

void BrowserEvents::OnNewWindow(const DISPPARAMS& parameters) {
    // Pages never get windows of their own; the host decides where the address goes.
    Cancel(parameters.rgvarg[kNewWindowCancel]);
    const std::optional<std::u16string> address =
        StringArgument(parameters.rgvarg[kNewWindowAddress]);
    if (handler_ != nullptr && address) {
        const bool user_gesture =
            (LongArgument(parameters.rgvarg[kNewWindowFlags]) & kUserInitiated) != 0;
        handler_->NewWindow(*address, user_gesture);
    }
}

void BrowserEvents::OnDocumentComplete(const DISPPARAMS& parameters) {
    if (handler_ != nullptr) {
        handler_->DocumentComplete(FrameArgument(parameters.rgvarg[kDocumentCompleteFrame]));
    }
}

void BrowserEvents::OnNavigateError(const DISPPARAMS& parameters) {
    const std::optional<std::u16string> address =
        StringArgument(parameters.rgvarg[kNavigateErrorAddress]);
    if (handler_ != nullptr &&
        handler_->NavigateError(FrameArgument(parameters.rgvarg[kNavigateErrorFrame]),
                                address.value_or(u""),
                                LongArgument(parameters.rgvarg[kNavigateErrorStatus]))) {
        Cancel(parameters.rgvarg[kNavigateErrorCancel]);
    }
}

}  // namespace platform::win32
