/*
 * Makes and removes the temporary folders that tests write into, and reads or writes whole files
 * in binary mode. The constructor builds a name from the prefix, the process id, the tick count
 * and the attempt number. The destructor first adds owner write permission to every entry so that
 * read-only files can be deleted, and it ignores every error, so cleanup never throws.
 */
#include "tests/unit/platform/windows/ScratchFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/windows/WindowsApi.h"

namespace test {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const char* prefix) {
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() /
            (std::string(prefix) + "-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(GetTickCount64()) + "-" + std::to_string(attempt));
        // create_directory returns false when the name already exists, so a clash moves on to the
        // next attempt. After 1000 clashes the constructor throws.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::Path(const std::u8string& name) const {
    // An empty name gives the folder itself. Appending an empty name would leave a trailing
    // separator.
    const std::u8string text = (name.empty() ? path_ : path_ / name).u8string();
    return std::string(text.begin(), text.end());
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace test
