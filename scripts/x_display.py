"""The X server as the display checks look at it and act on it from one
process (libX11, libXfixes, libXtst): pictures of a rectangle of the screen,
the cursor shown, the pointer moved and clicked, a plain window of its own
over others, and the windows a program shows. A check that must act while a
program waits only a few seconds makes each step here without starting a
process for it."""
import ctypes
import hashlib
import os

_x11 = ctypes.CDLL("libX11.so.6")
_fixes = ctypes.CDLL("libXfixes.so.3")
_xtst = ctypes.CDLL("libXtst.so.6")

_ulong, _long, _int, _vp = ctypes.c_ulong, ctypes.c_long, ctypes.c_int, ctypes.c_void_p


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", _ulong),
                ("pixels", ctypes.POINTER(_ulong)),
                ("atom", _ulong), ("name", ctypes.c_char_p)]


class _Image(ctypes.Structure):  # XImage, as far as it is read here
    _fields_ = [("width", _int), ("height", _int), ("xoffset", _int), ("format", _int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", _int),
                ("bitmap_unit", _int), ("bitmap_bit_order", _int), ("bitmap_pad", _int),
                ("depth", _int), ("bytes_per_line", _int), ("bits_per_pixel", _int),
                ("red_mask", _ulong), ("green_mask", _ulong), ("blue_mask", _ulong)]


class _Attributes(ctypes.Structure):  # XWindowAttributes
    _fields_ = [("x", _int), ("y", _int), ("width", _int), ("height", _int),
                ("border_width", _int), ("depth", _int), ("visual", _vp), ("root", _ulong),
                ("c_class", _int), ("bit_gravity", _int), ("win_gravity", _int),
                ("backing_store", _int), ("backing_planes", _ulong), ("backing_pixel", _ulong),
                ("save_under", _int), ("colormap", _ulong), ("map_installed", _int),
                ("map_state", _int), ("all_event_masks", _long), ("your_event_mask", _long),
                ("do_not_propagate_mask", _long), ("override_redirect", _int), ("screen", _vp)]


_x11.XOpenDisplay.restype = _vp
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = _ulong
_x11.XDefaultRootWindow.argtypes = [_vp]
_x11.XGetImage.restype = ctypes.POINTER(_Image)
_x11.XGetImage.argtypes = [_vp, _ulong, _int, _int, ctypes.c_uint, ctypes.c_uint, _ulong, _int]
_x11.XDestroyImage.argtypes = [ctypes.POINTER(_Image)]
_x11.XCreateSimpleWindow.restype = _ulong
_x11.XCreateSimpleWindow.argtypes = [_vp, _ulong, _int, _int, ctypes.c_uint, ctypes.c_uint,
                                     ctypes.c_uint, _ulong, _ulong]
for name in ("XMapRaised", "XDestroyWindow"):
    getattr(_x11, name).argtypes = [_vp, _ulong]
_x11.XSync.argtypes = [_vp, _int]
_x11.XQueryTree.argtypes = [_vp, _ulong, ctypes.POINTER(_ulong), ctypes.POINTER(_ulong),
                            ctypes.POINTER(ctypes.POINTER(_ulong)), ctypes.POINTER(ctypes.c_uint)]
_x11.XGetWindowAttributes.argtypes = [_vp, _ulong, ctypes.POINTER(_Attributes)]
_x11.XInternAtom.restype = _ulong
_x11.XInternAtom.argtypes = [_vp, ctypes.c_char_p, _int]
_x11.XGetWindowProperty.argtypes = [_vp, _ulong, _ulong, _long, _long, _int, _ulong,
                                    ctypes.POINTER(_ulong), ctypes.POINTER(_int),
                                    ctypes.POINTER(_ulong), ctypes.POINTER(_ulong),
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
_x11.XFree.argtypes = [_vp]
_fixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
_fixes.XFixesGetCursorImage.argtypes = [_vp]
_xtst.XTestFakeMotionEvent.argtypes = [_vp, _int, _int, _int, _ulong]
_xtst.XTestFakeButtonEvent.argtypes = [_vp, ctypes.c_uint, _int, _ulong]

_ALL_PLANES, _Z_PIXMAP, _IS_VIEWABLE, _CARDINAL = ~0 & 0xFFFFFFFFFFFFFFFF, 2, 2, 6

# A window that goes while it is looked at (a program makes and drops
# windows of its own) gives an X error: the look fails, the process goes on
# (the default handler would end it).
_Handler = ctypes.CFUNCTYPE(_int, _vp, _vp)
_ERROR_HANDLER = _Handler(lambda display, event: 0)
_x11.XSetErrorHandler.restype = _vp
_x11.XSetErrorHandler.argtypes = [_Handler]
_x11.XSetErrorHandler(_ERROR_HANDLER)


class Display:
    def __init__(self):
        self._d = _x11.XOpenDisplay(None)
        if not self._d:
            raise SystemExit("no display")
        self._root = _x11.XDefaultRootWindow(self._d)
        self._pid_atom = _x11.XInternAtom(self._d, b"_NET_WM_PID", 0)

    def picture(self, x, y, w, h):
        """The rectangle's rows, each its pixels' red, green and blue bytes."""
        image = _x11.XGetImage(self._d, self._root, x, y, w, h, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise SystemExit("no picture of the screen")
        i = image.contents
        if i.bits_per_pixel != 32:
            raise SystemExit("only 32 bits per pixel are handled")
        raw = ctypes.string_at(i.data, i.bytes_per_line * h)
        order = [(mask & -mask).bit_length() // 8 for mask in (i.red_mask, i.green_mask, i.blue_mask)]
        if i.byte_order != 0:  # most significant byte first
            order = [3 - b for b in order]
        rows = []
        for r in range(h):
            line = raw[r * i.bytes_per_line:r * i.bytes_per_line + 4 * w]
            out = bytearray(3 * w)
            for c, b in enumerate(order):
                out[c::3] = line[b::4]
            rows.append(bytes(out))
        _x11.XDestroyImage(image)
        return rows

    def cursor(self):
        """The cursor shown now: its size, hot spot and a digest of its
        pixels, e.g. "16x16 hot=7,7 a1b2c3d4"; two are the same shape when
        the texts are equal."""
        image = _fixes.XFixesGetCursorImage(self._d)
        if not image:
            raise SystemExit("no cursor image")
        c = image.contents
        pixels = bytes(ctypes.string_at(c.pixels, c.width * c.height * ctypes.sizeof(_ulong)))
        text = f"{c.width}x{c.height} hot={c.xhot},{c.yhot} {hashlib.sha1(pixels).hexdigest()[:8]}"
        _x11.XFree(image)
        return text

    def move(self, x, y):
        _xtst.XTestFakeMotionEvent(self._d, -1, x, y, 0)
        _x11.XSync(self._d, 0)

    def click(self, button=1):
        _xtst.XTestFakeButtonEvent(self._d, button, 1, 0)
        _xtst.XTestFakeButtonEvent(self._d, button, 0, 0)
        _x11.XSync(self._d, 0)

    def cover(self, x, y, w, h, colour=0x20C040):
        """A plain window over the others there, on the screen once this returns."""
        window = _x11.XCreateSimpleWindow(self._d, self._root, x, y, w, h, 0, 0, colour)
        _x11.XMapRaised(self._d, window)
        _x11.XSync(self._d, 0)
        return window

    def uncover(self, window):
        _x11.XDestroyWindow(self._d, window)
        _x11.XSync(self._d, 0)

    def windows_of(self, pid):
        """How many windows the process `pid` shows on the screen."""
        root, parent = _ulong(), _ulong()
        children, count = ctypes.POINTER(_ulong)(), ctypes.c_uint()
        if not _x11.XQueryTree(self._d, self._root, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return 0
        shown = 0
        for k in range(count.value):
            attributes = _Attributes()
            if not _x11.XGetWindowAttributes(self._d, children[k], ctypes.byref(attributes)) or \
                    attributes.map_state != _IS_VIEWABLE:
                continue
            kind, form, items, left = _ulong(), _int(), _ulong(), _ulong()
            value = ctypes.POINTER(ctypes.c_ubyte)()
            if _x11.XGetWindowProperty(self._d, children[k], self._pid_atom, 0, 1, 0, _CARDINAL,
                                       ctypes.byref(kind), ctypes.byref(form), ctypes.byref(items),
                                       ctypes.byref(left), ctypes.byref(value)) == 0 and value:
                if items.value == 1 and ctypes.cast(value, ctypes.POINTER(_ulong))[0] == pid:
                    shown += 1
                _x11.XFree(value)
        if children:
            _x11.XFree(children)
        return shown


def holds_open(pid, path):
    """Whether the process `pid` has the file `path` open."""
    folder = f"/proc/{pid}/fd"
    try:
        names = os.listdir(folder)
    except OSError:
        return False
    for name in names:
        try:
            if os.readlink(os.path.join(folder, name)) == path:
                return True
        except OSError:
            pass
    return False
