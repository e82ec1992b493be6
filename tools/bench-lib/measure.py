"""The measuring half of tools/bench: runs the client and its peers in turns on the display it
is given, against the demo site, and prints each run and the medians.

    measure.py --client PATH --bare PATH --runs N --idle SECONDS --game SECONDS
               --only all|launcher|game --renderer auto|software|accelerated
               --site GAME PLATFORM LOG --arena-site GAME PLATFORM LOG
               --picture INFO [--chromium PATH]

--site is the demo site whose login page leads to /play (the launcher table), --arena-site one
whose login page leads to /arena (the game table); LOG is each one's request log. INFO is
"WIDTH HEIGHT x,y,r,g,b ..." for the launcher's picture: its size and a few opaque points of it
with their colours. Every step that fails ends the benchmark with the run, the step and what
was seen; every process a run started is stopped before the next run.
"""

import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--chromium", help="the game table's third program, when installed")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--game", type=float, default=20)
    parser.add_argument("--only", choices=("all", "launcher", "game"), default="all")
    parser.add_argument("--renderer", choices=tuple(RENDERERS), default="auto")
    parser.add_argument("--site", nargs=3, metavar=("GAME", "PLATFORM", "LOG"), required=True)
    parser.add_argument("--arena-site", nargs=3, metavar=("GAME", "PLATFORM", "LOG"))
    parser.add_argument("--picture", required=True)
    return parser.parse_args()


# What each program is told about rendering, by the --renderer chosen: (client's environment,
# bare window's environment). Nothing else in the environment may choose for them.
# MICRO_CLIENT_RENDERER is the client's own choice; WEBKIT_DISABLE_COMPOSITING_MODE makes the
# engine itself take its non-composited path, the software one, in both. The bare window has no
# choice of its own: it takes the engine's default unless the engine is told.
RENDERERS = {
    "auto": ({}, {}),
    "software": ({"MICRO_CLIENT_RENDERER": "software", "WEBKIT_DISABLE_COMPOSITING_MODE": "1"},
                 {"WEBKIT_DISABLE_COMPOSITING_MODE": "1"}),
    "accelerated": ({"MICRO_CLIENT_RENDERER": "accelerated"}, {}),
}
RENDERER_VARIABLES = ("MICRO_CLIENT_RENDERER", "WEBKIT_DISABLE_COMPOSITING_MODE")


class Site:
    """A running demo site: its addresses and its request log."""

    def __init__(self, game, platform, log):
        self.game, self.platform, self.log = game, platform, log


ARGS = parse_args()
CLIENT, BARE, CHROMIUM = ARGS.client, ARGS.bare, ARGS.chromium
RUNS, IDLE, GAME_SECONDS = ARGS.runs, ARGS.idle, ARGS.game
SITE = Site(*ARGS.site)
ARENA_SITE = Site(*ARGS.arena_site) if ARGS.arena_site else None
PICTURE = ARGS.picture.split()
PIC_W, PIC_H = int(PICTURE[0]), int(PICTURE[1])
PIC_POINTS = [tuple(int(v) for v in p.split(",")) for p in PICTURE[2:]]
PAGE_SIZE = (610, 344)  # the launcher page's panel; the bare window has the same
CLK_TCK = os.sysconf("SC_CLK_TCK")
# GTK's gtk-cursor-blink-timeout when no desktop sets it, as on the private display (s).
CARET_BLINK_TIMEOUT = 10


class StepFailed(Exception):
    pass


# --- X11, through ctypes: map/unmap events, pixels read back from the root, XTEST keys, and
# DAMAGE, which reports each time a window's contents change.

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
xdamage = ctypes.CDLL("libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
xdamage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong]
xdamage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

UNMAP_NOTIFY, MAP_NOTIFY = 18, 19
STRUCTURE_NOTIFY, SUBSTRUCTURE_NOTIFY = 1 << 17, 1 << 19
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF

# A window may be gone by the time it is asked about; that is no reason to stop.
_ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("bench: cannot open the display")
x11.XSetErrorHandler(ctypes.cast(_ignore_errors, ctypes.c_void_p))
root = x11.XDefaultRootWindow(display)
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
SCREEN_W, SCREEN_H = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
BOSS_KEY = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(name))
            for name in (b"Control_L", b"Alt_L", b"b")]
