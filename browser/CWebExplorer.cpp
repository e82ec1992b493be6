/*
 * Hosts a web page in a child window whose engine starts late. WM_CREATE posts a private message,
 * and handling that message builds the site, the event relay, the page keeper and the view. Until
 * then, Navigate, SetRightButtonAsLeft, SetMuted and SetEntryPage only record their values, and
 * CreateView applies them. Teardown detaches the keeper and ends hosting before the view is freed.
 * TakeOverFrom moves all of this state over from another control.
 */
#include "browser/CWebExplorer.h"

#include <utility>

#include "browser/CCustomControlSite.h"
#include "browser/CCustomOccManager.h"
#include "browser/IBrowserEventSink.h"
#include "browser/PageKeeper.h"
#include "platform/Backend.h"
#include "ui/WinApi.h"
#include "ui/window/Framework.h"

// Passes the page's navigation events to the dialog the browser window sits in.
class CWebExplorer::Events final : public platform::WebViewSink {
  public:
    // Keeps the handle rather than the control, and finds the dialog through the window on each
    // event.
    explicit Events(HWND hwnd) : hwnd_(hwnd) {}

    bool OnBeforeNavigate(std::u16string_view address) override {
        CWnd* browser = CWnd::FromHandle(hwnd_);
        auto* host =
            browser != nullptr ? dynamic_cast<IBrowserEventSink*>(browser->GetParent()) : nullptr;
        // Without a parent that hears the events, the navigation goes ahead.
        if (host == nullptr) {
            return false;
        }
        bool cancel = false;
        host->OnBeforeNavigate2(std::u16string(address), &cancel);
        return cancel;
    }

    // Pages never get windows of their own here: what a page opens in a new window goes to
    // the player's default web browser.
    void OnNewWindow(std::u16string_view address, bool) override { ShellExecuteOpen(address); }

  private:
    HWND hwnd_;
};

namespace {

// Posted to itself when created: the page engine starts after what is queued before it.
constexpr UINT kCreateView = WM_USER + 0x3E8;

}  // namespace

CWebExplorer::CWebExplorer() = default;

CWebExplorer::~CWebExplorer() {
    // The page goes before the window it lives in.
    DestroyView();
}

void CWebExplorer::Navigate(std::u16string_view address) {
    if (view_ != nullptr) {
        view_->Navigate(address);
    } else {
        // Only the latest address asked for before the view exists is kept.
        pending_address_ = address;
    }
}

void CWebExplorer::Refresh() {
    if (view_ != nullptr) {
        // Goes through the keeper rather than straight to the view.
        keeper_->Refresh();
    }
}

void CWebExplorer::SetRightButtonAsLeft(bool enabled) {
    right_as_left_ = enabled;
    if (view_ != nullptr) {
        view_->SetRightButtonAsLeft(enabled);
    }
}

void CWebExplorer::SetMuted(bool muted) {
    muted_ = muted;
    if (view_ != nullptr) {
        view_->SetMuted(muted);
    }
}

void CWebExplorer::SetEntryPage(std::u16string_view address) {
    entry_page_ = address;
    if (keeper_ != nullptr) {
        keeper_->SetEntryPage(entry_page_);
    }
}

LRESULT CWebExplorer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base procedure runs first, so the post on WM_CREATE happens once the window exists.
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            PostMessage(kCreateView);
            break;
        case kCreateView:
            CreateView();
            break;
        case WM_DESTROY:
            DestroyView();
            break;
        default:
            break;
    }
    return result;
}

void CWebExplorer::CreateView() {
    CCustomOccManager* manager = AfxGetControlContainerManager();
    if (manager == nullptr) {
        // With no manager the view stays null, and addresses keep being queued.
        return;
    }
    site_ = manager->CreateSite();
    events_ = std::make_unique<Events>(m_hWnd);
    platform::Backend& backend = ui::Framework::Get().Backend();
    keeper_ = std::make_unique<PageKeeper>(*events_, backend);
    keeper_->SetEntryPage(entry_page_);
    view_ = backend.CreateWebView(ui::HostedChild::NativeParentOf(*this), *keeper_,
                                  site_->HostSettings());
    if (view_ == nullptr) {
        // When the engine fails, the keeper stays unattached, hosting does not start and the
        // queued address is kept.
        return;
    }
    keeper_->Attach(view_.get());
    // Not every window offers a refresh: the launcher's page has no other way back.
    keeper_->EndPageWhenUnresponsive(true);
    hosting_.Start(*this, *view_);
    view_->SetRightButtonAsLeft(right_as_left_);
    view_->SetMuted(muted_);
    if (!pending_address_.empty()) {
        // exchange empties the queue, so the address is sent only once.
        view_->Navigate(std::exchange(pending_address_, std::u16string()));
    }
}

void CWebExplorer::DestroyView() {
    if (keeper_ != nullptr) {
        // Detached first, so the keeper holds no pointer to the view once it is freed.
        keeper_->Attach(nullptr);
    }
    hosting_.End();
    view_.reset();
}

void CWebExplorer::TakeOverFrom(CWnd& previous) {
    // A window that is not a CWebExplorer hands over nothing; otherwise the live page moves here
    // instead of being created again.
    if (auto* browser = dynamic_cast<CWebExplorer*>(&previous)) {
        site_ = std::move(browser->site_);
        events_ = std::move(browser->events_);
        keeper_ = std::move(browser->keeper_);
        view_ = std::move(browser->view_);
        hosting_ = std::move(browser->hosting_);
        pending_address_ = std::move(browser->pending_address_);
        right_as_left_ = browser->right_as_left_;
        muted_ = browser->muted_;
        entry_page_ = std::move(browser->entry_page_);
    }
}
