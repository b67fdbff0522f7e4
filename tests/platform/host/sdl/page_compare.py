#!/usr/bin/env python3
"""Compares what a window shows with a screen the headless host wrote.

  page_compare.py WINDOW.png SCREEN.png   prints how many of the screen picture's pixels
                                          (Snarlgate's 320 x 200, Plumwick's 720 x 400)
                                          differ, the window's picture read at each
                                          pixel's middle

  page_compare.py --watch-sweep WINDOW S  watches the window's middle row for S seconds;
                                          succeeds once a background sweeps in there: its
                                          first and last columns lit, its middle still black

The pointer is in both pictures, so two pages match when a few hundred pixels differ at most.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ctypes  # noqa: E402
import struct  # noqa: E402
import time  # noqa: E402

from window_probe import Image, XWindowAttributes, graphics_picture, open_display, text_picture, xlib  # noqa: E402


def differing_pixels(window, screen):
    # The text screen's picture is found by its width (its last rows may be black).
    text = (screen.width, screen.height) == (720, 400)
    picture = (text_picture(window) if text else graphics_picture(window)) or (0, 0, window.width, window.height)
    left, top, width, height = picture
    differ = 0
    for y in range(screen.height):
        wy = top + int((y + 0.5) * height / screen.height)
        for x in range(screen.width):
            wx = left + int((x + 0.5) * width / screen.width)
            if window.at(wx, wy) != screen.at(x, y):
                differ += 1
    return differ


def watch_sweep(window, seconds):
    lib = xlib()
    lib.XGetImage.restype = ctypes.c_void_p
    display = open_display(lib)
    attributes = XWindowAttributes()
    if not lib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit("page_compare: no such window")
    width, y = attributes.width, attributes.height // 2
    ZPixmap, AllPlanes = 2, 0xFFFFFFFF
    from window_probe import XImage
    end = time.monotonic() + seconds
    found = False
    while not found and time.monotonic() < end:
        address = lib.XGetImage(display, window, 0, y, width, 1, AllPlanes, ZPixmap)
        if not address:
            continue
        img = ctypes.cast(address, ctypes.POINTER(XImage)).contents
        row = ctypes.string_at(img.data, 4 * width)
        lit_mask = img.red_mask | img.green_mask | img.blue_mask

        def lit(x):
            return struct.unpack_from("<I" if img.byte_order == 0 else ">I", row, 4 * x)[0] & lit_mask != 0

        found = lit(0) and lit(width - 1) and not lit(width // 2)
        lib.XFree(ctypes.cast(img.data, ctypes.c_void_p))
        lib.XFree(ctypes.c_void_p(address))
    lib.XCloseDisplay(display)
    return found


def main(argv):
    if len(argv) == 4 and argv[1] == "--watch-sweep":
        return 0 if watch_sweep(int(argv[2], 0), float(argv[3])) else 1
    if len(argv) != 3:
        sys.exit(__doc__)
    print(differing_pixels(Image(argv[1]), Image(argv[2])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
