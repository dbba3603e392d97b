#!/usr/bin/env python3
"""Draws the program's icon shape and writes the two built-in images:

  assets/tint_mask.png  256 x 256 RGBA; the alpha holds the shape, the colour
                        channels the default pink (only the alpha is used)
  assets/tindrel.ico    the fallback icon: 16, 24, 32, 48, 64, 128 and 256
                        pixels, each a PNG, the 256 one being the mask itself

The shape is a heart-shaped speech-bubble pin: two round lobes at the top that
merge into one body narrowing to a point at the bottom centre. Its edge is
anti-aliased from the exact signed distance to the outline.

    python3 tools/gen_icons.py [ASSETS_DIR]
    python3 tools/gen_icons.py --check [ASSETS_DIR]   (the committed images match)
"""
import math
import os
import struct
import sys
import zlib

SIZE = 256
PINK = (0xFF, 0x6F, 0xAE)
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

# Lobes: left edge at column 23, right edge at 232, tops at row 33; the point at row 237.
RADIUS = 57.0
LEFT_LOBE = (23.0 + RADIUS, 33.0 + RADIUS)
RIGHT_LOBE = (233.0 - RADIUS, 33.0 + RADIUS)
TIP = (128.0, 237.5)


def tangent_point(centre, point, side):
    """Where a line from point touches the circle, on the given side (-1 left, +1 right)."""
    dx, dy = centre[0] - point[0], centre[1] - point[1]
    d = math.hypot(dx, dy)
    base = math.atan2(dy, dx)
    spread = math.asin(RADIUS / d)
    ang = base - side * spread  # the tangent line's direction from the point
    length = math.sqrt(d * d - RADIUS * RADIUS)
    return (point[0] + length * math.cos(ang), point[1] + length * math.sin(ang))


def polygon_distance(p, poly):
    """Signed distance from p to a convex polygon given clockwise on screen (negative inside)."""
    best = float("inf")
    inside = True
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        ex, ey = b[0] - a[0], b[1] - a[1]
        px, py = p[0] - a[0], p[1] - a[1]
        t = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        best = min(best, math.hypot(px - t * ex, py - t * ey))
        if ex * py - ey * px < 0:
            inside = False
    return -best if inside else best


def shape_distance(p, body):
    lobes = min(math.hypot(p[0] - c[0], p[1] - c[1]) - RADIUS for c in (LEFT_LOBE, RIGHT_LOBE))
    return min(lobes, polygon_distance(p, body))


def mask_alpha():
    body = [
        LEFT_LOBE,
        RIGHT_LOBE,
        tangent_point(RIGHT_LOBE, TIP, -1),
        TIP,
        tangent_point(LEFT_LOBE, TIP, +1),
    ]
    alpha = bytearray(SIZE * SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            d = shape_distance((x + 0.5, y + 0.5), body)
            coverage = max(0.0, min(1.0, 0.5 - d))  # one pixel of smoothing across the edge
            alpha[y * SIZE + x] = int(round(coverage * 255))
    return alpha


def shrink(alpha, n):
    """Box average of the mask, the way the program tints its icons."""
    out = bytearray(n * n)
    for y in range(n):
        y0, y1 = y * SIZE // n, (y + 1) * SIZE // n
        for x in range(n):
            x0, x1 = x * SIZE // n, (x + 1) * SIZE // n
            total = sum(alpha[r * SIZE + c] for r in range(y0, y1) for c in range(x0, x1))
            out[y * n + x] = total // ((y1 - y0) * (x1 - x0))
    return out


def png(n, alpha):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = bytearray()
    for y in range(n):
        rows.append(0)  # filter: none
        for x in range(n):
            rows.extend(PINK)
            rows.append(alpha[y * n + x])
    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)  # 8 bits, RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def ico(images):
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for n, data in images:
        side = 0 if n == 256 else n
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def png_pixels(data):
    """The filtered scan lines of one of our PNGs, independent of the zlib build that packed them."""
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        if data[pos + 4:pos + 8] == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return data[16:29], zlib.decompress(idat)  # IHDR and pixels


def ico_images(data):
    count = struct.unpack("<H", data[4:6])[0]
    out = []
    for i in range(count):
        side, _, _, _, _, _, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        out.append((side, png_pixels(data[offset:offset + size])))
    return out


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    assets = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "assets")
    alpha = mask_alpha()
    mask = png(SIZE, alpha)
    images = [(n, mask if n == SIZE else png(n, shrink(alpha, n))) for n in ICON_SIZES]
    icon = ico(images)
    mask_path, icon_path = os.path.join(assets, "tint_mask.png"), os.path.join(assets, "tindrel.ico")
    if check:
        with open(mask_path, "rb") as f:
            same = png_pixels(f.read()) == png_pixels(mask)
        with open(icon_path, "rb") as f:
            same = same and ico_images(f.read()) == ico_images(icon)
        if not same:
            sys.exit("assets/tint_mask.png or assets/tindrel.ico differ from tools/gen_icons.py's drawing")
        return
    with open(mask_path, "wb") as f:
        f.write(mask)
    with open(icon_path, "wb") as f:
        f.write(icon)


if __name__ == "__main__":
    main()
