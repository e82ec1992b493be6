/*
 * Checks the Windows build's resources other than pictures. First, every dialog template that
 * ResourceStore hands out must be a text template. Second, the manifest must ask for per-monitor
 * DPI awareness and common controls 6. Third, the version block must name the executable. Raw()
 * reads resources straight from the running module through the Win32 resource calls, not through
 * ResourceStore, so the manifest and version checks see the bytes exactly as they were linked.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/ResourceStore.h"
#include "platform/windows/WindowsApi.h"

// What the Windows build carries beyond the pictures (those are checked by the store's own
// table test): the dialog templates, the manifest and the version information.
namespace {

using platform::ResourceStore;
using platform::ResourceType;

// Returns a view into the running executable's own image, which stays loaded for the life of the
// process, so no copy is needed. The view is empty when the resource is not found or does not
// load.
std::string_view Raw(const wchar_t* type, WORD number) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(number), type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (loaded == nullptr) {
        return {};
    }
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

TEST(WindowsResourcesTest, DialogTemplatesAreTheTextTemplates) {
    for (std::uint16_t number : {102, 154, 174, 181}) {
        const auto bytes = ResourceStore::Find(ResourceType::Dialog, number);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // Each text template must have a line starting with a style field after its first line.
        // The number is streamed into the failure message so it names the template that failed.
        EXPECT_NE(text.find("\nstyle 0x"), std::string_view::npos) << number;
    }
    // The store must answer number 103 with no bytes rather than with some other entry.
    EXPECT_TRUE(ResourceStore::Find(ResourceType::Dialog, 103).empty());
}

TEST(WindowsResourcesTest, ManifestAsksForPerMonitorDpiAndCommonControlsSix) {
    const std::string_view manifest = Raw(MAKEINTRESOURCEW(24), 1);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string_view::npos);
    EXPECT_NE(manifest.find("true/pm"), std::string_view::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string_view::npos);
}

TEST(WindowsResourcesTest, VersionInformationNamesTheProgram) {
    const std::string_view version = Raw(MAKEINTRESOURCEW(16), 1);
    const std::wstring name = L"MicroGameClient.exe";
    // Version blocks keep their strings as UTF-16, so the name is searched for as its raw wide
    // bytes rather than as narrow text.
    const std::string_view wide(reinterpret_cast<const char*>(name.data()),
                                name.size() * sizeof(wchar_t));
    EXPECT_NE(version.find(wide), std::string_view::npos);
}

}  // namespace