_damage_base, _damage_error_base = ctypes.c_int(), ctypes.c_int()
if not xdamage.XDamageQueryExtension(display, ctypes.byref(_damage_base),
                                     ctypes.byref(_damage_error_base)):
    sys.exit("bench: the display has no DAMAGE extension")
DAMAGE_NOTIFY = _damage_base.value  # XDamageNotify is the extension's first event
DAMAGE_REPORT_NON_EMPTY = 3


def screen_pixel(x, y):
    image = x11.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    value = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def near(a, b):
    return all(abs(p - q) <= 6 for p, q in zip(a, b))


def picture_origin():
    return (SCREEN_W - PIC_W) // 2, (SCREEN_H - PIC_H) // 2


def picture_shown():
    ox, oy = picture_origin()
    return all(near(screen_pixel(ox + x, oy + y), c) for x, y, *c in PIC_POINTS)


def picture_gone():
    ox, oy = picture_origin()
    return not any(near(screen_pixel(ox + x, oy + y), c) for x, y, *c in PIC_POINTS)


def geometry(window):
    out = [ctypes.c_uint() for _ in range(7)]
    if not x11.XGetGeometry(display, window, *[ctypes.byref(v) for v in out]):
        return None
    # root, x, y, width, height, border, depth
    return ctypes.c_int(out[1].value).value, ctypes.c_int(out[2].value).value, out[3].value, \
        out[4].value


def drain_events():
    """The (type, window) of every event queued since the last call."""
    event = ctypes.create_string_buffer(192)
    seen = []
    while x11.XPending(display):
        x11.XNextEvent(display, event)
        kind = struct.unpack_from("i", event.raw, 0)[0]
        # XMapEvent and XUnmapEvent: type, serial, send_event, display, event, window
        window = struct.unpack_from("L", event.raw, 40)[0]
        seen.append((kind, window))
    return seen


# --- Processes: the tree a run started, its memory and its processor time.

def children_map():
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    return children


def tree(pid):
    """pid and its descendants (the engine's processes run under bwrap, in sessions of
    their own, so the process group does not hold them all)."""
    children = children_map()
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def pss_mib(pid):
    total = 0
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        break
        except OSError:
            pass
    return total / 1024


def cpu_ticks(pid):
    ticks = {}
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks[p] = int(fields[11]) + int(fields[12])  # utime + stime
        except OSError:
            pass
    return ticks


def idle_cpu_ms(pid, seconds):
    """Processor time the whole tree used in `seconds`, scaled to ms per 10 s."""
    before = cpu_ticks(pid)
    time.sleep(seconds)
    after = cpu_ticks(pid)
    used = sum(t - before.get(p, 0) for p, t in after.items())
    return used * 1000 / CLK_TCK * 10 / seconds


def stop_tree(process):
    pids = tree(process.pid)
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        for p in pids:
            try:
                os.kill(p, sig)
            except ProcessLookupError:
                pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            continue
        deadline = time.monotonic() + 5
        while any(alive(p) for p in pids) and time.monotonic() < deadline:
            time.sleep(0.02)
        if not any(alive(p) for p in pids):
            return
    process.wait()


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


# --- The demo site's request log.

def log_size(site):
    return os.path.getsize(site.log)


def wait_log(site, text, since, limit, process):
    """The time the site logged a request holding `text`, from byte `since` on."""
    deadline = time.monotonic() + limit
    while True:
        with open(site.log, "rb") as log:
            log.seek(since)
            if text.encode() in log.read():
                return time.monotonic()
        check_running(process)
        if time.monotonic() > deadline:
            raise StepFailed(f"no '{text}' in the site's log within {limit:.0f} s")
        time.sleep(0.002)


def check_running(process):
    if process.poll() is not None:
        raise StepFailed(f"the program ended with status {process.returncode}")


def visible_windows(pid):
    """The process's mapped windows (xdotool finds them by _NET_WM_PID) with their geometry."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    return {int(wid): geometry(int(wid)) for wid in found}


def window_of(pid, predicate, what, limit=20):
    """A mapped window of the process (xdotool finds it by _NET_WM_PID) that predicate accepts."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        for wid, g in visible_windows(pid).items():
            if g is not None and predicate(g):
                return wid, g
        time.sleep(0.05)
    raise StepFailed(f"no {what} of process {pid} within {limit} s")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, capture_output=True)


