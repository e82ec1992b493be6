#include <gtest/gtest.h>

#include <string>

#include "platform/windows/WindowsApi.h"

// The command groups as the headers name them, defined here (no import library does) before
// anything else includes their header.
#include <initguid.h>
// After initguid.h.
#include <mshtmhst.h>

#include "platform/win32/BrowserSite.h"
#include "platform/win32/ExternalDispatch.h"

namespace {

using platform::win32::BrowserFrame;
using platform::win32::BrowserSite;
using platform::win32::ExternalDispatch;
using platform::win32::MakeComObject;
using platform::windows::ComPtr;

// A command group the host has never heard of.
constexpr GUID kOtherGroup = {
    0x0badc0de, 0x1234, 0x5678, {0x9a, 0xbc, 0xde, 0xf0, 0x12, 0x34, 0x56, 0x78}};

class Sink final : public platform::WebViewSink {
  public:
    bool OnBeforeNavigate(std::u16string_view) override { return false; }
    void OnNewWindow(std::u16string_view, bool) override {}
};

// The site as the control finds it: through its client site, by QueryInterface.
class BrowserSiteTest : public testing::Test {
  protected:
    void SetUp() override {
        site_ = MakeComObject<BrowserSite>(nullptr, MakeComObject<BrowserFrame>(nullptr), settings_,
                                           MakeComObject<ExternalDispatch>(settings_), sink_);
        IOleClientSite* client = site_.get();
        void* target = nullptr;
        ASSERT_EQ(client->QueryInterface(IID_IOleCommandTarget, &target), S_OK)
            << "the control looks for the host's commands on its client site";
        target_.reset(static_cast<IOleCommandTarget*>(target));
    }

    platform::WebViewSettings settings_;
    Sink sink_;
    ComPtr<BrowserSite> site_;
    ComPtr<IOleCommandTarget> target_;
};

// A script error is the host's to show, and it shows nothing: the control raises no dialog
// and keeps the page's scripts running. Every other command is left to the control, with the
// answer that says so; any other answer would be taken as the host having carried it out.
TEST_F(BrowserSiteTest, HostSwallowsScriptErrorsAndLeavesOtherCommandsToTheControl) {
    struct Case {
        const char* what;
        const GUID* group;
        DWORD command;
        HRESULT result;
        bool continues_scripts;  // the out value says: go on running the page's scripts
    };
    const Case cases[] = {
        {"script error", &CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, S_OK, true},
        {"message of the control", &CGID_DocHostCommandHandler, OLECMDID_SHOWMESSAGE,
         OLECMDERR_E_NOTSUPPORTED, false},
        {"find dialog", &CGID_DocHostCommandHandler, OLECMDID_SHOWFIND, OLECMDERR_E_NOTSUPPORTED,
         false},
        {"script error number in the standard group", nullptr, OLECMDID_SHOWSCRIPTERROR,
         OLECMDERR_E_UNKNOWNGROUP, false},
        {"script error number in another group", &kOtherGroup, OLECMDID_SHOWSCRIPTERROR,
         OLECMDERR_E_UNKNOWNGROUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VARIANT in;
        VariantInit(&in);
        VARIANT out;
        VariantInit(&out);
        EXPECT_EQ(target_->Exec(c.group, c.command, OLECMDEXECOPT_DODEFAULT, &in, &out), c.result);
        if (c.continues_scripts) {
            EXPECT_EQ(V_VT(&out), VT_BOOL);
            EXPECT_EQ(V_BOOL(&out), VARIANT_TRUE);
        } else {
            EXPECT_EQ(V_VT(&out), VT_EMPTY) << "a command left to the control has no answer";
        }
    }
}

TEST_F(BrowserSiteTest, ScriptErrorIsSwallowedWithoutAnOutValue) {
    EXPECT_EQ(target_->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR,
                            OLECMDEXECOPT_DODEFAULT, nullptr, nullptr),
              S_OK);
}

TEST_F(BrowserSiteTest, StatusOfEveryCommandIsTheControls) {
    OLECMD command{OLECMDID_SHOWSCRIPTERROR, 0};
    EXPECT_EQ(target_->QueryStatus(&CGID_DocHostCommandHandler, 1, &command, nullptr),
              OLECMDERR_E_NOTSUPPORTED);
    EXPECT_EQ(target_->QueryStatus(nullptr, 1, &command, nullptr), OLECMDERR_E_UNKNOWNGROUP);
}

// Pages are laid out in CSS pixels scaled to the screen's DPI, with the host's other answers.
TEST_F(BrowserSiteTest, HostInfoAsksForDpiAwarePagesWithoutBorder) {
    DOCHOSTUIINFO info{};
    info.cbSize = sizeof info;
    ASSERT_EQ(site_->GetHostInfo(&info), S_OK);
    EXPECT_TRUE(info.dwFlags & DOCHOSTUIFLAG_DPI_AWARE);
    EXPECT_TRUE(info.dwFlags & DOCHOSTUIFLAG_NO3DBORDER);
    EXPECT_TRUE(info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO) << "the settings ask for no scroll bars";
}

}  // namespace
