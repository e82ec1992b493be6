#include "browser/ErrorPages.h"

namespace browser {
namespace {

constexpr std::string_view kHead =
    "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><style>"
    "html,body{margin:0;height:100%;background:#101010;color:#e8e8e8;font:14px sans-serif}"
    "body{display:flex;flex-direction:column;align-items:center;justify-content:center;"
    "gap:16px}a{color:#101010;background:#d9b45a;padding:6px 22px;border-radius:4px;"
    "text-decoration:none}small{color:#8a8a8a}</style></head><body>";

// The address goes into an attribute: nothing in it may end the attribute or start markup.
std::string Escaped(std::string_view text) {
    std::string escaped;
    // Works byte by byte; the bytes of multi-byte UTF-8 characters pass through unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            // Single quotes are escaped too, so the value stays whole whichever quote wraps the
            // attribute.
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string RetryLink(std::string_view address) {
    // The link text is fixed; only the href changes.
    return "<a id=\"retry\" href=\"" + Escaped(address) + "\">重试</a>";
}

}  // namespace

std::u16string WaitingText() {
    return u"正在连接游戏服务器，请稍候……";
}

std::string PageLostPage(std::string_view address) {
    return std::string(kHead) + "<div>页面多次意外停止，已暂停加载。</div>" + RetryLink(address) +
           "</body></html>";
}

std::string LoadFailedPage(std::string_view address, bool timed_out, int retry_seconds,
                           int error_status) {
    // A nonzero error_status wins over timed_out: 503 gives the service-error message with 503 in
    // it.
    const std::string reason =
        error_status != 0
            ? "游戏服务器暂时无法提供服务（错误 " + std::to_string(error_status) + "）。"
            : (timed_out ? "游戏服务器长时间没有响应。" : "无法连接到游戏服务器。");
    // retry_seconds is written as given, with no check of its range.
    return std::string(kHead) + "<div>" + reason + "</div>" + RetryLink(address) +
           "<small id=\"wait\">" + std::to_string(retry_seconds) +
           " 秒后自动重试</small></body></html>";
}

}  // namespace browser
