#!/usr/bin/env python3
"""Serves the demo game site and the demo platform site on 127.0.0.1, one port each.

Usage: server.py [--game-port N] [--platform-port N] [--log FILE] [--ready FILE]
                 [--request-timeout S] [--idle-timeout S] [--max-connections N]
                 [--game-page /play|/arena]
Port 0 picks a free port. The login page's "进入游戏" leads to the game page, /play unless
told. Once both sites listen, the ready file receives {"game": URL, "platform": URL,
"pid": N}; it is removed again on exit.
SIGTERM or SIGINT ends the process with status 0.

Every connection has a thread of its own, so none may hold it for ever: a request must arrive
whole within the request timeout of its first byte, and its answer leave within as long; a
connection waiting for a request is closed after the idle timeout; each site serves at most
max-connections connections at once and closes any beyond them at once.
"""
import argparse
import io
import json
import os
import signal
import sys
import threading
import time

import sites

STOP_SIGNALS = {signal.SIGTERM, signal.SIGINT}


def port_number(text):
    value = int(text)
    if not 0 <= value <= 65535:
        raise argparse.ArgumentTypeError(f"port out of range: {text}")
    return value


def seconds(text):
    value = float(text)
    if not 0 < value < float("inf"):
        raise argparse.ArgumentTypeError(f"must be more than 0 s: {text}")
    return value


def positive_count(text):
    value = int(text)
    if value < 1:
        raise argparse.ArgumentTypeError(f"must be at least 1: {text}")
    return value


class DeadlineReader(io.RawIOBase):
    """A connection's input, read with the idle timeout until a request begins and then with
    what is left of that request's time. A plain socket timeout would restart on every byte,
    so a client sending one now and then could hold its thread for ever."""

    def __init__(self, sock, idle_timeout, request_timeout):
        super().__init__()
        self._sock = sock
        self._idle_timeout = idle_timeout
        self._request_timeout = request_timeout
        self._deadline = None

    def readable(self):
        return True

    def await_request(self):
        self._deadline = None

    def readinto(self, buffer):
        if self._deadline is None:
            self._sock.settimeout(self._idle_timeout)
        else:
            left = self._deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the request did not arrive whole in time")
            self._sock.settimeout(left)
        count = self._sock.recv_into(buffer)
        if self._deadline is None:
            self._deadline = time.monotonic() + self._request_timeout
        return count


class BoundedSiteHandler(sites.SiteHandler):
    def setup(self):
        super().setup()
        self.rfile.close()
        self._reader = DeadlineReader(self.connection, self.server.idle_timeout,
                                      self.server.request_timeout)
        self.rfile = io.BufferedReader(self._reader)

    def handle_one_request(self):
        # A read or write past its time raises TimeoutError, on which the base class drops
        # the connection.
        self._reader.await_request()
        super().handle_one_request()

    def parse_request(self):
        ok = super().parse_request()
        # A client that stops reading the answer must not hold the thread either.
        self.connection.settimeout(self.server.request_timeout)
        return ok


class BoundedSiteServer(sites.SiteServer):
    # Browsers open several connections at once; the default backlog of 5 would make some of
    # them wait for a retransmitted SYN.
    request_queue_size = 64

    def __init__(self, site, port, request_log, game_page, request_timeout, idle_timeout,
                 max_connections):
        super().__init__(site, port, request_log, game_page)
        self.RequestHandlerClass = BoundedSiteHandler
        self.request_timeout = request_timeout
        self.idle_timeout = idle_timeout
        self._places = threading.BoundedSemaphore(max_connections)

    def process_request(self, request, client_address):
        # Called on the serving thread: waiting here for a place would stop accepting (and
        # shutting down), so a connection beyond the limit is closed at once.
        if not self._places.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._places.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self._places.release()


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Demo game and platform sites for the client.")
    parser.add_argument("--game-port", type=port_number, default=0, help="game site port (0: any free port)")
    parser.add_argument("--platform-port", type=port_number, default=0, help="platform site port (0: any free port)")
    parser.add_argument("--log", help="append one line per request to this file")
    parser.add_argument("--ready", help="write the sites' addresses to this file once listening")
    parser.add_argument("--request-timeout", type=seconds, default=5.0, metavar="S",
                        help="seconds for a request to arrive whole, and for its answer to leave (5)")
    parser.add_argument("--idle-timeout", type=seconds, default=15.0, metavar="S",
                        help="seconds a connection may wait for its next request (15)")
    parser.add_argument("--max-connections", type=positive_count, default=64, metavar="N",
                        help="connections each site serves at once (64)")
    # A test runner that kills a timed-out test's process tree misses the server, orphaned once
    # run-site's command substitution ended; its owner's end is the sign to stop.
    parser.add_argument("--stop-with", type=int, default=0, metavar="PID",
                        help="stop within a second of this process ending")
    parser.add_argument("--game-page", choices=sites.GAME_PAGES, default=sites.GAME_PAGES[0],
                        help="where the login page's 进入游戏 leads (/play)")
    return parser.parse_args(argv)


def write_ready(path, info):
    # Write then rename, so a script polling for the file never reads half of it.
    tmp = f"{path}.{os.getpid()}.tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(info, f)
        f.write("\n")
    os.replace(tmp, path)


def wait_for_stop(owner):
    """Returns on a stop signal, or once the owner process (0: none) has gone."""
    while True:
        if signal.sigtimedwait(STOP_SIGNALS, 1.0) is not None:
            return
        if owner == 0:
            continue
        try:
            os.kill(owner, 0)
        except ProcessLookupError:
            return
        except PermissionError:
            pass


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)

    # Blocked before any thread starts, so every thread inherits the mask and the
    # signals wait for sigwait() below instead of interrupting a request.
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)

    log = sites.RequestLog(args.log)
    try:
        limits = (args.request_timeout, args.idle_timeout, args.max_connections)
        servers = {
            "game": BoundedSiteServer("game", args.game_port, log, args.game_page, *limits),
            "platform": BoundedSiteServer("platform", args.platform_port, log, args.game_page,
                                          *limits),
        }
    except OSError as e:
        print(f"server.py: cannot listen on 127.0.0.1: {e}", file=sys.stderr)
        log.close()
        return 1

    threads = [threading.Thread(target=s.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True)
               for s in servers.values()]
    for t in threads:
        t.start()

    info = {name: f"http://127.0.0.1:{s.server_address[1]}" for name, s in servers.items()}
    info["pid"] = os.getpid()
    if args.ready:
        write_ready(args.ready, info)

    wait_for_stop(args.stop_with)

    for s in servers.values():
        s.shutdown()
        s.server_close()
    if args.ready:
        try:
            os.remove(args.ready)
        except FileNotFoundError:
            pass
    log.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
