#!/usr/bin/env python3
"""Prints the cursor the X server shows now (XFixes): its size, hot spot and
a digest of its pixels, e.g. "16x16 hot=7,7 a1b2c3d4" (libX11, libXfixes).
Two cursors are the same shape when the lines are equal."""
import ctypes
import hashlib
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL("libX11.so.6")
    fixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    fixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    fixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    image = fixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("no cursor image")
    c = image.contents
    pixels = bytes(ctypes.string_at(c.pixels, c.width * c.height * ctypes.sizeof(ctypes.c_ulong)))
    print(f"{c.width}x{c.height} hot={c.xhot},{c.yhot} {hashlib.sha1(pixels).hexdigest()[:8]}")


if __name__ == "__main__":
    main()
