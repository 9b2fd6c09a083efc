#!/usr/bin/env python3
"""Counts the pixels of an XWD dump (24/32 bits) by colour:
prints "red=N black=N other=N total=N" (red: R > 200, G < 60, B < 60)."""
import sys

from xwd2png import read_xwd


def main(src):
    width, height, rows = read_xwd(src)
    red = black = other = 0
    for row in rows:
        for x in range(0, len(row), 3):
            r, g, b = row[x], row[x + 1], row[x + 2]
            if r > 200 and g < 60 and b < 60:
                red += 1
            elif r == 0 and g == 0 and b == 0:
                black += 1
            else:
                other += 1
    print(f"red={red} black={black} other={other} total={width * height}")


if __name__ == "__main__":
    main(sys.argv[1])
