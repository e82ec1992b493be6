#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/WebView.h"
#include "ui/window/CWnd.h"
#include "ui/window/HostedChild.h"

class CCustomControlSite;
class PageKeeper;

// A browser control: a child window whose content is a web page. Its host is the dialog it
// sits in, which hears its navigation events through IBrowserEventSink.
class CWebExplorer : public CWnd {
  public:
    static constexpr std::u16string_view kClassId = u"{8856F961-340A-11D0-A96B-00C04FD705A2}";

    CWebExplorer();
    ~CWebExplorer() override;

    // The page engine starts once the message loop is idle, so windows show before it; a
    // navigation asked for earlier happens then. Refresh does nothing without a page, and
    // ends a page that does not answer before loading it again.
    void Navigate(std::u16string_view address);
    void Refresh();
    // The right button reaches the page as the left one. The page's own input never passes
    // through the framework's pre-translation, so a window that renumbers the right button asks
    // its page for the same here; it holds for a page made later too.
    void SetRightButtonAsLeft(bool enabled);
    // Silences the page, now or once it exists.
    void SetMuted(bool muted);
    // The host's entry page on its site, whose error answers count as failed loads, tried
    // again later, instead of pages to show.
    void SetEntryPage(std::u16string_view address);

    // Null until the control is created, and when the engine could not start.
    platform::WebView* View() const { return view_.get(); }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void TakeOverFrom(CWnd& previous) override;

  private:
    class Events;

    void CreateView();
    void DestroyView();

    std::unique_ptr<CCustomControlSite> site_;
    // Speaks for the window, not for this object, so it survives a hand-over of the window.
    std::unique_ptr<Events> events_;
    // Between the page and events_: what a failed load or a lost page leads to.
    std::unique_ptr<PageKeeper> keeper_;
    std::unique_ptr<platform::WebView> view_;
    // Declared after the view, so the hosting ends before the view goes.
    ui::HostedChild hosting_;
    std::u16string pending_address_;
    bool right_as_left_ = false;
    bool muted_ = false;
    std::u16string entry_page_;
};
