#!/usr/bin/env python3
"""Tests of server.py from the outside: pages, request log, ready file, shutdown, and how it
lets go of slow, idle and surplus connections."""
import http.client
import io
import json
import pathlib
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import wave
from urllib.parse import urlsplit

SERVER = pathlib.Path(__file__).resolve().with_name("server.py")
HTML = "text/html; charset=utf-8"


class Site:
    """A server.py process on free ports, with its log and ready file in a temp dir."""

    def __init__(self, *extra_args, preexec_fn=None):
        self._tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self._tmp.name)
        self.log = self.dir / "requests.log"
        self.ready = self.dir / "ready.json"
        self.proc = subprocess.Popen(
            [sys.executable, str(SERVER), "--log", str(self.log), "--ready", str(self.ready), *extra_args],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            preexec_fn=preexec_fn)
        deadline = time.monotonic() + 5
        while not self.ready.exists():
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise AssertionError(f"server not ready: {self.proc.returncode} {self.stderr!r}")
            time.sleep(0.02)
        self.info = json.loads(self.ready.read_text(encoding="utf-8"))
        self.stderr = b""

    def address(self, site):
        url = urlsplit(self.info[site])
        return url.hostname, url.port

    def connect(self, site):
        return http.client.HTTPConnection(*self.address(site), timeout=5)

    def request(self, site, target, method="GET", headers=None, conn=None):
        own = conn is None
        conn = conn or self.connect(site)
        try:
            conn.request(method, target, headers=headers or {})
            resp = conn.getresponse()
            return resp.status, resp.headers, resp.read()
        finally:
            if own:
                conn.close()

    def log_size(self):
        return self.log.stat().st_size

    def log_lines(self, offset=0):
        with open(self.log, "rb") as f:
            f.seek(offset)
            return [line.split("\t") for line in f.read().decode("utf-8").splitlines()]

    def stop(self, sig=signal.SIGTERM):
        self.proc.send_signal(sig)
        _, self.stderr = self.proc.communicate(timeout=5)
        return self.proc.returncode

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        _, self.stderr = self.proc.communicate()
        self._tmp.cleanup()


class PagesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site()

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def test_status_type_and_content_of_each_path(self):
        cases = [
            # site, target, status, content type, text in the body
            ("game", "/", 200, HTML, "奎尔姆"),
            ("game", "/client", 200, HTML, "进入游戏"),
            ("game", "/play?sid=3&acc=x", 200, HTML, "<canvas"),
            ("game", "/arena?uid=1&token=ab&sid=8&acc=x&isclient=1", 200, HTML, '<canvas id="arena"'),
            ("game", "/news", 200, HTML, "新闻公告"),
            ("game", "/report?probe=x&a=1", 204, None, ""),
            ("game", "/nope", 404, HTML, "页面不存在"),
            ("game", "/pay", 404, HTML, "页面不存在"),
            ("game", "/client/", 404, HTML, "页面不存在"),
            ("platform", "/pay", 200, HTML, "充值"),
            ("platform", "/service/", 200, HTML, "客服中心"),
            ("platform", "/report?probe=pay", 204, None, ""),
            ("platform", "/service", 404, HTML, "页面不存在"),
            ("platform", "/client", 404, HTML, "页面不存在"),
        ]
        # One connection per site: every answer, 204 and 404 included, must leave
        # it usable, as a browser keeps it open.
        conns = {name: self.site.connect(name) for name in ("game", "platform")}
        self.addCleanup(lambda: [c.close() for c in conns.values()])
        for site, target, status, ctype, text in cases:
            with self.subTest(site=site, target=target):
                got, headers, body = self.site.request(site, target, conn=conns[site])
                self.assertEqual(got, status)
                self.assertEqual(headers.get("Content-Type"), ctype)
                # Any caching would hide later visits from the request log.
                self.assertEqual(headers.get("Cache-Control"), "no-store")
                self.assertIn(text, body.decode("utf-8"))
                if ctype == HTML:
                    self.assertNotRegex(body.decode("utf-8"), r"(?:src|href)\s*=\s*[\"']?(?:https?:)?//|url\(\s*[\"']?https?:|@import",
                                        "pages must work offline, without outside resources")

                got, headers, head_body = self.site.request(site, target, method="HEAD", conn=conns[site])
                self.assertEqual((got, headers.get("Content-Type"), head_body), (status, ctype, b""))
                if status != 204:
                    self.assertEqual(headers.get("Content-Length"), str(len(body)))

    def test_pay_echoes_server_and_account(self):
        cases = [
            ("server=12&account=%E7%8E%A9%E5%AE%B6", "充值 — 服务器 12，账号 玩家"),
            ("account=abc&server=7&server=9", "充值 — 服务器 7，账号 abc"),
            ("server=%3Cb%3E&account=a%26b%22", "充值 — 服务器 &lt;b&gt;，账号 a&amp;b&quot;"),
            ("", "充值 — 服务器 未指定，账号 未指定"),
        ]
        for query, heading in cases:
            with self.subTest(query=query):
                status, _, body = self.site.request("platform", "/pay?" + query)
                self.assertEqual(status, 200)
                self.assertIn(heading, body.decode("utf-8"))

    def test_request_log_records_site_method_target_and_cookie(self):
        cases = [
            # site, method, target, Cookie header sent, cookie field logged
            ("game", "GET", "/play?uid=1&token=ab&sid=3&acc=%E7%8E%A9%E5%AE%B6&isclient=1",
             "quelm_login=abc; theme=dark", "quelm_login=abc; theme=dark"),
            ("platform", "GET", "/pay?server=12&account=%E7%8E%A9%E5%AE%B6", None, "-"),
            ("game", "HEAD", "/client", None, "-"),
            ("game", "POST", "/login?acc=x", "quelm_login=x", "quelm_login=x"),
            # Logged as sent, neither decoded nor normalised.
            ("game", "GET", "/report?a=1&&b=%zz&c=%2F", None, "-"),
            ("platform", "GET", "/nope/../x", None, "-"),
            # Raw UTF-8 in a cookie comes out as the same UTF-8.
            ("game", "GET", "/news", "quelm_login=玩家".encode("utf-8"), "quelm_login=玩家"),
        ]
        start = self.site.log_size()
        for site, method, target, cookie, _ in cases:
            self.site.request(site, target, method=method, headers={"Cookie": cookie} if cookie else None)
        expected = [[site, method, target, logged] for site, method, target, _, logged in cases]
        self.assertEqual(self.site.log_lines(start), expected)

    def test_post_is_refused(self):
        status, headers, _ = self.site.request("game", "/client", method="POST")
        self.assertEqual((status, headers.get("Allow")), (405, "GET, HEAD"))

    def test_ready_file(self):
        info = self.site.info
        self.assertEqual(set(info), {"game", "platform", "pid"})
        self.assertEqual(info["pid"], self.site.proc.pid)
        for name in ("game", "platform"):
            self.assertRegex(info[name], r"^http://127\.0\.0\.1:[1-9][0-9]*$")
        self.assertNotEqual(info["game"], info["platform"])


