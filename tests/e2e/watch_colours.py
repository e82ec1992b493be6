"""Watches screen pixels and prints each change: "MS X,Y RRGGBB", MS since the start.

    watch_colours.py SECONDS READY_FILE X,Y [X,Y ...]

Creates READY_FILE once it watches (the first line is what shows then), and stops after
SECONDS. Reads the pixels straight from the X server every few milliseconds, fast enough to
see a frame that shows for a moment.
"""
import ctypes
import sys
import time

seconds, ready = float(sys.argv[1]), sys.argv[2]
points = [tuple(int(v) for v in p.split(",")) for p in sys.argv[3:]]

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("watch_colours: cannot open the display")
root = x11.XDefaultRootWindow(display)


def colour(x, y):
    image = x11.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    value = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return "%06x" % (value & 0xFFFFFF)


start = time.monotonic()
seen = {}
first = True
while time.monotonic() - start < seconds:
    now = (time.monotonic() - start) * 1000
    for point in points:
        c = colour(*point)
        if seen.get(point) != c:
            seen[point] = c
            print(f"{now:.0f} {point[0]},{point[1]} {c}", flush=True)
    if first:
        open(ready, "w").close()
        first = False
    time.sleep(0.003)
