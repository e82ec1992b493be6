#include "tests/unit/support/ConfigHome.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace test {
namespace fs = std::filesystem;

std::optional<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool Vanishes(const fs::path& path) {
    for (int i = 0; i < 200; ++i) {
        if (!fs::exists(fs::symlink_status(path))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        old_ = old;
    }
    Set(value);
}

ScopedEnv::~ScopedEnv() {
    Set(old_ ? old_->c_str() : nullptr);
}

void ScopedEnv::Set(const char* value) {
    if (value != nullptr) {
        setenv(name_, value, 1);
    } else {
        unsetenv(name_);
    }
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
}

ConfigHome::ConfigHome() : env_("XDG_CONFIG_HOME", config().c_str()) {}

ConfigHome::~ConfigHome() = default;

void ConfigHome::Plant(const std::string& text) const {
    fs::create_directories(folder());
    WriteText(file(), text);
}

}  // namespace test