class PageScriptTest(unittest.TestCase):
    """The scripts are checked in the source, as no browser is assumed here."""

    @classmethod
    def setUpClass(cls):
        site = Site()
        try:
            cls.client = site.request("game", "/client")[2].decode("utf-8")
            cls.play = site.request("game", "/play")[2].decode("utf-8")
            cls.arena = site.request("game", "/arena")[2].decode("utf-8")
        finally:
            site.close()

    def test_client_page_has_login_form_and_servers(self):
        self.assertRegex(self.client, r'<button[^>]*type="submit"[^>]*>进入游戏</button>')
        self.assertRegex(self.client, r'<input[^>]*id="account"')
        self.assertRegex(self.client, r'<input[^>]*id="password"[^>]*type="password"')
        self.assertRegex(self.client, r'<a[^>]*href="/news"')
        sids = re.findall(r'data-sid="(\d+)"', self.client)
        self.assertEqual(sids, [str(n) for n in range(1, 9)])
        self.assertEqual(len(re.findall(r'<button[^>]*aria-selected="true"', self.client)), 1)

    def test_client_script_sets_cookie_then_goes_to_game_address(self):
        nav = re.search(r"location\.href\s*=\s*([^;]*);", self.client)
        self.assertIsNotNone(nav, "no navigation to the game address")
        address = nav.group(1)
        self.assertTrue(address.startswith("form.dataset.gamePage + '?uid='"), address)
        for part in ["'&token='", "'&sid='", "'&acc=' + encodeURIComponent(acc)", "'&isclient=1'"]:
            self.assertIn(part, address)
        cookie = self.client.find("document.cookie = 'quelm_login='")
        self.assertGreater(cookie, 0, "the login cookie is never set")
        self.assertLess(cookie, nav.start(), "the cookie must be set before leaving the page")

    def test_arena_moves_only_once_its_music_ended(self):
        # As the game it stands in for: no click, no timer, nothing but the music's end.
        calls = [m.start() for m in re.finditer(r"startMoving\(\)", self.arena)]
        self.assertEqual(len(calls), 2, "startMoving is defined and called once")
        ended = self.arena.index("music.addEventListener('ended', function () {")
        self.assertLess(ended, calls[1])
        self.assertLess(calls[1], self.arena.index("\n  });", ended), "called outside the listener")
        self.assertIn("var played = music.play();", self.arena)

    def test_reports_sent_by_the_pages(self):
        cases = [
            ("client", self.client, "send('/report?' + q)"),
            ("client", self.client, "'probe=external&has_external='"),
            ("play", self.play, "var q = 'probe=play'"),
            ("play", self.play, "report({ event: 'load', cookie: p.cookie, sid: p.sid, acc: p.acc"),
            ("play", self.play, "report({ event: type, button: e.button })"),
            ("play", self.play, "report({ event: 'contextmenu' })"),
            ("play", self.play, "report({ event: 'key', key: e.key })"),
            ("play", self.play, 'href="/news" target="_blank"'),
            # What the client's end-to-end test and the benchmark read from the log.
            ("arena", self.arena, "var q = 'probe=arena'"),
            ("arena", self.arena, "report({ event: 'load', sid: params.get('sid')"),
            ("arena", self.arena, "report({ event: 'refused', error: e.name })"),
            ("arena", self.arena, "report({ event: 'media-error', code:"),
            ("arena", self.arena, "report({ event: 'ended' })"),
            ("arena", self.arena, "report({ event: 'moving', w: W, h: H })"),
            ("arena", self.arena,
             "report({ event: 'frames', count: frames, ms: Math.round(now - started), w: W, h: H })"),
        ]
        for name in ["'xxyyzz'", "'ｘｘｙｙｚｚ'", "'xxyq'", "'XXYYZZ'", "'xx'", "'call_xxyyzz'",
                     "'&eq_xxyyzz='", "'&strict_xxyyzz='", "'&typeof_xxyyzz='"]:
            cases.append(("client", self.client, name))
        for page, source, fragment in cases:
            with self.subTest(page=page, fragment=fragment):
                self.assertIn(fragment, source)


class GamePageTest(unittest.TestCase):
    """Where the login page leads, chosen when the server starts, and the arena's music."""

    def test_login_page_leads_to_the_chosen_game_page(self):
        cases = [
            # server options, game page
            ((), "/play"),
            (("--game-page", "/play"), "/play"),
            (("--game-page", "/arena"), "/arena"),
        ]
        for args, page in cases:
            with self.subTest(args=args):
                site = Site(*args)
                self.addCleanup(site.close)
                body = site.request("game", "/client")[2].decode("utf-8")
                self.assertEqual(re.findall(r'data-game-page="([^"]*)"', body), [page])
                self.assertEqual(site.request("game", page + "?uid=1&token=ab&sid=8&isclient=1")[0], 200)

    def test_unknown_game_page_is_refused(self):
        for page in ("/news", "/client", "arena", ""):
            with self.subTest(page=page):
                proc = subprocess.run([sys.executable, str(SERVER), "--game-page", page],
                                      stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
                self.assertEqual(proc.returncode, 2, proc.stderr)
                self.assertIn(b"argument --game-page: invalid choice", proc.stderr)

    def test_arena_music_is_a_short_audible_wav(self):
        site = Site()
        self.addCleanup(site.close)
        arena = site.request("game", "/arena")[2].decode("utf-8")
        sources = re.findall(r'<audio id="music" src="([^"]+)"', arena)
        self.assertEqual(len(sources), 1, "the arena has no start music")
        status, headers, body = site.request("game", sources[0])
        self.assertEqual((status, headers.get("Content-Type")), (200, "audio/wav"))
        self.assertEqual(headers.get("Content-Length"), str(len(body)))
        with wave.open(io.BytesIO(body)) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth()), (1, 2))
            seconds = w.getnframes() / w.getframerate()
            samples = memoryview(w.readframes(w.getnframes())).cast("h")
        # The page only moves once it has ended: long enough to be heard, short enough not to
        # keep the player waiting.
        self.assertGreaterEqual(seconds, 0.5)
        self.assertLessEqual(seconds, 2)
        self.assertGreater(max(abs(v) for v in samples), 8000, "the music is all but silent")


