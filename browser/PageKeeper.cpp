#include "browser/PageKeeper.h"

#include <algorithm>
#include <utility>

#include "base/TextEncoding.h"
#include "browser/ErrorPages.h"
#include "browser/WebAddress.h"
#include "platform/Backend.h"

namespace {

// What a page may show: the web, the engine's own blank and frame documents, and content a
// page makes itself. Other schemes (mailto:, ssh:, file: ...) would only leave the engine's
// error text in place of the page.
bool MayShow(std::u16string_view address) {
    if (address.empty()) {
        return true;
    }
    const std::u16string scheme = browser::SchemeOf(address);
    return browser::IsWebAddress(address) || scheme == u"about" || scheme == u"data" ||
           scheme == u"blob";
}

}  // namespace

PageKeeper::PageKeeper(platform::WebViewSink& host, platform::Backend& timers)
    : host_(host), timers_(timers) {}

PageKeeper::~PageKeeper() {
    StopAllTimers();
}

void PageKeeper::Attach(platform::WebView* view) {
    view_ = view;
    if (view_ == nullptr) {
        StopAllTimers();
    }
}

void PageKeeper::EndPageWhenUnresponsive(bool enabled) {
    end_unresponsive_ = enabled;
    UpdateUnresponsiveTimer();
}

void PageKeeper::Refresh() {
    if (view_ == nullptr || ending_ != Ending::kNone) {
        return;  // the page comes back when its end is reported
    }
    // A page that does not answer would not hear the reload either.
    if (!responsive_) {
        EndPage(Ending::kByPlayer);
        return;
    }
    view_->Reload();
}

void PageKeeper::OnPageResponsive(bool responsive) {
    responsive_ = responsive;
    UpdateUnresponsiveTimer();
    host_.OnPageResponsive(responsive);
}

void PageKeeper::UpdateUnresponsiveTimer() {
    if (responsive_ || !end_unresponsive_ || view_ == nullptr || ending_ != Ending::kNone) {
        StopTimer(unresponsive_timer_);
        return;
    }
    if (unresponsive_timer_ == 0) {
        unresponsive_timer_ = timers_.StartTimer(kUnresponsiveLimitMs, [this] {
            unresponsive_timer_ = 0;
            EndPage(Ending::kByKeeper);
        });
    }
}

void PageKeeper::EndPage(Ending ending) {
    ending_ = ending;
    StopTimer(unresponsive_timer_);
    view_->EndPage();  // reported back as a loss
}

void PageKeeper::StopTimer(std::uint64_t& timer) {
    if (timer != 0) {
        timers_.StopTimer(std::exchange(timer, 0));
    }
}

void PageKeeper::StopAllTimers() {
    StopTimer(load_timer_);
    StopTimer(retry_timer_);
    StopTimer(unresponsive_timer_);
    for (std::uint64_t loss : std::exchange(losses_, {})) {
        timers_.StopTimer(loss);
    }
}

bool PageKeeper::OnBeforeNavigate(std::u16string_view address) {
    if (!MayShow(address)) {
        return true;
    }
    const std::weak_ptr<int> alive = alive_;
    const bool cancel = host_.OnBeforeNavigate(address);
    // A view the host dropped meanwhile loads nothing more.
    return cancel || alive.expired() || view_ == nullptr;
}

void PageKeeper::OnNewWindow(std::u16string_view address, bool user_gesture) {
    // Blank windows are a script's to fill; nothing leaves unasked, and a burst is cut to one,
    // quietly.
    if (!user_gesture || !may_open_window_ || !browser::IsWebAddress(address)) {
        return;
    }
    may_open_window_ = false;
    host_.OnNewWindow(address, true);
}

void PageKeeper::OnPlayerInput() {
    may_open_window_ = true;
    host_.OnPlayerInput();
}

void PageKeeper::OnWebViewFocus() {
    host_.OnWebViewFocus();
}

void PageKeeper::OnLoadStarted() {
    // The player or the page went somewhere: the failed address waits no longer.
    StopTimer(retry_timer_);
    timed_out_ = false;
    error_status_ = 0;
    StopTimer(load_timer_);
    load_timer_ = timers_.StartTimer(kLoadTimeLimitMs, [this] {
        load_timer_ = 0;
        OnLoadTimeLimit();
    });
}

void PageKeeper::OnLoadTimeLimit() {
    timed_out_ = true;
    if (view_ != nullptr) {
        view_->StopLoading();  // reported back as a cancelled failure
    }
}

void PageKeeper::OnLoadFinished() {
    StopTimer(load_timer_);
    failures_ = 0;
}

int PageKeeper::NextRetryMs() const {
    return std::min(kFirstRetryMs << std::min(failures_, 5), kLongestRetryMs);
}

bool PageKeeper::OnLoadFailed(std::u16string_view address, bool cancelled) {
    StopTimer(load_timer_);
    const bool timed_out = std::exchange(timed_out_, false);
    const int error_status = std::exchange(error_status_, 0);
    // Loads the host cancelled, or that another replaced, are no failure of the site.
    if ((cancelled && !timed_out && error_status == 0) || view_ == nullptr) {
        return false;
    }
    const int retry_ms = NextRetryMs();
    ++failures_;
    retry_address_ = address;
    const std::string utf8 = base::ToUtf8(address);
    view_->ShowHtml(browser::LoadFailedPage(utf8, timed_out, retry_ms / 1000, error_status),
                    address);
    StopTimer(retry_timer_);
    retry_timer_ = timers_.StartTimer(retry_ms, [this] {
        retry_timer_ = 0;
        if (view_ != nullptr) {
            view_->Navigate(retry_address_);
        }
    });
    return true;
}

bool PageKeeper::OnErrorStatus(std::u16string_view address, int status) {
    if (view_ == nullptr || entry_page_.empty() || address != entry_page_) {
        return false;
    }
    error_status_ = status;
    return true;
}

void PageKeeper::OnPageLost() {
    const Ending ending = std::exchange(ending_, Ending::kNone);
    responsive_ = true;  // whatever runs the page next is a new one
    StopTimer(unresponsive_timer_);
    if (view_ == nullptr) {
        return;
    }
    // The player's refresh is no loss of the page's.
    if (ending == Ending::kByPlayer) {
        view_->Reload();
        return;
    }
    // The page would stay frozen on its last frame and never take input again.
    const std::uint64_t loss = timers_.StartTimer(kLossWindowMs, [this] {
        losses_.erase(losses_.begin());  // the oldest loss is the one that expires first
    });
    losses_.push_back(loss);
    if (static_cast<int>(losses_.size()) < kLossesBeforeGivingUp) {
        view_->Reload();
        return;
    }
    for (std::uint64_t timer : std::exchange(losses_, {})) {
        timers_.StopTimer(timer);
    }
    const std::u16string address = view_->CurrentAddress();
    view_->ShowHtml(browser::PageLostPage(base::ToUtf8(address)), address);
}
