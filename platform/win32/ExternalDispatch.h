#pragma once

#include "platform/WebView.h"
#include "platform/win32/ComObject.h"

namespace platform::win32 {

// The object pages reach as window.external, answering through the host's settings: a member's
// id by name, and what reading or calling it gives. Every call answers S_OK but a lookup of a
// name the host does not know, so a page's script fails only where it names such a member.
class ExternalDispatch final : public ComObject<IDispatch> {
  public:
    explicit ExternalDispatch(const WebViewSettings& settings);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument_error) override;

  private:
    decltype(WebViewSettings::external_member) member_;
    decltype(WebViewSettings::external_invoke) invoke_;
};

}  // namespace platform::win32
