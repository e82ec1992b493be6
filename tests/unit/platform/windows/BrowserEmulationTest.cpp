#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/windows/BrowserEmulation.h"
#include "platform/windows/WindowsApi.h"

namespace {

using platform::windows::BrowserEmulation;

// Names of this test's own, so the prefix's other values are never touched.
std::wstring TestName(const wchar_t* what) {
    return L"emulation-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + what + L".exe";
}

// The value the control would read for a program, read with the plain API.
std::optional<DWORD> ModeOf(const std::wstring& name) {
    DWORD mode = 0;
    DWORD size = sizeof mode;
    if (RegGetValueW(HKEY_CURRENT_USER, BrowserEmulation::kKeyPath, name.c_str(), RRF_RT_REG_DWORD,
                     nullptr, &mode, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return mode;
}

void Plant(const std::wstring& name, DWORD mode) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, BrowserEmulation::kKeyPath, name.c_str(),
                              REG_DWORD, &mode, sizeof mode),
              ERROR_SUCCESS);
}

class BrowserEmulationTest : public testing::Test {
  protected:
    ~BrowserEmulationTest() override {
        for (const auto& name : {own_, other_}) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, BrowserEmulation::kKeyPath, name.c_str());
        }
    }
    const std::wstring own_ = TestName(L"own");
    const std::wstring other_ = TestName(L"other");
};

// The request is one DWORD named after the executable, the newest engine's number, written
// over whatever mode was asked for before, and taken back without touching another program's.
TEST_F(BrowserEmulationTest, NewestModeIsAskedForAndTakenBackForThisProgramOnly) {
    Plant(other_, 9000);
    struct Step {
        const char* what;
        std::optional<DWORD> planted;  // this program's value before the step
        bool use;                      // true: ask for the newest mode; false: take it back
        std::optional<DWORD> expected;
    };
    const Step steps[] = {
        {"first start, no value yet", std::nullopt, true, 11001},
        {"a start after an older mode was asked for", 7000, true, 11001},
        {"a start that finds its own value", 11001, true, 11001},
        {"uninstallation", 11001, false, std::nullopt},
        {"uninstallation with nothing to remove", std::nullopt, false, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, BrowserEmulation::kKeyPath, own_.c_str());
        if (step.planted) {
            Plant(own_, *step.planted);
        }
        if (step.use) {
            EXPECT_TRUE(BrowserEmulation::UseNewestMode(own_));
        } else {
            BrowserEmulation::Forget(own_);
        }
        EXPECT_EQ(ModeOf(own_), step.expected);
        EXPECT_EQ(ModeOf(other_), std::optional<DWORD>(9000)) << "another program's value changed";
    }
}

// The control looks values up by file name alone: a path would be a value nobody reads, and
// an empty name the key's default value.
TEST_F(BrowserEmulationTest, OnlyAFileNameIsAccepted) {
    const std::wstring folder = L"C:\\games\\";
    for (const std::wstring& name : {folder + own_, L"games/" + own_, std::wstring()}) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        EXPECT_FALSE(BrowserEmulation::UseNewestMode(name));
        EXPECT_EQ(ModeOf(name), std::nullopt);
    }
}

}  // namespace
