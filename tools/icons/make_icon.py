#!/usr/bin/env python3
"""Writes the game's icon: the SVG the desktop lists it with
(runtime/install/com.orvel.brakkan.svg) and the PNG the window shows
(Assets/Icons/com.orvel.brakkan.png), both from the one drawing below, so
that they cannot drift apart. Python standard library only; the same bytes
come out on every run."""

import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIZE = 256
SAMPLES = 4  # per side of a pixel, for smooth edges

BLUE = (0x1F, 0x5F, 0xBF)
WHITE = (0xFF, 0xFF, 0xFF)

# The tile, its inner ring and the letter P, in SVG user units (= PNG pixels).
TILE = dict(x=8, y=8, w=240, h=240, r=44)
RING = dict(x=22, y=22, w=212, h=212, r=34, width=10)
P_WIDTH = 26
P_STEM = ((88, 196), (88, 60))  # bottom to top
P_BOWL_CENTRE, P_BOWL_RADIUS, P_BOWL_LEFT = (140, 100), 40, 88

SVG = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <rect x="{TILE['x']}" y="{TILE['y']}" width="{TILE['w']}" height="{TILE['h']}" rx="{TILE['r']}" fill="#1f5fbf"/>
  <rect x="{RING['x']}" y="{RING['y']}" width="{RING['w']}" height="{RING['h']}" rx="{RING['r']}" fill="none" stroke="#ffffff" stroke-width="{RING['width']}"/>
  <path d="M{P_STEM[0][0]} {P_STEM[0][1]} V{P_STEM[1][1]} h{P_BOWL_CENTRE[0] - P_BOWL_LEFT} a{P_BOWL_RADIUS} {P_BOWL_RADIUS} 0 0 1 0 {2 * P_BOWL_RADIUS} h-{P_BOWL_CENTRE[0] - P_BOWL_LEFT}" fill="none" stroke="#ffffff" stroke-width="{P_WIDTH}" stroke-linejoin="round"/>
</svg>
"""


def in_rounded_rect(px, py, x, y, w, h, r):
    """Inside the rectangle with corners rounded to radius r."""
    if px < x or py < y or px > x + w or py > y + h:
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def in_ring(px, py):
    half = RING["width"] / 2
    outer = in_rounded_rect(px, py, RING["x"] - half, RING["y"] - half, RING["w"] + 2 * half,
                            RING["h"] + 2 * half, RING["r"] + half)
    inner = in_rounded_rect(px, py, RING["x"] + half, RING["y"] + half, RING["w"] - 2 * half,
                            RING["h"] - 2 * half, RING["r"] - half)
    return outer and not inner


def near_segment(px, py, a, b, reach):
    """Within reach of segment a-b (round at its ends: the path's round joins)."""
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2 <= reach * reach


def in_letter(px, py):
    half = P_WIDTH / 2
    (sx, bottom), (_, top) = P_STEM
    cx, cy = P_BOWL_CENTRE
    if py > bottom:  # the stroke's start has a butt cap
        return False
    if near_segment(px, py, (sx, bottom), (sx, top), half):
        return True
    if near_segment(px, py, (sx, top), (cx, top), half):
        return True
    if near_segment(px, py, (sx, cy + P_BOWL_RADIUS), (cx, cy + P_BOWL_RADIUS), half):
        return True
    return px >= cx and abs(math.hypot(px - cx, py - cy) - P_BOWL_RADIUS) <= half


def colour_at(px, py):
    """RGBA of one sample: the letter and the ring over the tile, else clear."""
    if in_letter(px, py) or in_ring(px, py):
        return WHITE + (255,)
    if in_rounded_rect(px, py, TILE["x"], TILE["y"], TILE["w"], TILE["h"], TILE["r"]):
        return BLUE + (255,)
    return (0, 0, 0, 0)


def pixel(x, y):
    """A pixel averaged over its samples, colour weighted by coverage."""
    total = [0, 0, 0, 0]
    for j in range(SAMPLES):
        for i in range(SAMPLES):
            r, g, b, a = colour_at(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            total[3] += a
    if total[3] == 0:
        return bytes(4)
    return bytes([round(total[0] / total[3]), round(total[1] / total[3]), round(total[2] / total[3]),
                  round(total[3] / (SAMPLES * SAMPLES))])


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    (ROOT / "runtime/install/com.orvel.brakkan.svg").write_text(SVG)
    rows = [b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE)]
    out = ROOT / "Assets/Icons/com.orvel.brakkan.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
