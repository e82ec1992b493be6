#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/unit/support/ConfigHome.h"

namespace test {

// A user of its own while it lives: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME in
// a fresh folder, put back and removed afterwards. The data folder's name can be chosen, to give
// every installed path awkward characters.
class InstallHome {
  public:
    explicit InstallHome(const std::string& data_name = "data");
    ~InstallHome();
    InstallHome(const InstallHome&) = delete;
    InstallHome& operator=(const InstallHome&) = delete;

    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path data() const { return root_ / data_name_; }
    std::filesystem::path desktop() const { return home() / "Desktop"; }
    std::filesystem::path programs() const { return data() / "applications"; }
    std::filesystem::path install_folder() const { return data() / "QuelmGame"; }
    std::filesystem::path icon() const {
        return data() / "icons/hicolor/128x128/apps/QuelmMicroClient.png";
    }
    std::filesystem::path cache() const { return root_ / "cache"; }
    std::filesystem::path settings() const {
        return root_ / "config/QuelmMicroClient/settings.ini";
    }

    // A program file in a folder of its own, as a browser downloads it: executable.
    std::string Download(const std::string& folder, const std::string& name,
                         const std::string& content) const;

    // Every file and folder below the root with its mode and what it holds; with_identity adds
    // its inode and modification time, so that a file written again shows as changed.
    std::map<std::string, std::string> Snapshot(bool with_identity = true) const;

  private:
    TempFolder root_{"install-home"};
    std::string data_name_;
    ScopedEnv home_;
    ScopedEnv data_home_;
    ScopedEnv config_home_;
    ScopedEnv cache_home_;
};

}  // namespace test