def press_boss_key(wid, process):
    """Ctrl+Alt+B through XTEST; the ms until the window is unmapped."""
    x11.XSelectInput(display, wid, STRUCTURE_NOTIFY)
    x11.XSync(display, 0)
    drain_events()
    start = time.monotonic()
    for key in BOSS_KEY:
        xtst.XTestFakeKeyEvent(display, key, 1, 0)
    for key in reversed(BOSS_KEY):
        xtst.XTestFakeKeyEvent(display, key, 0, 0)
    x11.XFlush(display)
    while time.monotonic() < start + 5:
        if (UNMAP_NOTIFY, wid) in drain_events():
            return (time.monotonic() - start) * 1000
        time.sleep(0.0002)
    check_running(process)
    raise StepFailed("the window stayed on the screen 5 s after the key")


# --- One run of either program.

def fresh_home(site, kind):
    home = tempfile.mkdtemp(prefix="bench-")
    settings = f"{home}/config/QuelmMicroClient"
    os.makedirs(settings, mode=0o700)
    # A returning player's settings: installed, with the boss key Ctrl+Alt+B.
    with open(f"{settings}/settings.ini", "w") as f:
        f.write("; micro-client settings key, format 1\nInstalled=dword:00000001\n"
                "hotkey=dword:00000642\n")
    env = {name: value for name, value in os.environ.items() if name not in RENDERER_VARIABLES}
    env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", MICRO_CLIENT_GAME_SITE=site.game,
               MICRO_CLIENT_PLATFORM_SITE=site.platform)
    env.update(renderer_environment(kind))
    return home, env


def renderer_environment(kind):
    client, bare = RENDERERS[ARGS.renderer]
    return {"client": client, "bare": bare}.get(kind, {})


def describe_renderers():
    """What each program is told about rendering, one line."""
    def told(kind, otherwise):
        env = renderer_environment(kind)
        return " ".join(f"{k}={v}" for k, v in env.items()) or otherwise

    text = (f"renderer ({ARGS.renderer}): client {told('client', 'its own choice (nothing set)')};"
            f" bare {told('bare', 'the engine default')}")
    if CHROMIUM and ARGS.only != "launcher":
        text += "; chromium --disable-gpu (software)"
    return text


class Run:
    """Carries the step being taken, so a failure can say which one."""

    def __init__(self, kind, number):
        self.kind, self.number, self.step = kind, number, "start"
        self.result = {}

    def at(self, step):
        self.step = step


def give_up(run, failure, home):
    """Ends the benchmark, saying which run and step failed, what was seen, and what the
    program printed (in its home's program.log)."""
    output = open(f"{home}/program.log", errors="replace").read()[-4000:]
    sys.stderr.write(f"bench: {run.kind} run {run.number}: step '{run.step}' failed: {failure}\n")
    if output:
        sys.stderr.write(f"bench: what the {run.kind} printed:\n{output}\n")
    sys.exit(1)


def wait_mapped_and_shown(run, process, start, first_frame):
    """Times the first map of a window of the expected size, and the first frame.

    Until a window is mapped nothing can show, so this sleeps on the display's connection
    instead of reading pixels back: on two cores, polling would slow the program measured."""
    mapped = shown = None
    deadline = start + 30
    connection = x11.XConnectionNumber(display)
    while shown is None:
        if mapped is None and not x11.XPending(display):
            select.select([connection], [], [], 0.05)
        now = time.monotonic()
        for kind, window in drain_events():
            if kind == MAP_NOTIFY and mapped is None and run.expect_window(geometry(window)):
                mapped, run.window = now, window
        if mapped is not None and first_frame(run, mapped):
            shown = time.monotonic()
        else:
            check_running(process)
            if now > deadline:
                raise StepFailed("nothing on the screen within 30 s")
            if mapped is not None:
                time.sleep(0.001)
    return mapped - start, shown - start


def client_first_frame(run, mapped):
    return picture_shown()


