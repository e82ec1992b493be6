#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/unit/support/TempFolder.h"

namespace test {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
// Waits up to ten seconds for the file (or link) to go; whether it did.
bool Vanishes(const std::filesystem::path& path);

// Sets an environment variable for its lifetime and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Set(const char* value);

    const char* name_;
    std::optional<std::string> old_;
};

// Writes to a file past `bytes` fail while it lives, as on a full disk, even for root. Nothing
// may be printed meanwhile: the test's own output may be a file too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

// An empty config home of its own in XDG_CONFIG_HOME while it lives, with the settings key's
// folder and file named as the program names them.
class ConfigHome {
  public:
    static constexpr char kKeyName[] = "QuelmMicroClient";
    static constexpr char kSignature[] = "; micro-client settings key, format 1\n";

    ConfigHome();
    ~ConfigHome();
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    // A fresh folder of the test's own, with config() inside it.
    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path folder() const { return config() / kKeyName; }
    std::filesystem::path file() const { return folder() / "settings.ini"; }
    // A key file written by hand, as another program or a person would.
    void Plant(const std::string& text) const;

  private:
    TempFolder root_{"config-home"};
    ScopedEnv env_;
};

}  // namespace test