class LifecycleTest(unittest.TestCase):
    def test_stop_signal_ends_it_cleanly(self):
        def ignore_sigint():
            signal.signal(signal.SIGINT, signal.SIG_IGN)

        cases = [
            (signal.SIGTERM, None),
            (signal.SIGINT, None),
            # How a non-interactive shell starts a background job.
            (signal.SIGINT, ignore_sigint),
        ]
        for sig, preexec_fn in cases:
            with self.subTest(signal=sig.name, sigint_ignored=preexec_fn is not None):
                site = Site(preexec_fn=preexec_fn)
                self.addCleanup(site.close)
                self.assertEqual(site.request("game", "/client")[0], 200)
                # A client that connects and hangs up must not show on stderr.
                socket.create_connection(site.address("game"), timeout=5).close()
                self.assertEqual(site.stop(sig), 0)
                self.assertEqual(site.stderr, b"")
                self.assertFalse(site.ready.exists(), "a stale ready file would point at a dead server")
                with self.assertRaises(OSError):
                    socket.create_connection(site.address("game"), timeout=1).close()

    def test_it_ends_with_the_process_it_stops_with(self):
        owner = subprocess.Popen(["sleep", "60"])
        self.addCleanup(owner.kill)
        site = Site("--stop-with", str(owner.pid))
        self.addCleanup(site.close)
        time.sleep(1.5)
        self.assertIsNone(site.proc.poll(), "the server stopped while its owner was running")
        owner.kill()
        owner.wait()
        self.assertEqual(site.proc.wait(timeout=5), 0)
        self.assertFalse(site.ready.exists(), "a stale ready file would point at a dead server")

    def test_chosen_ports_are_used(self):
        ports = []
        for _ in range(2):
            with socket.socket() as s:
                s.bind(("127.0.0.1", 0))
                ports.append(s.getsockname()[1])
        site = Site("--game-port", str(ports[0]), "--platform-port", str(ports[1]))
        self.addCleanup(site.close)
        self.assertEqual(site.info["game"], f"http://127.0.0.1:{ports[0]}")
        self.assertEqual(site.info["platform"], f"http://127.0.0.1:{ports[1]}")
        self.assertEqual(site.request("platform", "/service/")[0], 200)

    def test_busy_port_fails_without_ready_file(self):
        with socket.socket() as busy, tempfile.TemporaryDirectory() as tmp:
            busy.bind(("127.0.0.1", 0))
            busy.listen()
            ready = pathlib.Path(tmp, "ready.json")
            proc = subprocess.run(
                [sys.executable, str(SERVER), "--platform-port", str(busy.getsockname()[1]), "--ready", str(ready)],
                stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
            self.assertNotEqual(proc.returncode, 0)
            self.assertIn(b"cannot listen", proc.stderr)
            self.assertFalse(ready.exists())


def server_threads(pid):
    """How many threads the process runs now."""
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("Threads:"):
            return int(line.split()[1])
    raise AssertionError(f"no thread count for {pid}")


def closed_by_peer(sock, wait):
    """Whether the other end closes sock within wait seconds; whatever it sends first is read
    and dropped."""
    deadline = time.monotonic() + wait
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        readable, _, _ = select.select([sock], [], [], left)
        if not readable:
            return False
        try:
            if sock.recv(4096) == b"":
                return True
        except ConnectionError:
            return True


def wait_until(condition, wait):
    """Polls condition for up to wait seconds; its last answer."""
    deadline = time.monotonic() + wait
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.05)
    return condition()


