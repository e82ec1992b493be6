/*
 * Exercises a PageKeeper placed between a headless web view and a recording Host, moving the
 * backend's clock to check when failed or slow loads are tried again, when a lost or unresponsive
 * page is reloaded, ended or given up on, and which navigations and new windows reach the host.
 * The fixture builds the parent window, then the keeper around the host, then a view whose sink is
 * the keeper, and attaches that view to the keeper last. Members are declared so the view is
 * destroyed before the keeper it reports to, and the host outlives both. A last test checks that
 * the error pages escape the address they put in their retry link.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/ErrorPages.h"
#include "browser/PageKeeper.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/unit/support/FrameworkFixture.h"
#include "ui/window/HostedChild.h"

namespace {

using platform::headless::HeadlessWebView;

// Every retry test loads this address; Tries counts exact matches of it in view.loaded, so loads
// of any other address never count as tries.
const std::u16string kSite = u"http://127.0.0.1:8631/client";
// These texts are searched for in the view's HTML to tell which of the keeper's error pages is
// showing.
constexpr std::string_view kCannotConnect = "无法连接到游戏服务器。";
constexpr std::string_view kNoAnswerInTime = "游戏服务器长时间没有响应。";
constexpr std::string_view kPageLost = "页面多次意外停止";

// The host behind the keeper: it notes what reaches it and answers as the test says.
class Host final : public platform::WebViewSink {
  public:
    // Records the address, then defers to answer; with no answer set it returns false, and in the
    // shown tests that lets the navigation go ahead.
    bool OnBeforeNavigate(std::u16string_view address) override {
        asked.emplace_back(address);
        return answer ? answer(address) : false;
    }
    // The gesture flag is dropped: the keeper decides what reaches this point, and the tests only
    // count arrivals.
    void OnNewWindow(std::u16string_view address, bool) override {
        new_windows.emplace_back(address);
    }

    // Set per test; AViewTheHostDropsWhileItAnswersLoadsNothingMore uses it to drop the view from
    // inside the callback.
    std::function<bool(std::u16string_view)> answer;
    std::vector<std::u16string> asked;
    std::vector<std::u16string> new_windows;
};

// A keeper between a page and its host, on the headless backend, whose clock the test moves.
class PageKeeperTest : public test::FrameworkTest {
  protected:
    // The keeper needs host and backend first, and the view needs the keeper as its sink, so the
    // initialiser order follows the member order exactly.
    PageKeeperTest()
        : window_(MakeWindow()),
          keeper(std::make_unique<PageKeeper>(host, backend)),
          owned_view_(
              backend.CreateWebView(ui::HostedChild::NativeParentOf(*window_), *keeper, {})),
          view(static_cast<HeadlessWebView&>(*owned_view_)) {
        // The view was created reporting to the keeper, but the keeper only learns which view to
        // drive here.
        keeper->Attach(&view);
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void; the window records no messages and serves only as the native parent.
    static std::unique_ptr<test::Recorder> MakeWindow() {
        auto window = std::make_unique<test::Recorder>(std::vector<UINT>{});
        EXPECT_TRUE(window->Create(WS_POPUP, CRect::FromXywh(0, 0, 640, 480)));
        return window;
    }

    // The page goes to the site and the site does not answer.
    void FailToLoadTheSite() {
        // FailLoad's second argument false marks a real failure rather than a cancel, and it
        // returns true only when the keeper takes the failure over.
        ASSERT_TRUE(view.RequestNavigation(kSite));
        view.StartLoad();
        ASSERT_TRUE(view.FailLoad(kSite, false)) << "the keeper left the failure to the engine";
    }
    // How many times the site was loaded so far.
    int Tries() const {
        // Counts every load of kSite since the fixture began, including the first request, so a
        // single failed load gives 1.
        return static_cast<int>(std::count(view.loaded.begin(), view.loaded.end(), kSite));
    }

    std::unique_ptr<test::Recorder> window_;
    Host host;
    std::unique_ptr<PageKeeper> keeper;
    std::unique_ptr<platform::WebView> owned_view_;
    HeadlessWebView& view;
};

TEST_F(PageKeeperTest, ASiteThatDoesNotAnswerIsTriedAgainLaterEachTimeUntilItLoads) {
    FailToLoadTheSite();
    // The error page is set as HTML but keeps kSite as its address, so CurrentAddress still
    // reports the site and the page's retry link points at it.
    EXPECT_NE(view.html.find(kCannotConnect), std::string::npos) << view.html;
    EXPECT_EQ(view.html_address, kSite) << "the page's own address must stay, for its link";
    EXPECT_EQ(view.CurrentAddress(), kSite);

    // Each wait doubles, up to a minute; the page says how long it is.
    const int waits[] = {2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (int wait : waits) {
        const int tries = Tries();
        EXPECT_NE(view.html.find(std::to_string(wait / 1000) + " 秒后自动重试"), std::string::npos)
            << "waiting " << wait << " ms: " << view.html;
        // One millisecond short of the wait must load nothing; the final millisecond must load
        // exactly once.
        backend.AdvanceTime(wait - 1);
        EXPECT_EQ(Tries(), tries) << "tried again before " << wait << " ms";
        backend.AdvanceTime(1);
        ASSERT_EQ(Tries(), tries + 1) << "not tried again after " << wait << " ms";
        // Failing the retried load again is what schedules the next, longer wait.
        view.StartLoad();
        ASSERT_TRUE(view.FailLoad(kSite, false));
    }

    // Once it loads, the next failure starts from the shortest wait again.
    backend.AdvanceTime(60000);
    view.StartLoad();
    view.FinishLoad();
    // A fresh failure after a successful load must be retried after 2000 ms, not after the 60000
    // ms reached before.
    ASSERT_TRUE(view.RequestNavigation(kSite));
    view.StartLoad();
    ASSERT_TRUE(view.FailLoad(kSite, false));
    const int tries = Tries();
    backend.AdvanceTime(2000);
    EXPECT_EQ(Tries(), tries + 1);
}

// A failure marked as cancelled is not taken over: no error page is set, and even the longest
// retry time brings no second load.
TEST_F(PageKeeperTest, LoadsThatWereCancelledOrReplacedAreLeftToTheEngine) {
    ASSERT_TRUE(view.RequestNavigation(kSite));
    view.StartLoad();
    EXPECT_FALSE(view.FailLoad(kSite, true));
    EXPECT_TRUE(view.html.empty());
    backend.AdvanceTime(PageKeeper::kLongestRetryMs);
    EXPECT_EQ(Tries(), 1) << "a cancelled load was tried again";
}

// The limit counts from StartLoad: at kLoadTimeLimitMs - 1 the load still runs, at
// kLoadTimeLimitMs it is stopped and the no-answer page shown, and kFirstRetryMs later the site is
// loaded a second time.
TEST_F(PageKeeperTest, ALoadThatTakesTooLongIsStoppedAndSaysSo) {
    ASSERT_TRUE(view.RequestNavigation(kSite));
    view.StartLoad();
    backend.AdvanceTime(PageKeeper::kLoadTimeLimitMs - 1);
    EXPECT_TRUE(view.loading) << "stopped before its time";
    backend.AdvanceTime(1);
    EXPECT_FALSE(view.loading) << "not stopped at its time limit";
    EXPECT_NE(view.html.find(kNoAnswerInTime), std::string::npos) << view.html;
    backend.AdvanceTime(PageKeeper::kFirstRetryMs);
    EXPECT_EQ(Tries(), 2) << "the address was not tried again";

    // A load that ends in time is left alone, and so is the next one's clock.
    view.StartLoad();
    backend.AdvanceTime(PageKeeper::kLoadTimeLimitMs / 2);
    view.FinishLoad();
    backend.AdvanceTime(PageKeeper::kLoadTimeLimitMs);
    EXPECT_NE(view.html.find(kNoAnswerInTime), std::string::npos);
    EXPECT_EQ(Tries(), 2) << "a finished load was stopped later";
}

// Navigating to another address while a retry is pending cancels it, so the player's page is not
// replaced by the failed one.
TEST_F(PageKeeperTest, GoingSomewhereElseCallsOffTheNextTry) {
    FailToLoadTheSite();
    const std::u16string news = u"http://127.0.0.1:8631/news";
    ASSERT_TRUE(view.RequestNavigation(news));
    view.StartLoad();
    view.FinishLoad();
    backend.AdvanceTime(PageKeeper::kLongestRetryMs);
    EXPECT_EQ(Tries(), 1) << "the failed address came back over the page the player chose";
    EXPECT_EQ(view.current, news);
}

// Each loss reloads the page; three losses inside kLossWindowMs make the keeper give up with the
// page-lost page.
TEST_F(PageKeeperTest, ALostPageLoadsAgainUntilItIsLostTooOften) {
    ASSERT_TRUE(view.RequestNavigation(kSite));
    // Losses far enough apart never add up.
    for (int i = 0; i < 4; ++i) {
        view.LosePage();
        backend.AdvanceTime(PageKeeper::kLossWindowMs / 2 + 1);
    }
    EXPECT_EQ(view.reloads, 4);
    EXPECT_TRUE(view.html.empty());

    // Waiting a whole window clears the earlier losses, so the next two quick losses reload (4 + 2
    // = 6) and the third gives up.
    backend.AdvanceTime(PageKeeper::kLossWindowMs);
    view.LosePage();
    view.LosePage();
    EXPECT_EQ(view.reloads, 6);
    view.LosePage();
    EXPECT_EQ(view.reloads, 6) << "the third loss in a short time loaded the page again";
    EXPECT_NE(view.html.find(kPageLost), std::string::npos) << view.html;
    EXPECT_EQ(view.html_address, kSite);

    // The count starts again after giving up.
    view.LosePage();
    EXPECT_EQ(view.reloads, 7);
}

// Refresh on an answering page only reloads; on a page that does not answer it ends the page, and
// the reload waits for the view to report the end.
TEST_F(PageKeeperTest, ARefreshOfAPageThatDoesNotAnswerEndsItAndLoadsItOnce) {
    ASSERT_TRUE(view.RequestNavigation(kSite));
    keeper->Refresh();
    EXPECT_EQ(view.reloads, 1) << "a page that answers is only loaded again";
    EXPECT_EQ(view.ends, 0);

    // More refreshes than losses it takes to give up: none of them is the page's loss.
    for (int i = 1; i <= PageKeeper::kLossesBeforeGivingUp + 1; ++i) {
        view.SetResponsive(false);
        keeper->Refresh();
        // The second press, while the end is still pending, must neither end again nor reload.
        keeper->Refresh();  // the player presses again while the end is under way
        ASSERT_EQ(view.ends, i) << "refresh " << i << " of a page that does not answer";
        ASSERT_EQ(view.reloads, i) << "loaded again before the page's end was reported";
        view.LosePage();
        ASSERT_EQ(view.reloads, i + 1) << "the ended page was not loaded again once";
    }
    EXPECT_TRUE(view.html.empty()) << "ends the player asked for counted as losses: " << view.html;

    // What runs the page now is a new one, which answers until it says otherwise.
    keeper->Refresh();
    EXPECT_EQ(view.ends, PageKeeper::kLossesBeforeGivingUp + 1);
}

// Ending an unresponsive page depends on EndPageWhenUnresponsive and on the page staying silent
// for a whole kUnresponsiveLimitMs.
TEST_F(PageKeeperTest, APageThatDoesNotAnswerForLongIsEndedOnlyWhereTheHostWantsIt) {
    const struct {
        const char* what;
        bool enabled;
        int answers_again_after_ms;  // -1: never
        int ends;
    } kCases[] = {
        {"never answers, ending enabled", true, -1, 1},
        {"answers again just in time", true, PageKeeper::kUnresponsiveLimitMs - 1, 0},
        {"never answers, ending not enabled", false, -1, 0},
    };
    // Each case gets its own keeper and view, so no time or end count leaks between cases; the
    // shared host records across them all.
    for (const auto& c : kCases) {
        PageKeeper own_keeper(host, backend);
        const std::unique_ptr<platform::WebView> owned(
            backend.CreateWebView(ui::HostedChild::NativeParentOf(*window_), own_keeper, {}));
        auto& page = static_cast<HeadlessWebView&>(*owned);
        own_keeper.Attach(&page);
        own_keeper.EndPageWhenUnresponsive(c.enabled);
        ASSERT_TRUE(page.RequestNavigation(kSite)) << c.what;

        page.SetResponsive(false);
        // Answering again at kUnresponsiveLimitMs - 1 resets the measure, so the following full
        // limit ends nothing.
        if (c.answers_again_after_ms >= 0) {
            backend.AdvanceTime(c.answers_again_after_ms);
            page.SetResponsive(true);
        }
        backend.AdvanceTime(PageKeeper::kUnresponsiveLimitMs);
        EXPECT_EQ(page.ends, c.ends) << c.what;
        if (c.ends > 0) {
            page.LosePage();
            EXPECT_EQ(page.reloads, 1) << c.what;
        }
        // A new time without an answer is measured from its own start.
        page.SetResponsive(false);
        backend.AdvanceTime(PageKeeper::kUnresponsiveLimitMs - 1);
        EXPECT_EQ(page.ends, c.ends) << c.what << ": ended before the limit";
        // The keeper is detached before the view, declared after it, is destroyed first at the end
        // of the iteration.
        own_keeper.Attach(nullptr);
    }
}

TEST_F(PageKeeperTest, APageThatStopsAnsweringAfterEveryLoadEndsInTheRetryPage) {
    keeper->EndPageWhenUnresponsive(true);
    ASSERT_TRUE(view.RequestNavigation(kSite));
    // Ends the player did not ask for are the page's losses: it is not loaded without end.
    for (int i = 1; i <= PageKeeper::kLossesBeforeGivingUp; ++i) {
        view.SetResponsive(false);
        backend.AdvanceTime(PageKeeper::kUnresponsiveLimitMs);
        ASSERT_EQ(view.ends, i);
        view.LosePage();
    }
    EXPECT_EQ(view.reloads, PageKeeper::kLossesBeforeGivingUp - 1);
    EXPECT_NE(view.html.find(kPageLost), std::string::npos) << view.html;
}

// Only the web leaves the program, and only when the player asked: never a local file or
// another scheme's handler on the desktop.
TEST_F(PageKeeperTest, OnlyWebAddressesThePlayerAskedForReachTheHost) {
    const struct {
        std::u16string_view address;
        bool user_gesture;
        bool reaches_host;
    } cases[] = {
        {u"http://127.0.0.1:8631/pay", true, true},
        {u"HTTPS://pay.test/", true, true},
        {u"http://127.0.0.1:8631/pay", false, false},
        {u"", true, false},
        {u"about:blank", true, false},
        {u"file:///etc/passwd", true, false},
        {u"file:///home/player/Desktop/game.desktop", true, false},
        {u"/home/player/run.sh", true, false},
        {u"ssh://root@127.0.0.1", true, false},
        {u"ftp://127.0.0.1/", true, false},
        {u"sms:+8610000", true, false},
        {u"mailto:gm@game.test", true, false},
        {u"javascript:alert(1)", true, false},
    };
    // Only http and https, with the scheme matched regardless of case, and only with a user
    // gesture, reach the host; every other scheme, a bare path or an empty address is dropped.
    for (const auto& c : cases) {
        host.new_windows.clear();
        view.RequestNewWindow(c.address, c.user_gesture);
        EXPECT_EQ(host.new_windows.size(), c.reaches_host ? 1u : 0u)
            << testing::PrintToString(std::u16string(c.address)) << " asked by the player "
            << c.user_gesture;
    }
}

// A click handler that opens window after window gets one for the click.
TEST_F(PageKeeperTest, ABurstOfNewWindowsOpensOneForEachPress) {
    // Only RequestNewWindow counts as a press here; the 500 follow-up requests from the same
    // handler are dropped, and the next press passes again.
    view.RequestNewWindow(u"http://127.0.0.1:8631/news");
    for (int i = 0; i < 500; ++i) {
        view.RequestAnotherNewWindow(u"http://127.0.0.1:8631/news");
    }
    EXPECT_EQ(host.new_windows.size(), 1u);
    view.RequestNewWindow(u"http://127.0.0.1:8631/news");
    EXPECT_EQ(host.new_windows.size(), 2u) << "the player's next click was lost";
}

// A mailto: or ssh: link would leave the engine's own error text in place of the page.
TEST_F(PageKeeperTest, ThePageNeverGoesWhereTheEngineHasNothingToShow) {
    const struct {
        std::u16string_view address;
        bool goes;
    } cases[] = {
        {u"http://127.0.0.1:8631/client", true},
        {u"https://pay.test/", true},
        {u"about:blank", true},
        {u"about:srcdoc", true},
        {u"data:text/html,<p>frame</p>", true},
        {u"blob:http://127.0.0.1:8631/0f1e", true},
        {u"mailto:gm@game.test", false},
        {u"ssh://root@127.0.0.1", false},
        {u"file:///etc/passwd", false},
        {u"tel:10000", false},
    };
    // Rejected schemes return false before the host is asked, while http, https, about:, data: and
    // blob: go on and the host is asked once.
    for (const auto& c : cases) {
        host.asked.clear();
        EXPECT_EQ(view.RequestNavigation(c.address), c.goes)
            << testing::PrintToString(std::u16string(c.address));
        EXPECT_EQ(host.asked.size(), c.goes ? 1u : 0u) << "the host was asked about it";
    }
}

TEST_F(PageKeeperTest, AViewTheHostDropsWhileItAnswersLoadsNothingMore) {
    const struct {
        const char* how;
        std::function<void()> drop;
    } cases[] = {
        {"the view taken from the keeper", [this] { keeper->Attach(nullptr); }},
        {"the keeper destroyed", [this] { keeper.reset(); }},
    };
    for (const auto& c : cases) {
        // Captures the case by reference; answer is cleared before the loop moves on, so it never
        // outlives the case.
        host.answer = [&c](std::u16string_view) {
            c.drop();
            return false;
        };
        EXPECT_FALSE(view.RequestNavigation(kSite)) << c.how;
        host.answer = nullptr;
    }
}

// Detaching the view cancels the pending retry, so the longest wait still loads nothing more.
TEST_F(PageKeeperTest, NothingIsTriedOnceTheViewHasGone) {
    FailToLoadTheSite();
    keeper->Attach(nullptr);
    backend.AdvanceTime(PageKeeper::kLongestRetryMs);
    EXPECT_EQ(Tries(), 1);
}

// Both error pages must write the address's quote, angle brackets, ampersand and apostrophe as
// entities inside href, so no literal script tag appears in the page.
TEST(ErrorPagesTest, AnAddressCannotBreakOutOfTheRetryLink) {
    const std::string hostile = "http://x/\"><script>alert(1)</script>&'";
    for (const std::string& page :
         {browser::LoadFailedPage(hostile, false, 2), browser::PageLostPage(hostile)}) {
        EXPECT_EQ(page.find("<script>"), std::string::npos) << page;
        EXPECT_NE(page.find("href=\"http://x/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"
                            "&amp;&#39;\""),
                  std::string::npos)
            << page;
    }
}

}  // namespace
