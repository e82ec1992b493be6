#include "platform/FileSystem.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/HandlePtr.h"
#include "platform/linux/FileDescriptor.h"

namespace platform {
namespace {

using DirPtr = HandlePtr<GDir, g_dir_close>;

// Both our copies and GLib's whole-file writes name the temporary file "<target>.XXXXXX",
// with six letters or digits for the X's.
constexpr std::size_t kTemporarySuffix = 6;
// Far longer than any write of ours takes, which keeps touching its file as it goes.
constexpr time_t kAbandonedAfterSeconds = 60;

bool ReadAll(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) {
                return false;
            }
            done += put > 0 ? put : 0;
        }
    }
}

// Gives the finished file its name unless something has it already. A file system that
// cannot rename without replacing takes a hard link instead, which fails the same way.
bool PublishNew(const std::string& temporary, const std::string& path) {
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    return link(temporary.c_str(), path.c_str()) == 0;
}

// The copy is made under a temporary name beside the target, so a copy cut short is never
// taken for the installed file.
bool CopyToTemporary(int source, mode_t mode, std::string& temporary) {
    const FileDescriptor target(g_mkstemp_full(temporary.data(), O_WRONLY | O_CLOEXEC, 0600));
    if (!target.valid()) {
        temporary.clear();
        return false;
    }
    return ReadAll(source, target.get()) && fchmod(target.get(), mode & 0777) == 0 &&
           fsync(target.get()) == 0;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + 1 + kTemporarySuffix || !name.starts_with(target) ||
        name[target.size()] != '.') {
        return false;
    }
    const std::string_view suffix = name.substr(target.size() + 1);
    // A word such as "backup" is a name a person gave; a random suffix almost always holds a
    // digit or a capital, and the rare one that does not is only left behind.
    const bool random_looking = std::any_of(suffix.begin(), suffix.end(), [](char c) {
        return g_ascii_isdigit(c) || g_ascii_isupper(c);
    });
    return random_looking &&
           std::all_of(suffix.begin(), suffix.end(), [](char c) { return g_ascii_isalnum(c); });
}

// A regular file (a link or folder is never one a write made) left untouched long enough.
bool IsAbandoned(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    return std::time(nullptr) - status.st_mtim.tv_sec > kAbandonedAfterSeconds;
}

}  // namespace

bool FileSystem::IsFile(const std::string& path) {
    struct stat status {};
    return g_stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool FileSystem::IsFolder(const std::string& path) {
    struct stat status {};
    return g_stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool FileSystem::CreateFolder(const std::string& path) {
    return g_mkdir_with_parents(path.c_str(), 0700) == 0;
}

bool FileSystem::CopyNew(const std::string& from, const std::string& to) {
    const FileDescriptor source(open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source.valid() || fstat(source.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    std::string temporary = to + ".XXXXXX";
    const bool copied =
        CopyToTemporary(source.get(), status.st_mode, temporary) && PublishNew(temporary, to);
    if (!temporary.empty()) {
        g_unlink(temporary.c_str());
    }
    return copied;
}

bool FileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           unsigned mode) {
    return g_file_set_contents_full(path.c_str(), reinterpret_cast<const gchar*>(bytes.data()),
                                    static_cast<gssize>(bytes.size()),
                                    G_FILE_SET_CONTENTS_CONSISTENT, static_cast<int>(mode),
                                    nullptr);
}

void FileSystem::RemoveAbandonedWrites(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string target = path.substr(folder.size());
    const DirPtr entries(g_dir_open(folder.empty() ? "." : folder.c_str(), 0, nullptr));
    if (!entries || target.empty()) {
        return;
    }
    while (const gchar* name = g_dir_read_name(entries.get())) {
        const std::string candidate = folder + name;
        if (IsTemporaryNameOf(name, target) && IsAbandoned(candidate)) {
            g_unlink(candidate.c_str());
        }
    }
}

void FileSystem::DeleteFile(const std::string& path) {
    g_unlink(path.c_str());
}

void FileSystem::RemoveEmptyFolder(const std::string& path) {
    g_rmdir(path.c_str());
}

void FileSystem::RemoveTree(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace platform