def bare_first_frame(run, mapped):
    """The bare window's first frame: its centre no longer shows what was there before."""
    if mapped is None:
        return False
    g = geometry(run.window)
    if g is None:
        return False
    x, y, w, h = g
    return screen_pixel(x + w // 2, y + h // 2) != run.before


def one_run(kind, number):
    run = Run(kind, number)
    home, env = fresh_home(SITE, kind)
    drain_events()
    if kind == "client":
        command = [CLIENT]
        run.expect_window = lambda g: g is not None and g[2:] == (PIC_W, PIC_H)
        first_frame = client_first_frame
    else:
        command = [BARE, f"{SITE.game}/client", str(PAGE_SIZE[0]), str(PAGE_SIZE[1]), "hide-key"]
        run.expect_window = lambda g: g is not None and g[2:] == PAGE_SIZE
        first_frame = bare_first_frame
        # With no window manager the bare window opens at the top left corner.
        run.before = screen_pixel(PAGE_SIZE[0] // 2, PAGE_SIZE[1] // 2)
    log = open(f"{home}/program.log", "wb")
    since = log_size(SITE)
    process = None
    try:
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        run.at("window on the screen")
        run.result["mapped"], run.result["picture"] = [
            t * 1000 for t in wait_mapped_and_shown(run, process, start, first_frame)]
        run.at("launcher page loaded (its probe=external report)")
        run.result["page"] = (wait_log(SITE, "probe=external", since, 30, process) - start) * 1000
        run.at("account field focused (probe=focus&field=account)")
        wait_log(SITE, "probe=focus&field=account", since, 20, process)
        time.sleep(1)
        run.at("memory in the launcher state")
        run.result["pss_launcher"] = pss_mib(process.pid)
        if IDLE > 0:
            # A launcher left alone: GTK's own entries stop blinking their caret once the
            # desktop's blink timeout has passed without input, and so must the page's.
            run.at("idle processor time, shown, after the caret's blink timeout")
            time.sleep(CARET_BLINK_TIMEOUT)
            run.result["cpu_shown"] = idle_cpu_ms(process.pid, IDLE)
        run.at("typing the account")
        if kind == "bare":
            xdotool("windowfocus", "--sync", str(run.window))
        xdotool("type", "--delay", "20", "tom")
        time.sleep(0.3)
        run.at("Enter on the login page -> game page loaded")
        since = log_size(SITE)
        pressed = time.monotonic()
        xdotool("key", "Return")
        loaded = wait_log(SITE, "probe=play&event=load", since, 30, process)
        run.result["handoff"] = (loaded - pressed) * 1000
        run.at("the game window")
        if kind == "client":
            game, _ = window_of(process.pid, lambda g: g[2] > PAGE_SIZE[0] and g[0] >= 0,
                                "game window")
        else:
            game = run.window
        time.sleep(2)
        run.at("memory in the game state")
        run.result["pss_game"] = pss_mib(process.pid)
        run.at("boss key -> window unmapped")
        run.result["bosskey"] = press_boss_key(game, process)
        if IDLE > 0:
            time.sleep(0.5)
            run.at("idle processor time, hidden")
            run.result["cpu_hidden"] = idle_cpu_ms(process.pid, IDLE)
        run.at("stopping")
        stop_tree(process)
        if kind == "client":
            deadline = time.monotonic() + 5
            while not picture_gone():
                if time.monotonic() > deadline:
                    raise StepFailed("the picture stayed on the screen after the client ended")
                time.sleep(0.01)
        return run.result
    except (StepFailed, subprocess.CalledProcessError) as failure:
        log.close()
        give_up(run, failure, home)
    finally:
        if process is not None and process.poll() is None:
            stop_tree(process)
        log.close()
        shutil.rmtree(home, ignore_errors=True)


# --- The game table: the demo site's arena page, which draws a full-window scene on every
# animation frame once its start music has ended, in each program's window at the size of the
# client's maximised game window.

FRAMES_REPORT = re.compile(rb"probe=arena&event=frames&count=(\d+)&ms=(\d+)&w=(\d+)&h=(\d+)")
START_FAILED = re.compile(rb"probe=arena&event=(?:refused|media-error)[^\t\n]*")


def arena_address(site):
    """A game address as the login page makes one, for the peers that open the page directly."""
    return f"{site.game}/arena?uid=10000001&token={os.urandom(16).hex()}&sid=8&acc=bench&isclient=1"


def chromium_command(home, address):
    command = [CHROMIUM, f"--app={address}", "--disable-gpu", f"--user-data-dir={home}/chromium",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--window-size={SCREEN_W},{SCREEN_H}", "--window-position=0,0",
               # The page waits for its start music, which must play before any click, as the
               # client and the bare window let it.
               "--autoplay-policy=no-user-gesture-required"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # it refuses to run as root otherwise
    return command


def read_log(site, since):
    """The site's log from byte `since` up to its last whole line."""
    with open(site.log, "rb") as log:
        log.seek(since)
        text = log.read()
    return text[:text.rfind(b"\n") + 1]


def wait_moving(site, since, process, limit=60):
    """Waits for the arena to report that it moves; a start music that cannot play fails at
    once, with what the page said."""
    deadline = time.monotonic() + limit
    while True:
        text = read_log(site, since)
        failed = START_FAILED.search(text)
        if failed:
            raise StepFailed(f"the start music cannot play: {failed.group(0).decode()}")
        if b"probe=arena&event=moving" in text:
            return
        check_running(process)
        if time.monotonic() > deadline:
            said = re.findall(rb"probe=arena&event=\w+", text)
            raise StepFailed(f"not moving within {limit} s; the page reported "
                             f"{b' '.join(said).decode() or 'nothing'}")
        time.sleep(0.05)


class FrameReports:
    """The arena's reports of the frames it drew, as the site logs them, from now on."""

    def __init__(self, site):
        self.site = site
        self.offset = log_size(site)

    def poll(self):
        """The latest report since the last call, as (count, ms, width, height), or None."""
        text = read_log(self.site, self.offset)
        self.offset += len(text)
        found = FRAMES_REPORT.findall(text)
        return tuple(int(v) for v in found[-1]) if found else None

    def wait(self, process, limit=10):
        deadline = time.monotonic() + limit
        while (report := self.poll()) is None:
            check_running(process)
            if time.monotonic() > deadline:
                raise StepFailed(f"no report of frames drawn within {limit} s")
            time.sleep(0.02)
        return report


class ScreenFrames:
    """Counts the frames that reach a window on the screen: the X server reports the first
    change to its contents, and the count is taken and the damage cleared at once, so each
    report is a new frame."""

    def __init__(self, window):
        self.damage = xdamage.XDamageCreate(display, window, DAMAGE_REPORT_NON_EMPTY)
        self.count = 0

    def restart(self):
        drain_events()
        xdamage.XDamageSubtract(display, self.damage, 0, 0)
        x11.XSync(display, 0)
        drain_events()
        self.count = 0

    def take(self):
        """Counts what has been reported; waits up to 20 ms for a report when there is none."""
        if not x11.XPending(display):
            select.select([x11.XConnectionNumber(display)], [], [], 0.02)
        event = ctypes.create_string_buffer(192)
        reported = False
        while x11.XPending(display):
            x11.XNextEvent(display, event)
            # XDamageNotifyEvent: type, serial, send_event, display, drawable, damage
            kind = struct.unpack_from("i", event.raw, 0)[0]
            damage = struct.unpack_from("L", event.raw, 40)[0]
            reported |= kind == DAMAGE_NOTIFY and damage == self.damage
        if reported:
            self.count += 1
            xdamage.XDamageSubtract(display, self.damage, 0, 0)
            x11.XFlush(display)

    def close(self):
        xdamage.XDamageDestroy(display, self.damage)
        x11.XFlush(display)


def measure_frames(process, window, seconds, site):
    """Over `seconds` from one of the page's reports of frames drawn to a later one: frames per
    second as the page counts its animation callbacks and as they reach the screen, the whole
    tree's processor time per frame on the screen, and the page's size."""
    reports = FrameReports(site)
    screen = ScreenFrames(window)
    try:
        first = reports.wait(process)
        screen.restart()
        ticks, start = cpu_ticks(process.pid), time.monotonic()
        last = None
        while last is None:
            screen.take()
            if time.monotonic() - start >= seconds:
                last = reports.poll()
                check_running(process)
                if time.monotonic() - start > seconds + 10:
                    raise StepFailed(f"no report of frames drawn {seconds + 10:.0f} s on")
        elapsed = time.monotonic() - start
        after = cpu_ticks(process.pid)
    finally:
        screen.close()
    used_ms = sum(t - ticks.get(p, 0) for p, t in after.items()) * 1000 / CLK_TCK
    if screen.count == 0:
        raise StepFailed(f"no frame reached the screen in {elapsed:.0f} s; the window is at "
                         f"{geometry(window)}, the program's windows on the screen are "
                         f"{visible_windows(process.pid)}")
    return {
        "fps_page": (last[0] - first[0]) * 1000 / max(last[1] - first[1], 1),
        "fps_screen": screen.count / elapsed,
        "cpu_frame": used_ms / screen.count,
        "page_size": (last[2], last[3]),
    }


def game_run(kind, number, page_size):
    """One program on the arena for GAME_SECONDS. The client gets there as a player does,
    through its login page and the hand-off to the game window; the others open the page
    directly, the bare window at the size of the client's page, chromium at its window's."""
    run = Run(kind, number)
    home, env = fresh_home(ARENA_SITE, kind)
    if kind == "client":
        command = [CLIENT]
    elif kind == "bare":
        command = [BARE, arena_address(ARENA_SITE), str(page_size[0]), str(page_size[1]),
                   "autoplay"]
    else:
        command = chromium_command(home, arena_address(ARENA_SITE))
    log = open(f"{home}/program.log", "wb")
    since = log_size(ARENA_SITE)
    process = None
    try:
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        if kind == "client":
            run.at("login page ready (probe=focus&field=account)")
            wait_log(ARENA_SITE, "probe=focus&field=account", since, 30, process)
            run.at("typing the account, Enter")
            xdotool("type", "--delay", "20", "tom")
            time.sleep(0.3)
            xdotool("key", "Return")
        run.at("the arena moving, once its start music ended")
        wait_moving(ARENA_SITE, since, process)
        time.sleep(2)  # past the first frames, which build what later ones reuse
        # Looked up only now: a program may replace the window it showed first.
        run.at("the window showing the page")
        if kind == "client":
            window, _ = window_of(process.pid, lambda g: g == (0, 0, SCREEN_W, SCREEN_H),
                                  "game window over the whole screen")
        else:
            window, _ = window_of(process.pid, lambda g: g[2] * 2 > SCREEN_W, "large window")
        run.at(f"frames over {in_seconds(GAME_SECONDS)} in window {window:#x}")
        run.result.update(measure_frames(process, window, GAME_SECONDS, ARENA_SITE))
        run.at("memory")
        run.result["pss"] = pss_mib(process.pid)
        run.at("stopping")
        stop_tree(process)
        return run.result
    except (StepFailed, subprocess.CalledProcessError) as failure:
        log.close()
        give_up(run, failure, home)
    finally:
        if process is not None and process.poll() is None:
            stop_tree(process)
        log.close()
        shutil.rmtree(home, ignore_errors=True)


def in_seconds(value):
    return f"{value:g} s"


GAME_ROWS = [
    # key, label, unit
    ("fps_page", "frames/s, the page's animation callbacks", ""),
    ("fps_screen", "frames/s, reaching the screen", ""),
    ("cpu_frame", "CPU per frame on the screen, whole tree", "ms"),
    ("pss", "PSS of the tree", "MiB"),
]


def game_targets(c, peers):
    """(row key, target as text, met?) for the client's medians c beside its peers'."""
    targets = []
    best = max((p["fps_screen"] for p in peers.values()), default=None)
    if best is not None:
        targets.append(("fps_screen", f">= 0.95 x best peer ({best:.1f})",
                        c["fps_screen"] >= 0.95 * best))
    if "chromium" in peers:
        limit = 1.2 * peers["chromium"]["cpu_frame"]
        targets.append(("cpu_frame", f"<= 1.2 x chromium ({limit:.0f} ms)",
                        c["cpu_frame"] <= limit))
    return targets


def game_kinds():
    return ["client", "bare"] + (["chromium"] if CHROMIUM else [])


def print_game_run(number, results):
    parts = []
    for kind in game_kinds():
        r = results[kind][-1]
        parts.append(f"{kind} {r['fps_page']:.1f}/{r['fps_screen']:.1f} fps "
                     f"{r['cpu_frame']:.0f} ms/frame {r['pss']:.0f} MiB")
    print(f"game run {number} (fps: page/screen): " + " | ".join(parts), flush=True)


def print_game_table(results):
    kinds = game_kinds()
    medians = {kind: {key: statistics.median(r[key] for r in results[kind])
                      for key, _, _ in GAME_ROWS} for kind in kinds}
    sizes = ", ".join("{} {}x{}".format(kind, *results[kind][0]["page_size"]) for kind in kinds)
    print()
    print(f"game page (/arena), medians of {RUNS} runs of {in_seconds(GAME_SECONDS)} each, "
          f"interleaved; pages: {sizes}")
    peers = [k for k in kinds if k != "client"]
    header = f"{'':46}" + "".join(f"{k:>10}" for k in kinds)
    header += "".join(f"{'c/' + k:>12}" for k in peers) + "  target"
    print(header)
    targets = {key: (text, met) for key, text, met in
               game_targets(medians["client"], {k: medians[k] for k in peers})}
    for key, label, unit in GAME_ROWS:
        line = f"{label + (' (' + unit + ')' if unit else ''):46}"
        line += "".join(f"{medians[k][key]:10.1f}" for k in kinds)
        for k in peers:
            ratio = medians["client"][key] / medians[k][key] if medians[k][key] > 0 else None
            line += f"{ratio:12.2f}" if ratio is not None else f"{'-':>12}"
        if key in targets:
            text, met = targets[key]
            line += f"  {text}: {'met' if met else 'NOT MET'}"
        print(line)
    if not CHROMIUM:
        print("  (no chromium installed: no CPU target, and the bare window is the only peer)")


ROWS = [
    # key, label, unit, target as text, check(client, bare) -> met?
    ("mapped", "exec -> window mapped", "ms", "", None),
    ("picture", "exec -> launcher picture on screen (bare: first frame)", "ms", "<= 100 ms",
     lambda c, b: c <= 100),
    ("page", "exec -> launcher page loaded", "ms", "<= 1.05 x bare", lambda c, b: c <= 1.05 * b),
    ("handoff", "Enter -> game page loaded (hand-off)", "ms", "<= 1.05 x bare",
     lambda c, b: c <= 1.05 * b),
    ("bosskey", "boss key -> game window unmapped", "ms", "", None),
    ("pss_launcher", "PSS, launcher state", "MiB", "<= 200 MiB", lambda c, b: c <= 200),
    ("pss_game", "PSS, game state (client: both pages)", "MiB", "<= 1.3 x bare",
     lambda c, b: c <= 1.3 * b),
    ("cpu_shown", "idle CPU, launcher left alone", "ms/10 s", "<= 20", lambda c, b: c <= 20),
    ("cpu_hidden", "idle CPU, game hidden", "ms/10 s", "<= 20 (no painting)",
     lambda c, b: c <= 20),
]


def print_launcher_run(number, results):
    line = []
    for key, label, unit, _, _ in ROWS:
        if key in results["client"][-1]:
            line.append(f"{key} {results['client'][-1][key]:.0f}/{results['bare'][-1][key]:.0f}")
    print(f"run {number} (client/bare): " + "  ".join(line), flush=True)


def print_launcher_table(results):
    print()
    print(f"medians of {RUNS} runs each, interleaved")
    print(f"{'':60} {'client':>8} {'bare':>8} {'ratio':>6}  target")
    for key, label, unit, target, check in ROWS:
        if key not in results["client"][0]:
            continue
        c = statistics.median(r[key] for r in results["client"])
        b = statistics.median(r[key] for r in results["bare"])
        ratio = f"{c / b:6.2f}" if b > 0 else "     -"
        verdict = "" if check is None else ("  met" if check(c, b) else "  NOT MET")
        print(f"{label + ' (' + unit + ')':60} {c:8.1f} {b:8.1f} {ratio}  {target}{verdict}")


def main():
    launcher = ARGS.only in ("all", "launcher")
    game = ARGS.only in ("all", "game") and GAME_SECONDS > 0
    if game and ARENA_SITE is None:
        sys.exit("bench: the game table needs --arena-site")
    if not picture_gone():
        sys.exit("bench: the screen already shows the launcher's picture")
    print(describe_renderers(), flush=True)
    results = {"client": [], "bare": []}
    game_results = {kind: [] for kind in game_kinds()}
    for number in range(1, RUNS + 1):
        if launcher:
            for kind in ("client", "bare"):
                results[kind].append(one_run(kind, number))
            print_launcher_run(number, results)
        if game:
            # The client goes first: the bare window's page takes the size of the client's.
            page_size = None
            for kind in game_kinds():
                game_results[kind].append(game_run(kind, number, page_size))
                page_size = page_size or game_results[kind][-1]["page_size"]
            print_game_run(number, game_results)
    if launcher:
        print_launcher_table(results)
    if game:
        print_game_table(game_results)


main()
