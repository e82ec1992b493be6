"""The measuring half of tools/bench: runs the client and the bare window in turns on the
display it is given, against the demo site, and prints each run and the medians.

    measure.py CLIENT BARE RUNS IDLE_SECONDS GAME_SITE PLATFORM_SITE SITE_LOG PICTURE_INFO

PICTURE_INFO is "WIDTH HEIGHT x,y,r,g,b ..." for the launcher's picture: its size and a few
opaque points of it with their colours. Every step that fails ends the benchmark with the run,
the step and what was seen; every process a run started is stopped before the next run.
"""

import ctypes
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

CLIENT, BARE, RUNS, IDLE, GAME_SITE, PLATFORM_SITE, SITE_LOG = sys.argv[1:8]
RUNS, IDLE = int(RUNS), float(IDLE)
PICTURE = sys.argv[8].split()
PIC_W, PIC_H = int(PICTURE[0]), int(PICTURE[1])
PIC_POINTS = [tuple(int(v) for v in p.split(",")) for p in PICTURE[2:]]
PAGE_SIZE = (610, 344)  # the launcher page's panel; the bare window has the same
CLK_TCK = os.sysconf("SC_CLK_TCK")


class StepFailed(Exception):
    pass


# --- X11, through ctypes: map/unmap events, pixels read back from the root, XTEST keys.

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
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

def log_size():
    return os.path.getsize(SITE_LOG)


def wait_log(text, since, limit, process):
    """The time the site logged a request holding `text`, from byte `since` on."""
    deadline = time.monotonic() + limit
    while True:
        with open(SITE_LOG, "rb") as log:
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


def window_of(pid, predicate, what, limit=20):
    """A mapped window of the process (xdotool finds it by _NET_WM_PID) that predicate accepts."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        for wid in map(int, found):
            g = geometry(wid)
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

def fresh_home():
    home = tempfile.mkdtemp(prefix="bench-")
    settings = f"{home}/config/QuelmMicroClient"
    os.makedirs(settings, mode=0o700)
    # A returning player's settings: installed, with the boss key Ctrl+Alt+B.
    with open(f"{settings}/settings.ini", "w") as f:
        f.write("; micro-client settings key, format 1\nInstalled=dword:00000001\n"
                "hotkey=dword:00000642\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
               XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               MICRO_CLIENT_GAME_SITE=GAME_SITE, MICRO_CLIENT_PLATFORM_SITE=PLATFORM_SITE)
    return home, env


class Run:
    """Carries the step being taken, so a failure can say which one."""

    def __init__(self, kind, number):
        self.kind, self.number, self.step = kind, number, "start"
        self.result = {}

    def at(self, step):
        self.step = step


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
    home, env = fresh_home()
    drain_events()
    if kind == "client":
        command = [CLIENT]
        run.expect_window = lambda g: g is not None and g[2:] == (PIC_W, PIC_H)
        first_frame = client_first_frame
    else:
        command = [BARE, f"{GAME_SITE}/client", str(PAGE_SIZE[0]), str(PAGE_SIZE[1]), "hide-key"]
        run.expect_window = lambda g: g is not None and g[2:] == PAGE_SIZE
        first_frame = bare_first_frame
        # With no window manager the bare window opens at the top left corner.
        run.before = screen_pixel(PAGE_SIZE[0] // 2, PAGE_SIZE[1] // 2)
    log = open(f"{home}/program.log", "wb")
    since = log_size()
    process = None
    try:
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        run.at("window on the screen")
        run.result["mapped"], run.result["picture"] = [
            t * 1000 for t in wait_mapped_and_shown(run, process, start, first_frame)]
        run.at("launcher page loaded (its probe=external report)")
        run.result["page"] = (wait_log("probe=external", since, 30, process) - start) * 1000
        run.at("account field focused (probe=focus&field=account)")
        wait_log("probe=focus&field=account", since, 20, process)
        time.sleep(1)
        run.at("memory in the launcher state")
        run.result["pss_launcher"] = pss_mib(process.pid)
        if IDLE > 0:
            run.at("idle processor time, shown")
            run.result["cpu_shown"] = idle_cpu_ms(process.pid, IDLE)
        run.at("typing the account")
        if kind == "bare":
            xdotool("windowfocus", "--sync", str(run.window))
        xdotool("type", "--delay", "20", "tom")
        time.sleep(0.3)
        run.at("Enter on the login page -> game page loaded")
        since = log_size()
        pressed = time.monotonic()
        xdotool("key", "Return")
        loaded = wait_log("probe=play&event=load", since, 30, process)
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
        output = open(f"{home}/program.log", errors="replace").read()[-4000:]
        sys.stderr.write(f"bench: {kind} run {number}: step '{run.step}' failed: {failure}\n")
        if output:
            sys.stderr.write(f"bench: what the {kind} printed:\n{output}\n")
        sys.exit(1)
    finally:
        if process is not None and process.poll() is None:
            stop_tree(process)
        log.close()
        shutil.rmtree(home, ignore_errors=True)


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
    ("cpu_shown", "idle CPU, launcher shown", "ms/10 s", "<= 20", lambda c, b: c <= 20),
    ("cpu_hidden", "idle CPU, game hidden", "ms/10 s", "<= 20 (no painting)",
     lambda c, b: c <= 20),
]


def main():
    if not picture_gone():
        sys.exit("bench: the screen already shows the launcher's picture")
    results = {"client": [], "bare": []}
    for number in range(1, RUNS + 1):
        for kind in ("client", "bare"):
            results[kind].append(one_run(kind, number))
        line = []
        for key, label, unit, _, _ in ROWS:
            if key in results["client"][-1]:
                line.append(f"{key} {results['client'][-1][key]:.0f}/{results['bare'][-1][key]:.0f}")
        print(f"run {number} (client/bare): " + "  ".join(line), flush=True)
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


main()
