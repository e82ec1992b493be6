#pragma once

#include <string_view>

#include "platform/win32/ComObject.h"

// After windows.h, included as the platform includes it.
#include <exdisp.h>

namespace platform::win32 {

// What the WebBrowser control raises through its DWebBrowserEvents2 connection point, handed
// to the view that listens: navigations it may cancel, pages asking for new windows, and how
// loads end. `frame` is the browser object the event is about: the control itself for the
// page, another for one of its frames.
class BrowserEvents final : public ComObject<DWebBrowserEvents2> {
  public:
    class Handler {
      public:
        virtual ~Handler() = default;
        // True cancels the navigation.
        virtual bool BeforeNavigate(IDispatch* frame, std::u16string_view address) = 0;
        // The new window is cancelled whatever the handler does. `user_gesture`: the player's
        // click or key asked for it.
        virtual void NewWindow(std::u16string_view address, bool user_gesture) = 0;
        virtual void DocumentComplete(IDispatch* frame) = 0;
        // A load that could not be made; `status` is an HTTP status or an error code. True
        // stops the control from showing its own error page.
        virtual bool NavigateError(IDispatch* frame, std::u16string_view address, long status) = 0;
    };

    explicit BrowserEvents(Handler& handler) : handler_(&handler) {}
    // The handler goes; the control may still hold this object and raise events, which are
    // then left as they come.
    void Detach() { handler_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument_error) override;

  private:
    void OnBeforeNavigate(const DISPPARAMS& parameters);
    void OnNewWindow(const DISPPARAMS& parameters);
    void OnDocumentComplete(const DISPPARAMS& parameters);
    void OnNavigateError(const DISPPARAMS& parameters);

    Handler* handler_;
};

}  // namespace platform::win32
