/*
 * A throwaway home for tests: HOME and XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME each name
 * a folder under one root. Download places executable files in it, and Snapshot describes the
 * whole tree so tests can compare it before and after a run.
 */
#include "tests/unit/app/InstallHome.h"

namespace test {
namespace fs = std::filesystem;
// data_name chooses the data folder's name under the root.
InstallHome::InstallHome(const std::string& data_name)
    : data_name_(data_name),
      home_("HOME", (root_ / "home").c_str()),
      data_home_("XDG_DATA_HOME", (root_ / data_name).c_str()),
      config_home_("XDG_CONFIG_HOME", (root_ / "config").c_str()),
      cache_home_("XDG_CACHE_HOME", (root_ / "cache").c_str()) {
    // Only the home folder is made here; the others are left for the code under test to create.
    fs::create_directories(home());
}

InstallHome::~InstallHome() = default;

// The file gets mode 0755 so it can run like a downloaded program; the full path is returned.
std::string InstallHome::Download(const std::string& folder, const std::string& name,
                                  const std::string& content) const {
    const fs::path path = root_ / folder / name;
    fs::create_directories(path.parent_path());
    WriteText(path, content);
    chmod(path.c_str(), 0755);
    return path.string();
}

std::map<std::string, std::string> InstallHome::Snapshot(bool with_identity) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
        // lstat describes a link as itself; on failure the zeroed struct gives mode 0.
        struct stat status {};
        lstat(entry.path().c_str(), &status);
        std::string description = std::to_string(status.st_mode);
        // Inode and modification time show whether a file was replaced or rewritten even when its
        // content is the same.
        if (with_identity) {
            description += " inode " + std::to_string(status.st_ino) + " modified " +
                           std::to_string(status.st_mtim.tv_sec) + "." +
                           std::to_string(status.st_mtim.tv_nsec);
        }
        if (entry.is_regular_file()) {
            description += " " + ReadText(entry.path()).value_or("?");
        }
        files[entry.path().lexically_relative(root_.path()).string()] = description;
    }
    return files;
}

}  // namespace test
