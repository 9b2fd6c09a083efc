#!/usr/bin/env python3
"""Counts the pixels of an XWD dump (24/32 bits) by colour:
prints "red=N black=N other=N total=N" (red: R > 200, G < 60, B < 60)."""
import struct
import sys


def main(src):
    data = open(src, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
    masks = h[14], h[15], h[16]
    if bpp not in (24, 32):
        sys.exit("only 24 and 32 bits per pixel are handled")
    step, start = bpp // 8, header_size + ncolors * 12
    fmt = ("<" if byte_order == 0 else ">") + "I"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    red = black = other = 0
    for y in range(height):
        line = data[start + y * bpl:start + y * bpl + width * step]
        for x in range(0, width * step, step):
            px = line[x:x + step]
            v = struct.unpack(fmt, px.ljust(4, b"\0") if fmt[0] == "<" else px.rjust(4, b"\0"))[0]
            r, g, b = ((v & m) >> s for m, s in zip(masks, shifts))
            if r > 200 and g < 60 and b < 60:
                red += 1
            elif r == 0 and g == 0 and b == 0:
                black += 1
            else:
                other += 1
    print(f"red={red} black={black} other={other} total={width * height}")


if __name__ == "__main__":
    main(sys.argv[1])
