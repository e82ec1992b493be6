#include <gtest/gtest.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>

#include "platform/Shortcut.h"
#include "platform/windows/WindowsApi.h"
#include "tests/unit/platform/windows/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// What a saved link holds, read back through the shell.
struct Link {
    std::wstring target;
    std::vector<std::wstring> arguments;  // as the system's command-line parser splits them
    int show = 0;
};

std::vector<std::wstring> Split(const std::wstring& line) {
    if (line.empty()) {
        return {};
    }
    int count = 0;
    // The parser takes the first word as the program's name, with rules of its own.
    LPWSTR* words = CommandLineToArgvW((L"program " + line).c_str(), &count);
    std::vector<std::wstring> arguments(words + 1, words + count);
    LocalFree(words);
    return arguments;
}

std::optional<Link> Load(const fs::path& file) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return std::nullopt;
    }
    IPersistFile* persist = nullptr;
    std::optional<Link> loaded;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
            wchar_t text[2048] = {};
            Link found;
            link->GetPath(text, 2048, nullptr, 0);
            found.target = text;
            text[0] = 0;
            link->GetArguments(text, 2048);
            found.arguments = Split(text);
            link->GetShowCmd(&found.show);
            loaded = found;
        }
        persist->Release();
    }
    link->Release();
    return loaded;
}

class WindowsShortcutTest : public testing::Test {
  protected:
    WindowsShortcutTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~WindowsShortcutTest() override { CoUninitialize(); }

    test::ScratchFolder scratch{"links"};
};

TEST_F(WindowsShortcutTest, LinkNamesEndInLnk) {
    EXPECT_EQ(platform::Shortcut::FileName("game"), "game.lnk");
    EXPECT_EQ(platform::Shortcut::FileName("卸载game"), "卸载game.lnk");
}

// The arguments come back one by one whatever they hold, as the program will receive them.
TEST_F(WindowsShortcutTest, SavedLinkStartsTheTargetWithItsArguments) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::wstring> read_back;
    } cases[] = {
        {"none", {}, {}},
        {"uninstall", {"/uninst"}, {L"/uninst"}},
        {"awkward",
         {"a b", "say \"hi\"", "C:\\dir with space\\", "", "卸载"},
         {L"a b", L"say \"hi\"", L"C:\\dir with space\\", L"", L"\u5378\u8f7d"}},
    };
    // The target is there, as the installed program is when its links are made. Its folder
    // is not Chinese: Wine's shell keeps a link's target path in the ANSI code page only
    // (Wine 8), where Windows keeps it in Unicode too.
    fs::create_directories(scratch.path() / u8"install dir");
    test::WriteAll(scratch.path() / u8"install dir/game.exe", "program");
    const std::string target = scratch.Path(u8"install dir/game.exe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.Path(std::u8string(u8"link-") +
                                              reinterpret_cast<const char8_t*>(c.name) + u8".lnk");
        ASSERT_TRUE(platform::Shortcut("title", target, c.arguments, "icon").Save(path));
        const auto link = Load(fs::path(std::u8string(path.begin(), path.end())));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target,
                  (scratch.path() / u8"install dir/game.exe").make_preferred().wstring());
        EXPECT_EQ(link->arguments, c.read_back);
        EXPECT_EQ(link->show, SW_SHOWNORMAL);
    }
}

TEST_F(WindowsShortcutTest, SavingAgainReplacesTheLinkAndLeavesNothingElse) {
    const std::string path = scratch.Path(u8"game.lnk");
    ASSERT_TRUE(platform::Shortcut("game", "C:\\old.exe", {}, "icon").Save(path));
    ASSERT_TRUE(platform::Shortcut("game", "C:\\new.exe", {"/uninst"}, "icon").Save(path));
    const auto link = Load(scratch.path() / "game.lnk");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, L"C:\\new.exe");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(platform::Shortcut("game", "C:\\new.exe", {}, "icon")
                     .Save(scratch.Path(u8"missing/x.lnk")));
}

}  // namespace
