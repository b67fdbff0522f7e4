#!/usr/bin/env python3
"""Looks at and pokes a real X window for the window checks, with nothing but Python's
standard library and the X client library the window backend already needs.

  window_probe.py capture WINDOW OUT.png     what the X server shows in the window, as PNG
  window_probe.py close WINDOW               the window manager's close button (WM_DELETE_WINDOW)
  window_probe.py cell IMAGE.png COL ROW     window point at the middle of a text cell
  window_probe.py buttons PAGE IMAGE.png     checks the text buttons of a page (opening, quiz,
                                             answered, unanswered: the quiz's buttons all raised,
                                             with or without a verdict)
  window_probe.py typed COL ROW N IMAGE.png  N typed characters echoed in white from a cell on
  window_probe.py graphics IMAGE.png         checks the Snarlgate picture (4:3, centred, EXIT box)
  window_probe.py next TOP IMAGE.png         checks Snarlgate's "next" box, its top at screen row
                                             TOP (174 on the intro page, 118 on a question)
  window_probe.py size IMAGE.png             width and height of an image
  window_probe.py shows IMAGE.png            whether the window shows anything but black
  window_probe.py strokes SCREEN.png WINDOW.png
                                             every line one pixel high on the screen (the
                                             program's own screenshot) shows in the window as one
                                             fully lit row and at most one partly lit row
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

# ---------------------------------------------------------------- X11 through ctypes

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XGetImage.restype = ctypes.POINTER(XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                         ctypes.POINTER(XWindowAttributes)]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDestroyImage = None  # freed with the process
    return lib


def open_display(lib):
    display = lib.XOpenDisplay(None)
    if not display:
        sys.exit("window_probe: cannot open the display")
    return display


def capture(window, out_path):
    lib = xlib()
    display = open_display(lib)
    attributes = XWindowAttributes()
    if not lib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        sys.exit("window_probe: no such window")
    ZPixmap, AllPlanes = 2, 0xFFFFFFFF
    image = lib.XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)
    if not image:
        sys.exit("window_probe: cannot read the window")
    img = image.contents
    if img.bits_per_pixel != 32:
        sys.exit("window_probe: wants a 24-bit screen (Xvfb -screen 0 WxHx24)")
    raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    # Each component is one byte of the 32-bit pixel: which byte follows from its mask's
    # place and the image's byte order.
    def byte_of(mask):
        place = shift(mask) // 8
        return place if img.byte_order == 0 else 3 - place

    r, g, b = byte_of(img.red_mask), byte_of(img.green_mask), byte_of(img.blue_mask)
    rows = []
    for y in range(img.height):
        line = raw[y * img.bytes_per_line:y * img.bytes_per_line + 4 * img.width]
        rgb = bytearray(3 * img.width)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[r::4], line[g::4], line[b::4]
        rows.append(bytes(rgb))
    lib.XCloseDisplay(display)
    write_png(out_path, img.width, img.height, rows)


def close(window):
    lib = xlib()
    display = open_display(lib)
    event = XEvent()
    ClientMessage, NoEventMask = 33, 0
    event.xclient.type = ClientMessage
    event.xclient.window = window
    event.xclient.message_type = lib.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = lib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    lib.XSendEvent(display, window, 0, NoEventMask, ctypes.byref(event))
    lib.XSync(display, 0)
    lib.XCloseDisplay(display)

# ---------------------------------------------------------------- PNG in and out

def write_png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    body = zlib.compress(b"".join(b"\0" + row for row in rows), 6)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", body) + chunk(b"IEND", b""))


class Image:
    """An 8-bit RGB or an 8- or 4-bit palette PNG, as written above or by the program's own
    screenshot, as RGB rows."""

    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit("window_probe: %s is no PNG" % path)
        pos, idat, palette, colour = 8, b"", b"", 2
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if (colour, depth) not in ((2, 8), (3, 8), (3, 4)) or interlace != 0:
                    sys.exit("window_probe: wants 8-bit RGB or an 8- or 4-bit palette without interlace")
            elif kind == b"PLTE":
                palette = body
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        step = 3 if colour == 2 else 1  # bytes a pixel, or at least one
        stride = step * self.width if depth == 8 else (self.width + 1) // 2
        self.rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind = raw[y * (stride + 1)]
            line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride if kind else 0):
                left = line[i - step] if i >= step else 0
                up = previous[i]
                corner = previous[i - step] if i >= step else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 2:
                    line[i] = (line[i] + up) & 255
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            if depth == 4:
                indexes = [line[x // 2] >> 4 if x % 2 == 0 else line[x // 2] & 15 for x in range(self.width)]
            else:
                indexes = line
            self.rows.append(bytes(line) if step == 3 else b"".join(palette[3 * i:3 * i + 3] for i in indexes))
            previous = line

    def at(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])

    def colours_in(self, x0, y0, x1, y1):
        found = set()
        for y in range(max(y0, 0), min(y1, self.height)):
            row = self.rows[y]
            for x in range(max(x0, 0), min(x1, self.width)):
                found.add(tuple(row[3 * x:3 * x + 3]))
        return found

# ---------------------------------------------------------------- what the pages show

def close_to(a, b, tolerance=4):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


WHITE, DARK_GREY, BLACK = (255, 255, 255), (85, 85, 85), (0, 0, 0)
GREEN, RED = (0, 170, 0), (170, 0, 0)
BROWN = (170, 85, 0)

# The nine buttons of the quiz: caption, column, row (Plumwick's button table).
QUIZ_BUTTONS = [("a", 3, 3), ("b", 3, 6), ("c", 3, 9), ("d", 3, 12), ("exit", 71, 21),
                ("next", 3, 21), ("jump", 61, 21), ("beep", 71, 15), ("copy", 51, 21)]
OPENING_BUTTONS = ["exit", "next"]


def text_picture(image):
    """The text screen's picture in the window: 4:3, as wide as the grey rows across."""
    lit = [x for x in range(image.width) if image.at(x, image.height // 2) != BLACK]
    if not lit:
        sys.exit("window_probe: the window shows nothing")
    left, width = lit[0], lit[-1] - lit[0] + 1
    top = next(y for y in range(image.height) if image.at(left + width // 2, y) != BLACK)
    return left, top, width, width * 3 // 4


def cell_box(picture, column, row):
    left, top, width, height = picture
    x0, x1 = left + (column - 1) * width / 80, left + column * width / 80
    y0, y1 = top + (row - 1) * height / 25, top + row * height / 25
    # One pixel in from each side, so a neighbour's pixels never count.
    return int(x0) + 1, int(y0) + 1, int(x1) - 1, int(y1) - 1


def has(image, picture, column, row, colour):
    # Within a step or two: a filtered picture's fully lit rows may round a level off.
    return any(close_to(c, colour, 3) for c in image.colours_in(*cell_box(picture, column, row)))


def raised_button_faults(image, picture, caption, column, row):
    """What of a raised button's frame is not where it belongs (empty when all is)."""
    last = column + len(caption) + 5
    faults = []
    expect = [(column, row, WHITE, "top left corner"), (last, row, DARK_GREY, "top right corner"),
              (column, row + 1, WHITE, "left edge"), (last, row + 1, DARK_GREY, "right edge"),
              (column, row + 2, WHITE, "bottom left corner"), (last, row + 2, DARK_GREY, "bottom right corner")]
    for c in range(column + 1, last):
        expect.append((c, row, WHITE, "top edge"))
        expect.append((c, row + 2, DARK_GREY, "bottom edge"))
    for i in range(len(caption)):
        expect.append((column + 3 + i, row + 1, BLACK, "caption"))
    for c, r, colour, part in expect:
        if not has(image, picture, c, r, colour):
            faults.append("%s: %s at column %d row %d" % (caption, part, c, r))
    return faults


def check_buttons(image, page):
    picture = text_picture(image)
    faults = []
    shown = OPENING_BUTTONS if page == "opening" else [b[0] for b in QUIZ_BUTTONS]
    for caption, column, row in QUIZ_BUTTONS:
        if caption in shown:
            faults += raised_button_faults(image, picture, caption, column, row)
        else:
            # Not on this page: no bright frame edge anywhere along its top.
            for c in range(column, column + len(caption) + 6):
                if has(image, picture, c, row, WHITE):
                    faults.append("%s: a frame where none belongs, column %d row %d" % (caption, c, row))
                    break
    if page in ("answered", "unanswered"):
        # The verdict, "C O R R E C T" in green or "W R O N G" in red, at row 16 from column 35.
        verdict = set()
        for c in range(35, 48):
            verdict |= image.colours_in(*cell_box(picture, c, 16))
        shown = any(close_to(c, GREEN, 3) or close_to(c, RED, 3) for c in verdict)
        if page == "answered" and not shown:
            faults.append("no verdict at row 16")
        if page == "unanswered" and shown:
            faults.append("a verdict at row 16 on an unanswered page")
    return picture, faults


def check_typed(image, column, row, count):
    """Typed characters echoed in white from a cell on, and nothing after them."""
    picture = text_picture(image)
    faults = []
    for c in range(column, column + count):
        if not has(image, picture, c, row, WHITE):
            faults.append("nothing echoed at column %d row %d" % (c, row))
    if has(image, picture, column + count, row, WHITE):
        faults.append("more echoed than typed, at column %d row %d" % (column + count, row))
    return faults


def lit_span(image, points):
    """First and last of `points` (x, y) whose pixel is not black, as indexes into points."""
    lit = [i for i, (x, y) in enumerate(points) if image.at(x, y) != BLACK]
    return (lit[0], lit[-1]) if lit else None


def graphics_picture(image):
    """Where the Snarlgate screen lies in the window: its gradient lights every pixel, so the
    picture is what is not black across the middle row and down the middle column."""
    across = lit_span(image, [(x, image.height // 2) for x in range(image.width)])
    down = lit_span(image, [(image.width // 2, y) for y in range(image.height)])
    if not across or not down:
        return None
    return across[0], down[0], across[1] - across[0] + 1, down[1] - down[0] + 1


def check_graphics(image):
    """Snarlgate's screen at 4:3, centred in the window, its EXIT box brown where it belongs."""
    picture = graphics_picture(image)
    if not picture:
        return ["the window shows nothing"]
    left, top, width, height = picture
    faults = []
    if abs(width * 3 - height * 4) > 8:
        faults.append("the picture is %d x %d, not 4:3" % (width, height))
    if abs(left - (image.width - left - width)) > 1 or abs(top - (image.height - top - height)) > 1:
        faults.append("the picture at %d, %d is not centred in %d x %d" % (left, top, image.width, image.height))
    if width < image.width - 1 and height < image.height - 1 and width % 320:
        faults.append("the picture fills neither way and is no whole multiple: %d x %d" % (width, height))

    def box(x0, y0, x1, y1):  # screen pixels to window pixels
        return (left + int(x0 * width / 320), top + int(y0 * height / 200),
                left + int(x1 * width / 320), top + int(y1 * height / 200))

    # Inside the box's frame, left of the label (pixels 275-278 across, 5-18 down).
    if not any(close_to(c, BROWN, 3) for c in image.colours_in(*box(276, 10, 278, 14))):
        faults.append("EXIT box frame not brown at its place")
    if any(close_to(c, BROWN, 3) for c in image.colours_in(*box(250, 10, 270, 14))):
        faults.append("brown left of the EXIT box")
    return faults


def check_next(image, top):
    """Snarlgate's "next" box brown at its place: inside its frame, left of the label (pixels
    5-7 across, from 3 to 8 below its top), and not above it."""
    picture = graphics_picture(image)
    if not picture:
        return ["the window shows nothing"]
    left, top_px, width, height = picture

    def box(x0, y0, x1, y1):  # screen pixels to window pixels
        return (left + int(x0 * width / 320), top_px + int(y0 * height / 200),
                left + int(x1 * width / 320), top_px + int(y1 * height / 200))

    faults = []
    if not any(close_to(c, BROWN, 3) for c in image.colours_in(*box(5, top + 3, 7, top + 8))):
        faults.append("no brown \"next\" box at screen row %d" % top)
    if any(close_to(c, BROWN, 3) for c in image.colours_in(*box(5, top - 8, 7, top - 3))):
        faults.append("brown above the \"next\" box at screen row %d" % top)
    return faults


def check_strokes(screen, window):
    """Thin horizontal lines of the text screen as the window shows them. A line is a pixel
    whose colour runs on at least one pixel either side, with another colour two rows above
    and below all along; in the window, down the column through its middle, the rows near it
    must be one or more of the line's colour with at most one row of neither colour."""
    left, top, width, height = text_picture(window)
    faults, checked = [], 0
    for y in range(2, screen.height - 2):
        row = screen.rows[y]
        around = [screen.rows[y + d] for d in (-2, -1, 1, 2)]
        for x in range(1, screen.width - 1):
            line = row[3 * x:3 * x + 3]
            back = around[0][3 * x:3 * x + 3]
            if line == back or row[3 * x - 3:3 * x + 6] != line * 3:
                continue
            if any(r[3 * x - 3:3 * x + 6] != back * 3 for r in around):
                continue
            checked += 1
            column = left + int((x + 0.5) * width / screen.width)
            first = top + int((y - 1) * height / screen.height)
            last = top + int((y + 2) * height / screen.height + 0.999)
            full = partial = 0
            for wy in range(max(first, 0), min(last, window.height)):
                shown = window.at(column, wy)
                if close_to(shown, tuple(line)):
                    full += 1
                elif not close_to(shown, tuple(back)):
                    partial += 1
            if full < 1 or partial > 1:
                faults.append("the line at screen pixel %d,%d shows %d full and %d partial rows at window column %d"
                              % (x, y, full, partial, column))
    if checked == 0:
        faults.append("no thin lines on the screen to look at")
    return faults


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    verb = argv[1]
    if verb == "capture":
        capture(int(argv[2], 0), argv[3])
    elif verb == "close":
        close(int(argv[2], 0))
    elif verb == "cell":
        picture = text_picture(Image(argv[2]))
        x0, y0, x1, y1 = cell_box(picture, int(argv[3]), int(argv[4]))
        print((x0 + x1) // 2, (y0 + y1) // 2)
    elif verb == "buttons":
        picture, faults = check_buttons(Image(argv[3]), argv[2])
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    elif verb == "typed":
        faults = check_typed(Image(argv[5]), int(argv[2]), int(argv[3]), int(argv[4]))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    elif verb == "graphics":
        faults = check_graphics(Image(argv[2]))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    elif verb == "next":
        faults = check_next(Image(argv[3]), int(argv[2]))
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    elif verb == "strokes":
        faults = check_strokes(Image(argv[2]), Image(argv[3]))
        for fault in faults[:10]:
            print(fault)
        if len(faults) > 10:
            print("... and %d more" % (len(faults) - 10))
        return 1 if faults else 0
    elif verb == "shows":
        image = Image(argv[2])
        return 0 if any(any(row) for row in image.rows) else 1
    elif verb == "size":
        image = Image(argv[2])
        print(image.width, image.height)
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
