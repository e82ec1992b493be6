#include "platform/Process.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/windows/FileHandle.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsApi.h"

namespace platform {
namespace {

using windows::FileHandle;

// The removal is a small batch script in the temporary folder, run by the interpreter COMSPEC
// names. It may start while this process still runs from the file, which Windows will not
// delete then, so it tries about once a second until the file is gone, and then deletes
// itself. The process may outlive the start by as long as its player leaves the last
// message open, so the script gives up only after about an hour (a file that can never be
// deleted must not keep it alive for good). The paths reach it through variables of its own
// environment, quoted, so spaces, & and brackets in them mean nothing to the interpreter. The loop
// is a script's because a one-line loop of several commands parses differently in Wine's
// interpreter.
constexpr wchar_t kTargetVariable[] = L"QUELM_REMOVE_TARGET";
constexpr wchar_t kScriptVariable[] = L"QUELM_REMOVE_SCRIPT";
constexpr char kScript[] =
    "@echo off\r\n"
    "set /a tries=0\r\n"
    ":again\r\n"
    "del /f /q \"%QUELM_REMOVE_TARGET%\" >nul 2>&1\r\n"
    "if not exist \"%QUELM_REMOVE_TARGET%\" goto done\r\n"
    "set /a tries+=1\r\n"
    "if %tries% geq 3600 goto done\r\n"
    "ping -n 2 127.0.0.1 >nul 2>&1\r\n"
    "goto again\r\n"
    ":done\r\n"
    "del /f /q \"%QUELM_REMOVE_SCRIPT%\" >nul 2>&1 & exit /b 0\r\n";
constexpr wchar_t kRunScript[] = L" /d /q /c call \"%QUELM_REMOVE_SCRIPT%\"";

std::wstring ModulePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return std::wstring(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring Variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

std::wstring SystemFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    const UINT length = GetSystemDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    return length > 0 && length < buffer.size() ? std::wstring(buffer.data(), length)
                                                : std::wstring();
}

// A script of its own, written whole; empty when it cannot be written.
std::wstring WriteScript() {
    std::vector<wchar_t> folder(MAX_PATH + 1);
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length >= folder.size()) {
        return {};
    }
    static unsigned serial = 0;
    const std::wstring path = std::wstring(folder.data(), length) + L"quelm-remove-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial) + L".cmd";
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return {};
    }
    DWORD written = 0;
    const DWORD size = sizeof kScript - 1;
    const bool whole = ::WriteFile(file.get(), kScript, size, &written, nullptr) &&
                       written == size && file.Close();
    if (!whole) {
        file.Close();
        DeleteFileW(path.c_str());
        return {};
    }
    return path;
}

bool IsVariable(std::wstring_view entry, std::wstring_view name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           CompareStringOrdinal(entry.data(), static_cast<int>(name.size()), name.data(),
                                static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// This process's environment with the removal's two variables, as CreateProcessW takes it:
// NAME=value strings one after another, ended by an empty one.
std::wstring RemovalEnvironment(const std::wstring& target, const std::wstring& script) {
    std::wstring block;
    const LPWCH strings = GetEnvironmentStringsW();
    if (strings != nullptr) {
        for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
            const std::wstring_view text(entry);
            if (!IsVariable(text, kTargetVariable) && !IsVariable(text, kScriptVariable)) {
                block.append(text);
                block.push_back(L'\0');
            }
        }
        FreeEnvironmentStringsW(strings);
    }
    for (const auto& [name, value] :
         {std::pair(kTargetVariable, &target), std::pair(kScriptVariable, &script)}) {
        block.append(std::wstring(name) + L"=" + *value);
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

// Hidden, at idle priority from its first instruction, in the system folder so that it keeps
// no folder of the program's in use; never waited for. It gets a console with no window
// rather than none: a detached interpreter's console programs (the ping that paces it) would
// each open a console window of their own.
bool StartHidden(const std::wstring& interpreter, std::wstring command, std::wstring environment) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    const std::wstring folder = SystemFolder();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(
            interpreter.c_str(), command.data(), nullptr, nullptr, FALSE,
            CREATE_SUSPENDED | CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | IDLE_PRIORITY_CLASS,
            environment.data(), folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        return false;
    }
    const FileHandle process(started.hProcess);
    const FileHandle thread(started.hThread);
    SetThreadPriority(thread.get(), THREAD_PRIORITY_IDLE);
    if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
        TerminateProcess(process.get(), 1);  // never left suspended for good
        return false;
    }
    return true;
}

}  // namespace

std::u16string Process::ExecutablePath() {
    const std::wstring path = ModulePath();
    return std::u16string(path.begin(), path.end());
}

std::string Process::ExecutableFile() {
    return windows::Utf8(ModulePath());
}

bool Process::StartFileRemoval(const std::string& path) {
    const std::wstring interpreter = Variable(L"COMSPEC");
    if (path.empty() || interpreter.empty()) {
        return false;
    }
    const std::wstring script = WriteScript();
    if (script.empty()) {
        return false;
    }
    if (!StartHidden(interpreter, L"\"" + interpreter + L"\"" + kRunScript,
                     RemovalEnvironment(windows::Wide(path), script))) {
        DeleteFileW(script.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
