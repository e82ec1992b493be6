#include "platform/KnownFolders.h"

#include <shlobj.h>

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsApi.h"

// The shell's known folders, asked for afresh each time: the user may move them meanwhile.
namespace platform {
namespace {

std::optional<std::string> KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<std::string> folder;
    if (SUCCEEDED(found) && path != nullptr && path[0] != L'\0') {
        folder = windows::Utf8(path);
    }
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::optional<std::string> KnownFolders::LocalAppData() {
    return KnownFolder(FOLDERID_LocalAppData);
}

std::optional<std::string> KnownFolders::Desktop() {
    return KnownFolder(FOLDERID_Desktop);
}

std::optional<std::string> KnownFolders::Programs() {
    return KnownFolder(FOLDERID_Programs);
}

}  // namespace platform