class SlowAndIdleConnectionTest(unittest.TestCase):
    """A connection that never completes its request, or stays idle, must not hold a thread
    for ever, and open connections must not multiply threads without bound."""

    # Each wait for the server's timeout gets this much more before the test gives up.
    SLACK = 5

    def connect_raw(self, site, name="game"):
        sock = socket.create_connection(site.address(name), timeout=5)
        self.addCleanup(sock.close)
        return sock

    def start_site(self, *args):
        site = Site(*args)
        self.addCleanup(site.close)
        return site

    def test_half_request_is_dropped_by_default(self):
        # The defaults are what the run command and the end-to-end tests get.
        site = self.start_site()
        sock = self.connect_raw(site)
        sock.sendall(b"GET /client HTTP/1.1\r\nHost: 127.0.0.1\r\n")
        self.assertTrue(closed_by_peer(sock, 5 + self.SLACK),
                        "a request without its final blank line kept the connection open")
        self.assertEqual(site.request("game", "/client")[0], 200)
        # Dropping a connection is routine, not an error to print.
        self.assertEqual(site.stop(), 0)
        self.assertEqual(site.stderr, b"")

    def test_request_trickling_in_is_dropped_at_its_deadline(self):
        # A byte now and then must not renew the request's time.
        site = self.start_site("--request-timeout", "1", "--idle-timeout", "30")
        sock = self.connect_raw(site)
        request = b"GET /client HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + b"x" * 200
        closed = False
        deadline = time.monotonic() + 1 + self.SLACK
        for byte in request:
            if time.monotonic() > deadline:
                break
            try:
                sock.sendall(bytes([byte]))
            except ConnectionError:
                closed = True
                break
            if closed_by_peer(sock, 0.2):
                closed = True
                break
        self.assertTrue(closed, f"a request trickling in for {1 + self.SLACK} s was still read")

    def test_idle_keep_alive_connections_are_closed(self):
        site = self.start_site("--request-timeout", "1", "--idle-timeout", "1")
        base = server_threads(site.proc.pid)
        used = self.connect_raw(site)
        used.sendall(b"GET /report?probe=idle HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
        self.assertTrue(used.recv(4096).startswith(b"HTTP/1.1 204 "))
        silent = [self.connect_raw(site) for _ in range(20)]
        for sock in [used] + silent:
            self.assertTrue(closed_by_peer(sock, 1 + self.SLACK),
                            "an idle connection was still open after the idle timeout")
        self.assertTrue(wait_until(lambda: server_threads(site.proc.pid) == base, self.SLACK),
                        f"{server_threads(site.proc.pid)} threads once every connection ended, "
                        f"{base} before")

    def test_keep_alive_connection_outlives_the_request_timeout(self):
        # Pages fetch again on the same connection after a pause; only idleness ends it.
        site = self.start_site("--request-timeout", "1", "--idle-timeout", "10")
        conn = site.connect("game")
        self.addCleanup(conn.close)
        self.assertEqual(site.request("game", "/client", conn=conn)[0], 200)
        time.sleep(2)
        self.assertEqual(site.request("game", "/report?probe=again", conn=conn)[0], 204)

    def test_connections_beyond_the_limit_are_closed(self):
        site = self.start_site("--max-connections", "4", "--idle-timeout", "30")
        base = server_threads(site.proc.pid)
        socks = [self.connect_raw(site) for _ in range(12)]
        closed = [s for s in socks if closed_by_peer(s, 1)]
        kept = [s for s in socks if s not in closed]
        self.assertEqual((len(closed), len(kept)), (8, 4), "connections closed and kept")
        self.assertLessEqual(server_threads(site.proc.pid), base + 4)
        # The kept ones are served, and their places are free again once they end.
        kept[0].sendall(b"GET /report?probe=kept HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
        self.assertTrue(kept[0].recv(4096).startswith(b"HTTP/1.1 204 "))
        for sock in kept:
            sock.close()
        self.assertTrue(wait_until(lambda: server_threads(site.proc.pid) == base, self.SLACK),
                        f"{server_threads(site.proc.pid)} threads once the connections ended, "
                        f"{base} before")
        for round in range(2):
            with self.subTest(round=round):
                conns = [site.connect("game") for _ in range(4)]
                for conn in conns:
                    self.addCleanup(conn.close)
                for conn in conns:
                    self.assertEqual(site.request("game", "/report?probe=again", conn=conn)[0], 204)
                for conn in conns:
                    conn.close()
                self.assertTrue(wait_until(lambda: server_threads(site.proc.pid) == base, self.SLACK))
        # The limit is each site's own.
        self.assertEqual(site.request("platform", "/service/")[0], 200)
        self.assertEqual(site.stop(), 0)
        self.assertEqual(site.stderr, b"")

    def test_bad_limits_are_refused(self):
        for args in (["--request-timeout", "0"], ["--idle-timeout", "-1"], ["--idle-timeout", "inf"],
                     ["--max-connections", "0"]):
            with self.subTest(args=args):
                proc = subprocess.run([sys.executable, str(SERVER), *args], stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=10)
                self.assertEqual(proc.returncode, 2, proc.stderr)
                self.assertIn(f"argument {args[0]}: must be".encode(), proc.stderr)


if __name__ == "__main__":
    unittest.main()
