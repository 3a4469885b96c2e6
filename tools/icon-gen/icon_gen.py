#!/usr/bin/env python3
"""Draws the program icon (tray and window) and writes it as a Windows .ico.

The icon is the accent tile of the skin with a white mouse on it, drawn by
coverage sampling at 16, 24, 32 and 48 pixels into 32-bit BGRA images.

  icon_gen.py OUT.ico
"""
import struct
import sys

ACCENT_TOP, ACCENT_BOTTOM = (0x5C, 0xC8, 0xFF), (0x0A, 0x78, 0xBE)
WHITE = (0xFF, 0xFF, 0xFF)
SIZES = (16, 24, 32, 48)
SAMPLES = 4


def inside_round_rect(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def tile(x, y):
    return inside_round_rect(x, y, 0.02, 0.02, 0.98, 0.98, 0.22)


def mouse(x, y):
    """The body, less the button seam and the wheel gap."""
    if not inside_round_rect(x, y, 0.30, 0.16, 0.70, 0.86, 0.20):
        return False
    seam = abs(x - 0.5) < 0.035 and y < 0.42
    across = abs(y - 0.42) < 0.03
    return not (seam or across)


def pixel(size, px, py):
    """Blue, green, red, alpha of one pixel."""
    tile_hits = mouse_hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            if tile(x, y):
                tile_hits += 1
                if mouse(x, y):
                    mouse_hits += 1
    total = SAMPLES * SAMPLES
    if tile_hits == 0:
        return (0, 0, 0, 0)
    t = (py + 0.5) / size
    base = [round(a + (b - a) * t) for a, b in zip(ACCENT_TOP, ACCENT_BOTTOM)]
    share = mouse_hits / tile_hits
    rgb = [round(c + (w - c) * share) for c, w in zip(base, WHITE)]
    return (rgb[2], rgb[1], rgb[0], round(255 * tile_hits / total))


def dib(size):
    """A BITMAPINFOHEADER image of the icon: BGRA rows bottom-up, then the mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(c for px in range(size) for c in pixel(size, px, py)) for py in reversed(range(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + bytes(mask_row * size)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    images = [dib(size) for size in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[1], 'wb') as f:
        f.write(out + b''.join(images))


if __name__ == '__main__':
    main()
