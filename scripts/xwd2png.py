#!/usr/bin/env python3
"""Converts a 24/32-bit XWD screen dump (as xwd writes it) to PNG."""
import struct
import sys
import zlib


def read_xwd(src):
    """The width, the height and the rows of a 24/32-bit XWD dump, each row
    its pixels' red, green and blue bytes one after another."""
    data = open(src, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
    red_mask, green_mask, blue_mask = h[14], h[15], h[16]
    if bpp not in (24, 32):
        sys.exit("only 24 and 32 bits per pixel are handled")
    step = bpp // 8
    start = header_size + ncolors * 12
    endian = "<" if byte_order == 0 else ">"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[start + y * bpl:start + y * bpl + width * step]
        out = bytearray()
        for x in range(width):
            px = line[x * step:x * step + step]
            v = struct.unpack(endian + "I", px.ljust(4, b"\0") if endian == "<" else px.rjust(4, b"\0"))[0]
            out += bytes(((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs))
        rows.append(bytes(out))
    return width, height, rows


def write_png(dst, width, height, rows):
    """Writes rows of red, green and blue bytes as a PNG picture."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 6)) + chunk(b"IEND", b"")
    open(dst, "wb").write(png)


def main(src, dst):
    write_png(dst, *read_xwd(src))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
