#include "platform/Shortcut.h"

#include <objidl.h>
#include <shlobj.h>

#include <utility>

#include "platform/windows/ComPtr.h"
#include "platform/windows/ComScope.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsApi.h"

// A shell link made through IShellLinkW and saved through IPersistFile. It sets the target,
// the arguments and the normal show command only: no working folder, description or icon,
// so it shows its program's own icon, and the shell shows its file name as its title.
namespace platform {
namespace {

using windows::ComPtr;
using windows::Wide;

// One argument as the system's command-line parser (CommandLineToArgvW) reads it back:
// quoted when it holds blanks or quotes or is empty, backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

std::wstring CommandLine(const std::vector<std::string>& arguments) {
    std::wstring line;
    for (const auto& argument : arguments) {
        line += (line.empty() ? L"" : L" ") + Quoted(Wide(argument));
    }
    return line;
}

// The link is saved under a temporary name beside the target and moved into place, so a
// reader never finds half a link.
bool SaveLink(IShellLinkW& link, const std::wstring& path) {
    IPersistFile* raw = nullptr;
    if (FAILED(link.QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw)))) {
        return false;
    }
    const ComPtr<IPersistFile> file(raw);
    const std::wstring temporary =
        path + L".partial-" + std::to_wstring(GetCurrentProcessId()) + L".lnk";
    if (FAILED(file->Save(temporary.c_str(), TRUE))) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

Shortcut::Shortcut(std::string title, std::string target, std::vector<std::string> arguments,
                   std::string icon_name)
    : title_(std::move(title)),
      target_(std::move(target)),
      arguments_(std::move(arguments)),
      icon_name_(std::move(icon_name)) {}

std::string Shortcut::FileName(std::string_view name) {
    return std::string(name) + ".lnk";
}

bool Shortcut::Save(const std::string& path) const {
    const windows::ComScope com;
    if (!com.Usable()) {
        return false;
    }
    IShellLinkW* raw = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&raw)))) {
        return false;
    }
    const ComPtr<IShellLinkW> link(raw);
    if (FAILED(link->SetPath(Wide(target_).c_str()))) {
        return false;
    }
    if (!arguments_.empty()) {
        link->SetArguments(CommandLine(arguments_).c_str());
    }
    link->SetShowCmd(SW_SHOWNORMAL);
    return SaveLink(*link, Wide(path));
}

}  // namespace platform
