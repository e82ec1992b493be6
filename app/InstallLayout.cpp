/*
 * Builds every install path from the user's local data, desktop and Programs folders and the icon
 * theme's file. If any of the four lookups fails, there is no layout at all.
 */
#include "app/InstallLayout.h"

#include "platform/FilePaths.h"
#include "platform/IconTheme.h"
#include "platform/KnownFolders.h"

namespace {

using platform::FilePaths;

constexpr const char* kInstallFolder = "QuelmGame";
// The size of the icon resource.
constexpr int kIconSize = 128;

}  // namespace

std::optional<InstallLayout> InstallLayout::Find(const ExecutableNames& names) {
    const auto data = platform::KnownFolders::LocalAppData();
    const auto desktop = platform::KnownFolders::Desktop();
    const auto programs = platform::KnownFolders::Programs();
    const auto icon = platform::IconTheme::IconFile(kIconName, kIconSize);
    if (!data || !desktop || !programs || !icon) {
        return std::nullopt;
    }
    InstallLayout layout;
    // The install folder has a fixed name, whatever the executable is called; only the
    // executable's file inside it varies.
    layout.install_folder = FilePaths::Join(*data, kInstallFolder);
    layout.installed_executable = FilePaths::Join(layout.install_folder, names.file_name);
    layout.desktop_folder = *desktop;
    layout.desktop_shortcut = FilePaths::Join(*desktop, names.link_name);
    // The group is named by the base name, and both of its shortcuts use the link names, the
    // uninstall one with its prefix.
    layout.program_group = FilePaths::Join(*programs, names.base_name);
    layout.group_shortcut = FilePaths::Join(layout.program_group, names.link_name);
    layout.group_uninstall_shortcut =
        FilePaths::Join(layout.program_group, names.uninstall_link_name);
    layout.icon_file = *icon;
    return layout;
}
