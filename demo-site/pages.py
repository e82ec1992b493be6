"""The sites' HTML, kept as files in templates/ beside this module."""
import functools
import html
import pathlib
import string

TEMPLATES = pathlib.Path(__file__).resolve().with_name("templates")

ERROR_TEXT = {
    404: ("404 页面不存在", "您访问的页面不存在或已被移除。"),
    405: ("405 不支持的请求", "该页面只能通过浏览器直接访问。"),
}


# Where a page takes the scripts every page shares (page-helpers.html), inlined so that a page
# is still one request.
HELPERS_MARK = "<!-- page helpers -->"


def _read(name):
    text = (TEMPLATES / name).read_text(encoding="utf-8")
    if HELPERS_MARK in text:
        text = text.replace(HELPERS_MARK, (TEMPLATES / "page-helpers.html").read_text(encoding="utf-8"))
    return text


@functools.lru_cache(maxsize=None)
def static(name):
    return _read(name).encode("utf-8")


@functools.lru_cache(maxsize=None)
def _template(name):
    return string.Template(_read(name))


@functools.lru_cache(maxsize=None)
def client(game_page):
    """The login page, leading to game_page (a path of the game site)."""
    return _template("client.html").safe_substitute(game_page=html.escape(game_page)).encode("utf-8")


def pay(server, account):
    fields = {
        "server": html.escape(server or "未指定"),
        "account": html.escape(account or "未指定"),
    }
    return _template("pay.html").safe_substitute(fields).encode("utf-8")


def error(status):
    title, text = ERROR_TEXT[status]
    return _template("error.html").safe_substitute(title=title, text=text).encode("utf-8")
