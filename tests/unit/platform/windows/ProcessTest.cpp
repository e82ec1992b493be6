#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/FilePaths.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/windows/WindowsApi.h"
#include "tests/unit/platform/windows/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

fs::path TestFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(std::wstring(path, length)).parent_path();
}

// The environment of this process without COMSPEC, as CreateProcessW takes it.
std::wstring EnvironmentWithoutComspec() {
    std::wstring block;
    const LPWCH strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text(entry);
        if (_wcsnicmp(text.c_str(), L"COMSPEC=", 8) != 0) {
            block += text + L'\0';
        }
    }
    FreeEnvironmentStringsW(strings);
    return block + L'\0';
}

// Runs the program to its end; its exit status, or -1 when it did not start or end.
long RunToEnd(const fs::path& program, const std::wstring& arguments, std::wstring* environment) {
    std::wstring command = L"\"" + program.wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment ? environment->data() : nullptr,
                        nullptr, &startup, &started)) {
        return -1;
    }
    DWORD status = static_cast<DWORD>(-1);
    if (WaitForSingleObject(started.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(started.hProcess, &status);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<long>(status);
}

bool VanishesWithinAMinute(const fs::path& file) {
    for (int i = 0; i < 600; ++i) {
        if (!fs::exists(file)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The removal's scripts in the temporary folder.
bool ScriptsVanishWithinAMinute() {
    for (int i = 0; i < 600; ++i) {
        bool any = false;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
            any = any || entry.path().filename().wstring().starts_with(L"quelm-remove-");
        }
        if (!any) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class SelfRemovalTest : public testing::Test {
  protected:
    // Characters that mean something to the command interpreter, in the folder and the name.
    // Not %: Wine's interpreter expands a variable's value once more, so a % in the path
    // starts a variable there, which Windows' interpreter never does (seen with Wine 8).
    SelfRemovalTest() {
        fs::create_directories(Folder());
        fs::copy_file(TestFolder() / "self_delete_probe.exe", Program());
        for (const char* decoy : {"my", "game.exe", "my game.exe.keep"}) {
            test::WriteAll(Folder() / decoy, "decoy");
        }
    }

    fs::path Folder() const { return scratch.path() / u8"卸载 & (x)"; }
    fs::path Program() const { return Folder() / "my game.exe"; }

    void ExpectDecoysKept() const {
        for (const char* decoy : {"my", "game.exe", "my game.exe.keep"}) {
            EXPECT_EQ(test::ReadAll(Folder() / decoy), "decoy") << decoy;
        }
    }

    test::ScratchFolder scratch{"self-removal"};
};

// The program is still running from its file when the removal starts, and for a while after.
TEST_F(SelfRemovalTest, FileGoesOnceTheProgramHasEnded) {
    ASSERT_EQ(RunToEnd(Program(), L"1500", nullptr), 0) << "the removal did not start";
    EXPECT_TRUE(VanishesWithinAMinute(Program()));
    ExpectDecoysKept();
    EXPECT_TRUE(ScriptsVanishWithinAMinute()) << "the removal's script stays behind";
}

TEST_F(SelfRemovalTest, WithoutComspecNothingStarts) {
    std::wstring environment = EnvironmentWithoutComspec();
    EXPECT_EQ(RunToEnd(Program(), L"0", &environment), 1);
    EXPECT_TRUE(fs::exists(Program()));
    ExpectDecoysKept();
}

TEST(WindowsProcessTest, ExecutablePathIsTheRunningProgramsFile) {
    const std::u16string path = platform::Process::ExecutablePath();
    EXPECT_EQ(platform::FilePaths::FileName(path), u"unit_tests.exe");
    EXPECT_TRUE(platform::FileSystem::IsFile(platform::Process::ExecutableFile()));
    EXPECT_FALSE(platform::Process::StartFileRemoval(""));
}

}  // namespace
