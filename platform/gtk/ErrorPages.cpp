/*
 * Builds the error pages as HTML strings: a shared dark-styled head, a message, a retry link to
 * the failed address and, for load failures, a countdown note and a script that replaces the page
 * with that address after retry_seconds (for example 5 becomes 5000 ms).
 */
#include "platform/gtk/ErrorPages.h"

#include <glib.h>

#include "platform/gtk/GHandles.h"

namespace platform::gtk {
namespace {

constexpr const char* kHead =
    "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><style>"
    "html,body{margin:0;height:100%;background:#101010;color:#e8e8e8;font:14px sans-serif}"
    "body{display:flex;flex-direction:column;align-items:center;justify-content:center;"
    "gap:16px}a{color:#101010;background:#d9b45a;padding:6px 22px;border-radius:4px;"
    "text-decoration:none}small{color:#8a8a8a}</style></head><body>";

// g_markup_escape_text returns a newly allocated string; CharsPtr frees it once its text has been
// copied into the returned std::string.
std::string Escaped(const std::string& text) {
    const CharsPtr escaped(g_markup_escape_text(text.c_str(), -1));
    return escaped.get();
}

std::string RetryLink(const std::string& address) {
    return "<a id=\"retry\" href=\"" + Escaped(address) + "\">重试</a>";
}

}  // namespace

std::string ProcessDiedPage(const std::string& address) {
    return std::string(kHead) + "<div>页面多次意外停止，已暂停加载。</div>" + RetryLink(address) +
           "</body></html>";
}

std::string LoadFailedPage(const std::string& address, bool timed_out, int retry_seconds) {
    // The address goes into the script as a JSON-style string: escaped for the markup it
    // sits in, and free of quotes and backslashes that would end it.
    std::string literal;
    for (char c : address) {
        if (c == '"' || c == '\\' || c == '<' || static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            g_snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            literal += escape;
        } else {
            literal += c;
        }
    }
    return std::string(kHead) + "<div>" +
           (timed_out ? "游戏服务器长时间没有响应。" : "无法连接到游戏服务器。") + "</div>" +
           RetryLink(address) + "<small id=\"wait\">" + std::to_string(retry_seconds) +
           " 秒后自动重试</small><script>setTimeout(function(){"
           "location.replace(\"" +
           literal + "\");}," + std::to_string(retry_seconds * 1000) + ");</script></body></html>";
}

}  // namespace platform::gtk
