/*
 * Implements the platform file operations on Win32 calls, converting each UTF-8 path with Wide.
 * Whole-file writes and copies go first to a uniquely named temporary beside the target and are
 * renamed into place only once complete; a failed attempt deletes its temporary. Temporaries a
 * writer never finished are found again by RemoveAbandonedWrites, which accepts exactly
 * TemporaryBeside's name shape and deletes only plain files untouched for over a minute. Tree
 * removal recurses into real folders but removes links to folders as links.
 */
#include "platform/FileSystem.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows/FileHandle.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsApi.h"

// Paths are UTF-8 and reach the system as UTF-16. Windows has no Unix modes: a file takes
// the access rights of its folder, and a copy keeps the source's attributes.
namespace platform {
namespace {

using windows::FileHandle;
using windows::Wide;

// Gives INVALID_FILE_ATTRIBUTES for a missing path as for any other failure, which IsFile and
// IsFolder both treat as neither.
DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

bool IsDirectory(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A name beside the target that no other writer of this process or another picks.
std::wstring TemporaryBeside(const std::wstring& path) {
    // The process id separates writers of different processes and the atomic counter separates
    // threads and calls within one, e.g. "save.dat.partial-4120-3".
    static std::atomic<unsigned> serial{0};
    return path + L".partial-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++serial);
}

// TemporaryBeside's names: the target's, ".partial-", a process id, "-" and a serial.
bool IsTemporaryNameOf(std::wstring_view name, std::wstring_view target) {
    const std::wstring prefix = std::wstring(target) + L".partial-";
    if (!name.starts_with(prefix)) {
        return false;
    }
    const std::wstring_view rest = name.substr(prefix.size());
    const auto dash = rest.find(L'-');
    const auto digits = [](std::wstring_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(),
                                            [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    };
    // For target "save.dat", "save.dat.partial-4120-3" leaves rest "4120-3" and passes, while
    // "save.dat.partial-4120" (no dash) or "save.dat.partial-x-3" fails, so another file that
    // merely shares the prefix is never taken for a temporary.
    return dash != std::wstring_view::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

std::uint64_t Ticks(const FILETIME& time) {
    // Joins the two 32-bit halves into one count of 100 ns ticks, so times compare as plain
    // integers.
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A copy keeps its source's last write time, so the file's creation counts as well.
bool IsAbandoned(const WIN32_FIND_DATAW& entry) {
    constexpr std::uint64_t kMinute = 60ull * 10'000'000;  // in 100 ns ticks
    // Only plain files are candidates: a folder or link that happens to match the name is never
    // deleted.
    if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return false;
    }
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t touched =
        std::max(Ticks(entry.ftCreationTime), Ticks(entry.ftLastWriteTime));
    // Testing now > touched first keeps the unsigned subtraction from wrapping when the file's
    // time lies ahead of the clock; such a file is kept. With kMinute at 600,000,000 ticks, a
    // temporary touched 61 s ago goes and one touched 59 s ago stays.
    return Ticks(now) > touched && Ticks(now) - touched > kMinute;
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // WriteFile takes a DWORD count, so bytes go in pieces of at most 1 << 30; the span then
        // advances by what was actually written, which also covers short writes.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        // A write reporting success with zero bytes would leave the span unchanged and loop
        // forever, so it counts as failure.
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes = bytes.subspan(written);
    }
    return true;
}

bool WriteNew(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    // CREATE_NEW fails when the name already exists, and share mode 0 keeps other openers out
    // while the bytes are written.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // Flushing before the caller's rename puts the bytes on disk before the target name can point
    // at them; a failed close fails the write too.
    return file.valid() && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get()) &&
           file.Close();
}

void RemoveTreeW(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            const DWORD attributes = entry.dwFileAttributes;
            // A link to a folder (junction or symbolic link) goes itself, never what it
            // points at.
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
                RemoveTreeW(path);
            } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveDirectoryW(path.c_str());
            } else {
                // DeleteFileW refuses read-only files, so that attribute is cleared first.
                SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // The folder itself goes last, once emptied; if anything inside survived, this removal fails
    // and the folder stays.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

bool FileSystem::IsFile(const std::string& path) {
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !IsDirectory(attributes);
}

bool FileSystem::IsFolder(const std::string& path) {
    return IsDirectory(Attributes(path));
}

// The shell's folder maker takes backslashes only.
bool FileSystem::CreateFolder(const std::string& path) {
    std::wstring folder = Wide(path);
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    // Success is judged by the folder existing afterwards, so one that was already there counts as
    // created.
    return IsFolder(path);
}

// The copy appears under its name only once whole, and MoveFileExW without
// MOVEFILE_REPLACE_EXISTING never takes the place of anything already there.
bool FileSystem::CopyNew(const std::string& from, const std::string& to) {
    if (!IsFile(from)) {
        return false;
    }
    const std::wstring target = Wide(to);
    const std::wstring temporary = TemporaryBeside(target);
    // With TRUE, CopyFileW fails rather than overwrite an existing file at the temporary's name.
    const bool copied = CopyFileW(Wide(from).c_str(), temporary.c_str(), TRUE) &&
                        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!copied) {
        // Covers both a partial copy and a whole one whose rename was refused; when nothing was
        // created the delete simply fails.
        DeleteFileW(temporary.c_str());
    }
    return copied;
}

bool FileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                           unsigned /*mode*/) {
    const std::wstring target = Wide(path);
    const std::wstring temporary = TemporaryBeside(target);
    // Unlike CopyNew, this rename replaces an existing target, but only after the new bytes are
    // complete and flushed.
    const bool written = WriteNew(temporary, bytes) &&
                         MoveFileExW(temporary.c_str(), target.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        DeleteFileW(temporary.c_str());
    }
    return written;
}

void FileSystem::RemoveAbandonedWrites(const std::string& path) {
    const std::wstring target = Wide(path);
    const auto separator = target.find_last_of(L"\\/");
    const std::wstring folder =
        separator == std::wstring::npos ? L"" : target.substr(0, separator + 1);
    const std::wstring name = target.substr(folder.size());
    WIN32_FIND_DATAW entry{};
    // The wildcard is only a first sieve; IsTemporaryNameOf then insists on the exact shape.
    const HANDLE search = FindFirstFileW((target + L".partial-*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (IsTemporaryNameOf(entry.cFileName, name) && IsAbandoned(entry)) {
            DeleteFileW((folder + entry.cFileName).c_str());
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

void FileSystem::DeleteFile(const std::string& path) {
    DeleteFileW(Wide(path).c_str());
}

void FileSystem::RemoveEmptyFolder(const std::string& path) {
    RemoveDirectoryW(Wide(path).c_str());
}

void FileSystem::RemoveTree(const std::string& path) {
    const std::wstring folder = Wide(path);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    // A missing path also lands here, where DeleteFileW fails without effect.
    if (!IsDirectory(attributes)) {
        DeleteFileW(folder.c_str());
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        RemoveDirectoryW(folder.c_str());
        return;
    }
    RemoveTreeW(folder);
}

}  // namespace platform
