#!/usr/bin/env python3
"""Checks the icons an install laid out, and the icon a program's window shows.

  installed_icons.py sizes PREFIX            every program has its square PNG at every size
  installed_icons.py window WINDOW PNG       the window's _NET_WM_ICON is that PNG, pixel for pixel
"""
import ctypes
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "host", "sdl"))
from window_probe import Image, open_display, xlib  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256]
PROGRAMS = ["plumw10", "snarlgt"]


def check_sizes(prefix):
    faults = []
    for program in PROGRAMS:
        for size in SIZES:
            path = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, program))
            if not os.path.isfile(path):
                faults.append("no icon %s" % path)
                continue
            image = Image(path)
            if (image.width, image.height) != (size, size):
                faults.append("%s is %d x %d" % (path, image.width, image.height))
            # A square cut from an empty stretch of screen would be one flat colour.
            if len({row[i:i + 3] for row in image.rows for i in range(0, len(row), 3)}) < 3:
                faults.append("%s is nearly one colour" % path)
    return faults


def window_icon(window):
    """The window's _NET_WM_ICON as its list of 32-bit values (width, height, ARGB pixels)."""
    lib = xlib()
    lib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
        ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    display = open_display(lib)
    atom = lib.XInternAtom(display, b"_NET_WM_ICON", False)
    kind, fmt, count, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    lib.XGetWindowProperty(display, window, atom, 0, 1 << 20, False, 0, ctypes.byref(kind), ctypes.byref(fmt),
                           ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
    if fmt.value != 32 or not data.value:
        return []
    # Format-32 properties come as C longs, sign-extended where a long is wider.
    return [v & 0xFFFFFFFF for v in ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value]]


def check_window(window, png):
    values = window_icon(int(window, 0))
    if len(values) < 2:
        return ["the window has no icon"]
    image = Image(png)
    if values[:2] != [image.width, image.height]:
        return ["the window's icon is %s, the installed one %d x %d" % (values[:2], image.width, image.height)]
    shown = values[2:2 + image.width * image.height]
    for y, row in enumerate(image.rows):
        for x in range(image.width):
            r, g, b = row[3 * x:3 * x + 3]
            argb = shown[y * image.width + x]
            if argb != (0xFF << 24 | r << 16 | g << 8 | b):
                return ["the window's icon differs from %s first at %d, %d: %08x" % (png, x, y, argb)]
    return []


def main(argv):
    if len(argv) == 3 and argv[1] == "sizes":
        faults = check_sizes(argv[2])
    elif len(argv) == 4 and argv[1] == "window":
        faults = check_window(argv[2], argv[3])
    else:
        sys.exit(__doc__)
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
