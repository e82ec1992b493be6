#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Files and folders, addressed by paths of bytes exactly as the system gives them. Every
// operation reports failure through its result only.
class FileSystem {
  public:
    // Something that is not a folder is there (a link counts as what it points at).
    static bool IsFile(const std::string& path);
    static bool IsFolder(const std::string& path);
    // With every missing parent, private to the user; true when the folder is there afterwards.
    static bool CreateFolder(const std::string& path);
    // A copy with the source's permissions, the executable bits among them, that appears
    // whole or not at all and never replaces anything already at `to`.
    static bool CopyNew(const std::string& from, const std::string& to);
    // Replaces the file whole, at once, with the given permissions.
    static bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                          unsigned mode);
    // Removes the temporary files that writes and copies to `path` left beside it when they
    // were cut short (killed, or the system went down): only regular files under the name such
    // a write gives them, and only those untouched for a minute, so a write that another
    // process is making right now keeps its file.
    static void RemoveAbandonedWrites(const std::string& path);
    // Removes a file or a link, never a folder.
    static void DeleteFile(const std::string& path);
    // Removes the folder only when it is empty.
    static void RemoveEmptyFolder(const std::string& path);
    // Removes the folder with everything in it; links are removed, never followed.
    static void RemoveTree(const std::string& path);
};

}  // namespace platform
