#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_font: a TrueType font of our own, three
glyphs ('A' a triangle, 'a' and 'g' a square) in a few hundred bytes, and
cuts of it that stop inside its tables."""
import os
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def glyph(xmin, ymin, xmax, ymax, points):
    """One contour of on-curve points, coordinates as 16-bit deltas."""
    out = struct.pack(">hhhhh", 1, xmin, ymin, xmax, ymax)
    out += struct.pack(">HH", len(points) - 1, 0)  # last point, no instructions
    out += bytes([0x01] * len(points))
    px = py = 0
    xs = ys = b""
    for x, y in points:
        xs += struct.pack(">h", x - px)
        ys += struct.pack(">h", y - py)
        px, py = x, y
    out += xs + ys
    return out + b"\0" * (len(out) % 2)


def cmap():
    # Format 4: 'A' -> 1, 'a' -> 2, 'g' -> 2, and the closing segment.
    segments = [(0x41, 1), (0x61, 2), (0x67, 2)]
    ends = [c for c, _ in segments] + [0xFFFF]
    starts = [c for c, _ in segments] + [0xFFFF]
    deltas = [(g - c) & 0xFFFF for c, g in segments] + [1]
    n = len(ends)
    sub = struct.pack(">HHHHHHH", 4, 16 + 8 * n, 0, 2 * n, 4, 1, 2 * n - 4)
    sub += struct.pack(">%dH" % n, *ends) + b"\0\0"
    sub += struct.pack(">%dH" % n, *starts) + struct.pack(">%dH" % n, *deltas) + b"\0\0" * n
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font():
    glyphs = [b"", glyph(0, 0, 600, 700, [(0, 0), (300, 700), (600, 0)]),
              glyph(50, 0, 450, 500, [(50, 0), (50, 500), (450, 500), (450, 0)])]
    loca, at = [], 0
    for g in glyphs:
        loca.append(at // 2)
        at += len(g)
    loca.append(at // 2)
    name_text = "Seed".encode("utf-16-be")
    tables = {
        b"cmap": cmap(),
        b"glyf": b"".join(glyphs),
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0,
                             0, -200, 600, 800, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">IhhhHhhhhhhhhhhhH", 0x10000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0,
                             0, 0, 0, 0, 0, 3),
        b"hmtx": struct.pack(">HhHhHh", 500, 0, 600, 0, 500, 50),
        b"loca": struct.pack(">%dH" % len(loca), *loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x10000, 3, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": struct.pack(">HHHHHHHHH", 0, 1, 18, 3, 1, 0x409, 1, len(name_text), 0) + name_text,
        b"post": struct.pack(">IIhhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
    }
    n = len(tables)
    entry_selector = n.bit_length() - 1
    search_range = 16 << entry_selector
    out = struct.pack(">IHHHH", 0x10000, n, search_range, entry_selector, n * 16 - search_range)
    offset = 12 + 16 * n
    body = b""
    for tag in sorted(tables):
        data = tables[tag]
        out += tag + struct.pack(">III", checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "font")
    os.makedirs(folder, exist_ok=True)
    whole = font()
    seeds = {"seed.ttf": whole, "cut_in_directory.ttf": whole[:100], "cut_in_glyphs.ttf": whole[: len(whole) - 40]}
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
