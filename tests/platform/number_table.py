#!/usr/bin/python3
"""Writes number_table.inc, the ties and extremes of the number formatter's
test, with their texts worked out independently: Python's Decimal holds each
double's exact value and rounds it half away from zero (ROUND_HALF_UP).

  number_table.py > number_table.inc
"""
import math
import sys
from decimal import ROUND_HALF_UP, Context, Decimal

TINY = 5e-324            # the smallest subnormal
BIG = sys.float_info.max

# (value, decimals, width) of the fixed form.
FIXED = []
# Exact binary halves at every decimal count 0 to 6; the digit before the 5
# is mostly even, where rounding half to even would go the other way.
TIES = {
    0: [0.5, 1.5, 2.5, -2.5, 4.5, 9.5, 99.5, -999.5],
    1: [0.25, -0.25, 0.75, 2.25, 8.25],
    2: [0.125, -0.125, 0.375, 1.125, 9.995],
    3: [0.0625, 0.3125, 2.0625, -0.0625],
    4: [0.03125, 0.40625, 0.96875],
    5: [0.015625, 0.046875, -0.015625],
    6: [0.0078125, 0.0234375, 1.0078125, 0.0000005],
}
for d, values in TIES.items():
    for v in values:
        # the value itself and its neighbours, half an ulp and more either side
        FIXED += [(v, d, 0), (math.nextafter(v, -math.inf), d, 0), (math.nextafter(v, math.inf), d, 0)]
# Decimal halves that are no binary ones: the double lies beside them.
FIXED += [(v, d, 0) for v, d in [(2.675, 2), (1.005, 2), (0.35, 1), (8.345, 2), (0.45, 1),
                                 (1.0000005, 6), (-2.675, 2), (0.05, 1)]]
# Near 1e15, where a double keeps only three bits of fraction.
NEAR = [999999999999999.5, 999999999999998.5, 1e15 + 0.25, 1e15 + 0.125, 4503599627370495.5,
        -999999999999998.5]
FIXED += [(v, d, 0) for v in NEAR for d in (0, 1, 2)]
FIXED += [(math.nextafter(v, 0), 0, 0) for v in NEAR] + [(math.nextafter(v, 2 * v), 0, 0) for v in NEAR]
# Zero, negative zero and values that round to zero; the extremes.
FIXED += [(0.0, 0, 0), (-0.0, 0, 0), (-0.0, 1, 0), (-0.0, 3, 0), (-1e-7, 6, 0), (-4e-7, 6, 0),
          (-6e-7, 6, 0), (-0.004, 2, 0), (-0.49, 0, 0), (TINY, 0, 0), (TINY, 6, 0), (-TINY, 6, 0),
          (BIG, 0, 0), (-BIG, 2, 0), (1e22, 3, 0), (2.0 ** 53 + 2, 1, 0)]
# Widths: padding, a text longer than its width, widths past the inline room.
FIXED += [(3.14159, 2, 8), (-1234.5, 1, 3), (-0.0, 2, 6), (1.5, 1, 60), (-2.5, 0, 47),
          (-2.5, 0, 48), (-2.5, 0, 49), (123456789.125, 6, 50)]

GENERAL = [0.1, 1 / 3, 2 / 3, -1.5e-7, 2100000.0, 1e-15, 1e-16, 9.99999999999999e-16, 1e15,
           123456789012345678.0, 1e20, 1e22, 1e23, 2.0 ** 70, 2.0 ** -20, 2.0 ** -44,
           999999999999999.5, 999999999999998.5, -999999999999998.5, 1000000000000005.0,
           1000000000000015.0, 123456789012344.5, 12345678901234.25, 9.999999999999995,
           0.30000000000000004, 1234567.1234567891, 0.0, -0.0, TINY, -TINY, BIG, -BIG]
GENERAL += [math.nextafter(v, w) for v in (999999999999998.5, 1000000000000005.0, 12345678901234.25)
            for w in (0, math.inf)]


def fixed_text(v, d, width):
    t = format(Decimal(v).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP,
                                                            context=Context(prec=1000)), "f")
    if t.startswith("-") and set(t[1:]) <= set("0."):
        t = t[1:]
    return t.rjust(width)


def general_text(v):
    if abs(v) < 1e-15:
        return "0"
    t = format(Context(prec=15, rounding=ROUND_HALF_UP).plus(Decimal(v)), "f")
    if "." in t:
        t = t.rstrip("0").rstrip(".")
    return t


def literal(v):
    return v.hex() if not math.copysign(1, v) < 0 or v != 0 else "-0x0p+0"


def main():
    print("// Written by number_table.py; do not edit.")
    print("// {value, decimals, width, text} of the fixed form.")
    print("const FixedCase kFixedTable[] = {")
    for v, d, w in FIXED:
        print('    {%s, %d, %d, "%s"},' % (literal(v), d, w, fixed_text(v, d, w)))
    print("};")
    print("// {value, text} of the general form.")
    print("const GeneralCase kGeneralTable[] = {")
    for v in GENERAL:
        print('    {%s, "%s"},' % (literal(v), general_text(v)))
    print("};")


if __name__ == "__main__":
    main()
