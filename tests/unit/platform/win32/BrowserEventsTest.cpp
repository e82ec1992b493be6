/*
 * Tests that BrowserEvents turns the browser control's IDispatch::Invoke calls into calls on its
 * Handler, and writes the handler's answers back into the cancel argument. BeforeNavigate and
 * NewWindow build their argument arrays in reverse order, as the control does, raise them through
 * Invoke, and report the VARIANT_BOOL that the events object wrote through the by-reference cancel
 * slot. The recording Handler lets each test check what was reported. Every test makes a new
 * Handler and a new events object through MakeComObject, and Detach stops all reporting to the
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/BrowserEvents.h"
#include "platform/win32/Bstr.h"

// After windows.h, included as the platform includes it.
#include <exdispid.h>

namespace {

using platform::win32::BrowserEvents;
using platform::win32::Bstr;
using platform::win32::MakeBstr;
using platform::win32::MakeComObject;

// Cancels the addresses that hold "stop", takes over failed loads whose status is negative,
// and records what it hears.
class Handler final : public BrowserEvents::Handler {
  public:
    // Records the address and asks for cancellation only when it contains "stop".
    bool BeforeNavigate(IDispatch*, std::u16string_view address) override {
        asked.emplace_back(address);
        return address.find(u"stop") != std::u16string_view::npos;
    }
    void NewWindow(std::u16string_view address, bool user_gesture) override {
        new_windows.emplace_back(address);
        gestures.push_back(user_gesture);
    }
    void DocumentComplete(IDispatch* frame) override { completed.push_back(frame); }
    // Asks the events object to set cancel exactly when the status is negative.
    bool NavigateError(IDispatch* frame, std::u16string_view address, long status) override {
        failed.push_back({frame, std::u16string(address), status});
        return status < 0;
    }

    // The address is copied because the view is only known to be valid during the call.
    struct Failure {
        IDispatch* frame;
        std::u16string address;
        long status;
    };
    std::vector<std::u16string> asked;
    std::vector<std::u16string> new_windows;
    // Holds one entry per NewWindow report, in order, in step with new_windows.
    std::vector<bool> gestures;
    std::vector<IDispatch*> completed;
    std::vector<Failure> failed;
};

// A browser object for events to name; nothing calls it.
IDispatch* const kFrame = reinterpret_cast<IDispatch*>(0x1000);

// The control's BeforeNavigate2 call: frame, address, flags, target, post data, headers and
// cancel, held last to first, the address as a variant by reference.
class BeforeNavigate {
  public:
    // Index 6 is the frame and index 0 is cancel. Only the address (5) and cancel (0) are filled
    // in; the rest stay VT_EMPTY from VariantInit. The arguments point at address_ and cancel_
    // inside this object, so it must not be copied or moved while they are in use, which is why
    // each object is raised once as a temporary.
    explicit BeforeNavigate(std::u16string_view address) : text_(MakeBstr(address)) {
        for (VARIANT& argument : arguments_) {
            VariantInit(&argument);
        }
        VariantInit(&address_);
        V_VT(&address_) = VT_BSTR;
        V_BSTR(&address_) = text_.get();
        V_VT(&arguments_[5]) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&arguments_[5]) = &address_;
        V_VT(&arguments_[0]) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&arguments_[0]) = &cancel_;
    }
    bool RaiseOn(BrowserEvents& events) {
        // Seven positional arguments and no named ones.
        DISPPARAMS parameters{arguments_, nullptr, 7, 0};
        EXPECT_EQ(events.Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, LOCALE_USER_DEFAULT,
                                DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                  S_OK);
        // If the events object never writes through the reference, cancel_ stays VARIANT_FALSE and
        // this returns false.
        return cancel_ == VARIANT_TRUE;
    }

  private:
    // Owns the BSTR that address_ only borrows; no VARIANT here is ever cleared, so the string is
    // freed once, by text_.
    Bstr text_;
    VARIANT address_;
    VARIANT arguments_[7];
    VARIANT_BOOL cancel_ = VARIANT_FALSE;
};

// NewWindow3: new window, cancel, flags, referrer and address, last to first.
class NewWindow {
  public:
    // Index 4 is the new-window out pointer and index 0 is the address; the referrer is the same
    // for every call.
    explicit NewWindow(std::u16string_view address, long flags = 0)
        : text_(MakeBstr(address)), referrer_(MakeBstr(u"http://site.test/")) {
        for (VARIANT& argument : arguments_) {
            VariantInit(&argument);
        }
        V_VT(&arguments_[0]) = VT_BSTR;
        V_BSTR(&arguments_[0]) = text_.get();
        V_VT(&arguments_[1]) = VT_BSTR;
        V_BSTR(&arguments_[1]) = referrer_.get();
        V_VT(&arguments_[2]) = VT_I4;
        V_I4(&arguments_[2]) = flags;
        V_VT(&arguments_[3]) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&arguments_[3]) = &cancel_;
        V_VT(&arguments_[4]) = VT_BYREF | VT_DISPATCH;
        // window_ starts out null, and the events object may write a window through this
        // reference.
        V_DISPATCHREF(&arguments_[4]) = &window_;
    }
    bool RaiseOn(BrowserEvents& events) {
        DISPPARAMS parameters{arguments_, nullptr, 5, 0};
        EXPECT_EQ(events.Invoke(DISPID_NEWWINDOW3, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                &parameters, nullptr, nullptr, nullptr),
                  S_OK);
        return cancel_ == VARIANT_TRUE;
    }

  private:
    Bstr text_;
    Bstr referrer_;
    IDispatch* window_ = nullptr;
    VARIANT arguments_[5];
    VARIANT_BOOL cancel_ = VARIANT_FALSE;
};

// The empty address is asked about like any other and is not cancelled. Each case checks that
// exactly one BeforeNavigate reached the handler and no NewWindow did.
TEST(BrowserEventsTest, EveryNavigationIsAskedAndCancelledWhenTheHandlerSaysSo) {
    struct Case {
        std::u16string address;
        bool cancelled;
    };
    const Case cases[] = {
        {u"http://127.0.0.1:8080/client", false},
        {u"http://127.0.0.1:8080/play?stop=1#end", true},
        {u"about:blank", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        Handler handler;
        const auto events = MakeComObject<BrowserEvents>(handler);
        // PrintToString makes the UTF-16 address readable in the failure message.
        EXPECT_EQ(BeforeNavigate(c.address).RaiseOn(*events), c.cancelled)
            << testing::PrintToString(c.address);
        EXPECT_EQ(handler.asked, std::vector<std::u16string>{c.address});
        EXPECT_TRUE(handler.new_windows.empty());
    }
}

// The cancel flag must be set whatever the handler does, since NewWindow returns nothing. The
// empty asked list shows that a new window is not also passed through BeforeNavigate.
TEST(BrowserEventsTest, NewWindowsAreAlwaysCancelledAndReported) {
    for (std::u16string_view address : {u"http://site.test/news", u"about:blank", u""}) {
        Handler handler;
        const auto events = MakeComObject<BrowserEvents>(handler);
        EXPECT_TRUE(NewWindow(address).RaiseOn(*events)) << testing::PrintToString(address);
        EXPECT_EQ(handler.new_windows, std::vector<std::u16string>{std::u16string(address)});
        EXPECT_TRUE(handler.asked.empty());
    }
}

// NWMF_USERINITIATED (0x2) says the player's click or key asked; other flags say nothing of it.
TEST(BrowserEventsTest, ANewWindowSaysWhetherThePlayerAskedForIt) {
    // 0x6 has the 0x2 bit set and counts as a gesture; 0x4 and 0x10000 lack it and do not.
    const struct {
        long flags;
        bool user_gesture;
    } cases[] = {{0x0, false}, {0x2, true}, {0x6, true}, {0x4, false}, {0x10000, false}};
    for (const auto& c : cases) {
        Handler handler;
        const auto events = MakeComObject<BrowserEvents>(handler);
        // Only the gesture flag is checked here; the cancel result is ignored.
        NewWindow(u"http://site.test/news", c.flags).RaiseOn(*events);
        EXPECT_EQ(handler.gestures, std::vector<bool>{c.user_gesture}) << c.flags;
    }
}

// DocumentComplete(frame, address) and NavigateError(frame, address, target, status, cancel),
// last to first, as the control raises them: the frame directly, the rest by reference.
TEST(BrowserEventsTest, FinishedAndFailedLoadsAreReportedWithTheirFrame) {
    // One handler and one events object are shared by the DocumentComplete call and both
    // NavigateError calls.
    Handler handler;
    const auto events = MakeComObject<BrowserEvents>(handler);
    const Bstr address = MakeBstr(u"http://127.0.0.1:9/client");
    // Two arguments in reverse order: index 1 holds the frame and index 0 holds the address BSTR
    // itself, not a reference to it.
    VARIANT complete[2];
    VariantInit(&complete[0]);
    V_VT(&complete[0]) = VT_BSTR;
    V_BSTR(&complete[0]) = address.get();
    VariantInit(&complete[1]);
    V_VT(&complete[1]) = VT_DISPATCH;
    V_DISPATCH(&complete[1]) = kFrame;
    DISPPARAMS complete_parameters{complete, nullptr, 2, 0};
    EXPECT_EQ(events->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, LOCALE_USER_DEFAULT,
                             DISPATCH_METHOD, &complete_parameters, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(handler.completed, std::vector<IDispatch*>{kFrame});

    // A negative status is a connection that failed; a positive one the site's HTTP answer.
    for (long status : {static_cast<long>(0x800C0007), 404L}) {
        VARIANT url;
        VariantInit(&url);
        V_VT(&url) = VT_BSTR;
        V_BSTR(&url) = address.get();
        VARIANT code;
        VariantInit(&code);
        V_VT(&code) = VT_I4;
        V_I4(&code) = status;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // Index 4 is the frame, 3 the address by reference, 1 the status by reference and 0 cancel
        // by reference; the target at index 2 stays VT_EMPTY.
        VARIANT failed[5];
        for (VARIANT& argument : failed) {
            VariantInit(&argument);
        }
        V_VT(&failed[0]) = VT_BYREF | VT_BOOL;
        V_BOOLREF(&failed[0]) = &cancel;
        V_VT(&failed[1]) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&failed[1]) = &code;
        V_VT(&failed[3]) = VT_BYREF | VT_VARIANT;
        V_VARIANTREF(&failed[3]) = &url;
        V_VT(&failed[4]) = VT_DISPATCH;
        V_DISPATCH(&failed[4]) = kFrame;
        DISPPARAMS parameters{failed, nullptr, 5, 0};
        // Cleared on each pass so that exactly one report from this call is expected.
        handler.failed.clear();
        EXPECT_EQ(events->Invoke(DISPID_NAVIGATEERROR, IID_NULL, LOCALE_USER_DEFAULT,
                                 DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
                  S_OK);
        ASSERT_EQ(handler.failed.size(), 1u) << status;
        EXPECT_EQ(handler.failed[0].frame, kFrame);
        EXPECT_EQ(handler.failed[0].address, u"http://127.0.0.1:9/client");
        EXPECT_EQ(handler.failed[0].status, status);
        // The handler returns status < 0, so cancel must be VARIANT_TRUE for the negative status
        // and stay VARIANT_FALSE for 404.
        EXPECT_EQ(cancel == VARIANT_TRUE, status < 0)
            << status << ": the control's own error page is kept off only when the host asks";
    }
}

// After Detach, the handler hears nothing, yet both navigation and the new window come back
// cancelled.
TEST(BrowserEventsTest, OnceDetachedNothingIsReportedAndNothingMoreLoads) {
    Handler handler;
    const auto events = MakeComObject<BrowserEvents>(handler);
    events->Detach();
    EXPECT_TRUE(BeforeNavigate(u"http://site.test/").RaiseOn(*events));
    EXPECT_TRUE(NewWindow(u"http://site.test/news").RaiseOn(*events));
    EXPECT_TRUE(handler.asked.empty());
    EXPECT_TRUE(handler.new_windows.empty());
}

// Each call carries no arguments at all. The handled ids must return S_OK without calling the
// handler, and DISPID_DOWNLOADBEGIN, which has no handler method, must return S_OK as well.
TEST(BrowserEventsTest, OtherEventsAndMalformedCallsAreLeftAlone) {
    Handler handler;
    const auto events = MakeComObject<BrowserEvents>(handler);
    DISPPARAMS empty{};
    for (DISPID id : {DISPID_BEFORENAVIGATE2, DISPID_NEWWINDOW3, DISPID_DOCUMENTCOMPLETE,
                      DISPID_NAVIGATEERROR, DISPID_DOWNLOADBEGIN}) {
        EXPECT_EQ(events->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &empty,
                                 nullptr, nullptr, nullptr),
                  S_OK);
    }
    EXPECT_TRUE(handler.asked.empty());
    EXPECT_TRUE(handler.new_windows.empty());
    EXPECT_TRUE(handler.completed.empty());
    EXPECT_TRUE(handler.failed.empty());
}

}  // namespace
