#!/usr/bin/env python3
"""Draws the program's icons (a stopwatch; the second one with an alarm face) into .ico files.

Run from anywhere: python3 make_icons.py  ->  bix.ico (icon 500) and bix_alarm.ico (icon 501) beside it.
Only the standard library: every pixel is computed with 4x4 supersampling and stored as a PNG image
(8-bit RGBA, lossless) inside the .ico, which Windows reads at every size since Vista, the oldest system
the program starts on. An uncompressed 32-bit image of the same pixels is six times larger.
"""
import math
import os
import struct
import zlib

SIZES = (48, 32, 16)
SAMPLES = 4


def blend(dst, src):
    """src over dst, both (r, g, b, a) with a in 0..1."""
    sa = src[3]
    da = dst[3] * (1 - sa)
    a = sa + da
    if a == 0:
        return (0, 0, 0, 0)
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def watch_pixel(x, y, face, hand):
    """Colour at (x, y) of a watch drawn in a unit square (0..1), y downwards."""
    c = (0, 0, 0, 0)
    cx, cy, r = 0.5, 0.56, 0.40
    d = math.hypot(x - cx, y - cy)
    # Crown and its stem on top, two small buttons at the shoulders.
    if abs(x - cx) < 0.07 and 0.04 < y < 0.12:
        c = blend(c, (0.25, 0.25, 0.28, 1))
    if abs(x - cx) < 0.035 and 0.10 < y < 0.18:
        c = blend(c, (0.35, 0.35, 0.38, 1))
    for side in (-1, 1):
        bx, by = cx + side * 0.31, cy - 0.31
        if math.hypot(x - bx, y - by) < 0.06:
            c = blend(c, (0.35, 0.35, 0.38, 1))
    if d < r:
        c = blend(c, (0.22, 0.22, 0.25, 1))          # rim
    if d < r - 0.06:
        c = blend(c, face)                             # face
        # Twelve ticks, the quarter ones longer.
        ang = math.atan2(y - cy, x - cx)
        k = round(ang / (math.pi / 6))
        if abs(ang - k * math.pi / 6) * d < 0.018:
            inner = r - (0.17 if k % 3 == 0 else 0.12)
            if inner < d < r - 0.08:
                c = blend(c, (0.1, 0.1, 0.12, 1))
        # The hand points at ten past: a remaining-time wedge behind it.
        hand_ang = -math.pi / 2 + 2 * math.pi * (10 / 60)
        rel = (ang + math.pi / 2) % (2 * math.pi)
        if rel < (hand_ang + math.pi / 2) and d < r - 0.10:
            c = blend(c, hand[:3] + (0.30,))
        hx, hy = math.cos(hand_ang), math.sin(hand_ang)
        along = (x - cx) * hx + (y - cy) * hy
        across = abs(-(x - cx) * hy + (y - cy) * hx)
        if -0.04 < along < r - 0.10 and across < 0.035:
            c = blend(c, hand)
    if d < 0.05:
        c = blend(c, (0.1, 0.1, 0.12, 1))
    return c


def render(size, face, hand):
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    r, g, b, a = watch_pixel(x, y, face, hand)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            if a > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append(tuple(int(round(v * 255)) for v in rgb) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_entry(rows):
    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter: the rows compress as well without one
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + png_chunk(b'IDAT', zlib.compress(bytes(raw), 9))
            + png_chunk(b'IEND', b''))


def write_ico(path, face, hand):
    images = [png_entry(render(s, face, hand)) for s in SIZES]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write_ico(os.path.join(here, 'bix.ico'), (0.96, 0.96, 0.92, 1), (0.85, 0.12, 0.10, 1))
    write_ico(os.path.join(here, 'bix_alarm.ico'), (1.0, 0.82, 0.25, 1), (0.10, 0.10, 0.55, 1))
