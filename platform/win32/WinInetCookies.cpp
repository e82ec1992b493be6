#include "platform/win32/WinInetCookies.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/windows/WindowsApi.h"

// After windows.h, included as the platform includes it.
#include <wininet.h>

namespace platform::win32 {

namespace {

struct CacheSearchClose {
    void operator()(HANDLE search) const { FindCloseUrlCache(search); }
};
using CacheSearch = std::unique_ptr<std::remove_pointer_t<HANDLE>, CacheSearchClose>;

// An entry's record is followed by its strings, so its size is known only when asked.
class EntryBuffer {
  public:
    INTERNET_CACHE_ENTRY_INFOW* Entry() {
        return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(bytes_.data());
    }
    DWORD* Size() {
        size_ = static_cast<DWORD>(bytes_.size() * sizeof(std::uint64_t));
        return &size_;
    }
    // After a call that failed for want of room: true when there is more room now.
    bool Grow() {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            return false;
        }
        bytes_.resize(size_ / sizeof(std::uint64_t) + 1);
        return true;
    }

  private:
    std::vector<std::uint64_t> bytes_ = std::vector<std::uint64_t>(512);  // aligned
    DWORD size_ = 0;
};

// The first entry of a search, or no search when there is none.
CacheSearch FirstEntry(const wchar_t* pattern, EntryBuffer& buffer) {
    do {
        if (HANDLE found = FindFirstUrlCacheEntryW(pattern, buffer.Entry(), buffer.Size())) {
            return CacheSearch(found);
        }
    } while (buffer.Grow());
    return nullptr;
}

bool NextEntry(HANDLE search, EntryBuffer& buffer) {
    do {
        if (FindNextUrlCacheEntryW(search, buffer.Entry(), buffer.Size())) {
            return true;
        }
    } while (buffer.Grow());
    return false;
}

bool IsCookie(const INTERNET_CACHE_ENTRY_INFOW& entry) {
    constexpr std::wstring_view kPrefix = L"cookie:";
    const std::wstring_view name(entry.lpszSourceUrlName != nullptr ? entry.lpszSourceUrlName
                                                                    : L"");
    return (entry.CacheEntryType & COOKIE_CACHE_ENTRY) != 0 ||
           (name.size() >= kPrefix.size() &&
            CompareStringOrdinal(name.data(), static_cast<int>(kPrefix.size()), kPrefix.data(),
                                 static_cast<int>(kPrefix.size()), TRUE) == CSTR_EQUAL);
}

// The cache names of the stored cookies a search finds.
void GatherCookies(const wchar_t* pattern, std::vector<std::wstring>& names) {
    EntryBuffer buffer;
    const CacheSearch search = FirstEntry(pattern, buffer);
    if (!search) {
        return;
    }
    do {
        if (IsCookie(*buffer.Entry())) {
            names.emplace_back(buffer.Entry()->lpszSourceUrlName);
        }
    } while (NextEntry(search.get(), buffer));
}

// Every stored cookie, gathered before any is deleted. Windows lists cookies for the
// "cookie:" pattern only; Wine ignores that pattern and lists them among all entries.
std::vector<std::wstring> CookieEntries() {
    std::vector<std::wstring> names;
    GatherCookies(L"cookie:", names);
    GatherCookies(nullptr, names);
    return names;
}

}  // namespace

bool WinInetCookies::Clear() {
    bool all = true;
    for (const std::wstring& name : CookieEntries()) {
        if (!DeleteUrlCacheEntryW(name.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
            all = false;
        }
    }
    // The session's cookies live in the process's memory only; ending the session drops them.
    if (!InternetSetOptionW(nullptr, INTERNET_OPTION_END_BROWSER_SESSION, nullptr, 0)) {
        all = false;
    }
    return all;
}

}  // namespace platform::win32
