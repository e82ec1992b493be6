#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/WebView.h"

namespace platform {
class Backend;
}

// Stands between a web view and its host. It passes on to the host what the host decides
// (navigations, new windows, focus) and itself keeps the page showing something useful,
// whichever engine draws it:
// - a load that fails, or has not finished after kLoadTimeLimitMs, is replaced by a page that
//   says why, and the address is tried again after 2, 4, 8 ... up to 60 seconds;
// - a page the engine lost is loaded again, unless that happened kLossesBeforeGivingUp times
//   within kLossWindowMs: then a page with a retry link shows instead;
// - a page that does not answer (a script that never ends) is ended when the player asks for
//   it again, and, where the host wants it, after kUnresponsiveLimitMs without being asked; it
//   is then lost and loaded again, and only the end the player asked for is no loss the page
//   caused;
// - a new window reaches the host only for a web address (http or https) the player's own
//   click or key asked for, and then only one for each press: a page cannot hand the desktop
//   a local file, another scheme's address or a burst of windows;
// - the page never goes to an address of a scheme the engine has nothing to show for (a
//   mailto: or ssh: link would replace it with the engine's own error text): it stays;
// - a view the host destroys while it answers a navigation lets nothing more load.
class PageKeeper final : public platform::WebViewSink {
  public:
    static constexpr int kLoadTimeLimitMs = 20000;
    static constexpr int kFirstRetryMs = 2000;
    static constexpr int kLongestRetryMs = 60000;
    static constexpr int kLossesBeforeGivingUp = 3;
    static constexpr int kLossWindowMs = 30000;
    static constexpr int kUnresponsiveLimitMs = 10000;

    PageKeeper(platform::WebViewSink& host, platform::Backend& timers);
    ~PageKeeper() override;
    PageKeeper(const PageKeeper&) = delete;
    PageKeeper& operator=(const PageKeeper&) = delete;

    // The view this keeps, once it is made; null when it goes, which stops every timer.
    void Attach(platform::WebView* view);
    // The program's own entry page on its site: an HTTP error answered for it counts as a
    // failed load (the site is not ready), not as the page to show. Other pages show the
    // site's error pages as sent.
    void SetEntryPage(std::u16string address) { entry_page_ = std::move(address); }
    // Pages that do not answer for kUnresponsiveLimitMs are ended without the player asking:
    // for hosts that give the player no way to ask.
    void EndPageWhenUnresponsive(bool enabled);
    // The player asks for the page again.
    void Refresh();

    bool OnBeforeNavigate(std::u16string_view address) override;
    void OnNewWindow(std::u16string_view address, bool user_gesture) override;
    void OnWebViewFocus() override;
    void OnPlayerInput() override;
    void OnLoadStarted() override;
    void OnLoadFinished() override;
    bool OnLoadFailed(std::u16string_view address, bool cancelled) override;
    bool OnErrorStatus(std::u16string_view address, int status) override;
    void OnPageLost() override;
    void OnPageResponsive(bool responsive) override;

  private:
    enum class Ending { kNone, kByPlayer, kByKeeper };

    void EndPage(Ending ending);
    void UpdateUnresponsiveTimer();
    void StopTimer(std::uint64_t& timer);
    void StopAllTimers();
    void OnLoadTimeLimit();
    int NextRetryMs() const;

    platform::WebViewSink& host_;
    platform::Backend& timers_;
    platform::WebView* view_ = nullptr;
    std::uint64_t load_timer_ = 0;          // the current load's time limit; 0 for none
    std::uint64_t retry_timer_ = 0;         // the next try of a failed address; 0 for none
    std::uint64_t unresponsive_timer_ = 0;  // ends a page that does not answer; 0 for none
    bool end_unresponsive_ = false;
    bool responsive_ = true;
    Ending ending_ = Ending::kNone;  // the page was ended and its loss is still to come
    bool may_open_window_ = false;   // the player pressed something since the last new window
    std::u16string retry_address_;
    bool timed_out_ = false;
    std::u16string entry_page_;
    int error_status_ = 0;  // the entry page's error answer the engine was told to drop
    int failures_ = 0;      // loads failed in a row
    // One timer for each loss of the page lately; each forgets its loss when it fires.
    std::vector<std::uint64_t> losses_;
    // Tells a call into the host whether the host destroyed this keeper meanwhile.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
