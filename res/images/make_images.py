#!/usr/bin/env python3
"""Draws the window's artwork: the icon and the two about-box pictures.

  link.bmp  227 x 34, 8 bits, 256 colours: the home page address, underlined
  name.bmp  144 x 47, 8 bits, 256 colours: the author's name, as if written by hand
  icon.png  32 x 32, 16 colours: a page of coloured source lines
  hicolor/tintora-N.png  the same icon at N x N for the desktop's icon theme (N = 16 ... 256),
            each pixel the mean of the 32 x 32 pixels it covers, so edges blend when N is not
            a multiple of 32

The letters are strokes of a small pen font defined below, drawn with 4 x 4 supersampling.
Colour entry 0 of each bitmap is the background; the about box replaces it with the dialog's
face colour, so entries 1 to 64 blend from that background to the ink.

Run from anywhere: python3 res/images/make_images.py (standard library only).
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BACKGROUND = (0xF0, 0xF0, 0xF0)
RAMP = 64  # palette entries 1..RAMP blend from the background to the ink
SAMPLES = 4


def arc(cx, cy, rx, ry, start, end, steps=14):
    """Points of an elliptic arc, angles in degrees counter-clockwise, y pointing up."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


# Glyphs: (advance, [polyline, ...]) in font units; baseline y = 0, x-height 5, ascender 8.
GLYPHS = {
    'h': (4.2, [[(0, 8), (0, 0)], [(0, 3)] + arc(1.7, 3.3, 1.7, 1.7, 180, 0)[1:] + [(3.4, 0)]]),
    't': (2.6, [[(0.9, 7), (0.9, 0.8)] + arc(1.9, 0.8, 1.0, 0.8, 180, 270)[1:], [(0, 5), (2.2, 5)]]),
    'p': (4.2, [[(0, 5), (0, -3)], arc(1.7, 2.5, 1.7, 2.5, 0, 360, 24)]),
    's': (3.6, [arc(1.5, 3.8, 1.4, 1.2, 20, 270) + arc(1.5, 1.2, 1.4, 1.2, 90, -160)[1:]]),
    ':': (1.6, [[(0.4, 4.2), (0.4, 3.8)], [(0.4, 0.4), (0.4, 0.0)]]),
    '/': (3.0, [[(0, -0.5), (2.4, 8)]]),
    'i': (1.6, [[(0.4, 5), (0.4, 0)], [(0.4, 7), (0.4, 6.6)]]),
    'n': (4.2, [[(0, 5), (0, 0)], [(0, 3)] + arc(1.7, 3.3, 1.7, 1.7, 180, 0)[1:] + [(3.4, 0)]]),
    'o': (4.2, [arc(1.7, 2.5, 1.7, 2.5, 0, 360, 24)]),
    'r': (2.8, [[(0, 5), (0, 0)], [(0, 3)] + arc(1.8, 3.3, 1.8, 1.7, 180, 70)[1:]]),
    'a': (4.0, [arc(1.6, 2.5, 1.6, 2.5, 0, 360, 24), [(3.2, 5), (3.2, 0)]]),
    '.': (1.6, [[(0.4, 0.4), (0.4, 0.0)]]),
    'e': (4.0, [[(0.1, 2.6), (3.3, 2.6)] + arc(1.7, 2.5, 1.6, 2.5, 0, 310, 22)[1:]]),
    'x': (3.8, [[(0, 5), (3.2, 0)], [(0, 0), (3.2, 5)]]),
    'm': (6.4, [[(0, 5), (0, 0)],
                [(0, 3)] + arc(1.4, 3.5, 1.4, 1.5, 180, 0)[1:] + [(2.8, 0)],
                [(2.8, 3)] + arc(4.2, 3.5, 1.4, 1.5, 180, 0)[1:] + [(5.6, 0)]]),
    'l': (1.6, [[(0.4, 8), (0.4, 0)]]),
    'T': (5.0, [[(0, 8), (4.6, 8)], [(2.3, 8), (2.3, 0)]]),
}


def layout(text, scale, origin, slant=0.0, wobble=0.0, spacing=0.9):
    """The strokes of text in pixels; origin is the left end of the baseline."""
    strokes, x = [], 0.0
    for index, char in enumerate(text):
        advance, lines = GLYPHS[char]
        for line in lines:
            points = []
            for px, py in line:
                wave = wobble * math.sin(1.7 * (x + px) + 0.9 * index)
                gx = x + px + slant * py
                points.append((origin[0] + gx * scale, origin[1] - (py + wave) * scale))
            strokes.append(points)
        x += advance + spacing
    return strokes, x * scale


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(width, height, strokes, pen):
    """Fraction of each pixel's samples within pen/2 of a stroke."""
    hits = [[0] * width for _ in range(height)]
    seen = set()
    radius = pen / 2.0
    for points in strokes:
        for a, b in zip(points, points[1:] or points):
            x0 = max(0, int(min(a[0], b[0]) - radius) - 1)
            x1 = min(width - 1, int(max(a[0], b[0]) + radius) + 1)
            y0 = max(0, int(min(a[1], b[1]) - radius) - 1)
            y1 = min(height - 1, int(max(a[1], b[1]) + radius) + 1)
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    for sy in range(SAMPLES):
                        for sx in range(SAMPLES):
                            key = (x, y, sx, sy)
                            if key in seen:
                                continue
                            px = x + (sx + 0.5) / SAMPLES
                            py = y + (sy + 0.5) / SAMPLES
                            if segment_distance(px, py, a, b) <= radius:
                                seen.add(key)
                                hits[y][x] += 1
    return [[h / (SAMPLES * SAMPLES) for h in row] for row in hits]


def palette_for(ink):
    colours = [BACKGROUND]
    for i in range(1, RAMP + 1):
        t = i / RAMP
        colours.append(tuple(round(bg + (fg - bg) * t) for bg, fg in zip(BACKGROUND, ink)))
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


def indices(cover):
    return [[0 if c == 0 else max(1, round(c * RAMP)) for c in row] for row in cover]


def write_bmp8(path, pixels, colours):
    """An uncompressed 8-bit bitmap with a full 256-entry colour table, rows bottom-up."""
    height, width = len(pixels), len(pixels[0])
    stride = (width + 3) // 4 * 4
    image = b''.join(bytes(row) + bytes(stride - width) for row in reversed(pixels))
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in colours)
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(image), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(image), 2835, 2835, 256, 0)
    with open(path, 'wb') as out:
        out.write(header + info + table + image)


def write_png4(path, pixels, colours, transparent):
    """A 4-bit palette PNG; colour entry `transparent` is see-through."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    height, width = len(pixels), len(pixels[0])
    rows = b''.join(b'\0' + bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2))
                    for row in pixels)
    alpha = bytes(0 if i == transparent else 255 for i in range(len(colours)))
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 4, 3, 0, 0, 0)))
        out.write(chunk(b'PLTE', b''.join(bytes(c) for c in colours)))
        out.write(chunk(b'tRNS', alpha))
        out.write(chunk(b'IDAT', zlib.compress(rows, 9)))
        out.write(chunk(b'IEND', b''))


def make_link():
    width, height, scale = 227, 34, 1.9
    strokes, text_width = layout('https://tintora.example/', scale, (0, 0))
    left = (width - text_width) / 2
    baseline = 22.0
    strokes, _ = layout('https://tintora.example/', scale, (left, baseline))
    strokes.append([(left, baseline + 6.5), (left + text_width - scale, baseline + 6.5)])
    cover = coverage(width, height, strokes, pen=1.5)
    write_bmp8(os.path.join(HERE, 'link.bmp'), indices(cover), palette_for((0x10, 0x30, 0xC0)))


def make_name():
    width, height, scale = 144, 47, 3.3
    strokes, text_width = layout('Tintora', scale, (0, 0), slant=0.3, wobble=0.18, spacing=0.4)
    left = (width - text_width) / 2 - 4
    baseline = 33.0
    strokes, _ = layout('Tintora', scale, (left, baseline), slant=0.3, wobble=0.18, spacing=0.4)
    swash = [(left + 4 + i * (text_width - 4) / 30,
              baseline + 6 + 2.2 * math.sin(i / 30 * math.pi * 1.3)) for i in range(31)]
    strokes.append(swash)
    cover = coverage(width, height, strokes, pen=2.4)
    write_bmp8(os.path.join(HERE, 'name.bmp'), indices(cover), palette_for((0x20, 0x20, 0x38)))


ICON_COLOURS = [(0, 0, 0), (0x30, 0x30, 0x40), (0xFF, 0xFF, 0xFF), (0x10, 0x40, 0xD0),
                (0x20, 0x90, 0x30), (0xC8, 0x30, 0x30), (0x90, 0x90, 0x98), (0xE8, 0xB0, 0x20)]
ICON_COLOURS += [(0, 0, 0)] * (16 - len(ICON_COLOURS))
ICON_TRANSPARENT = 0
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def icon_pixels():
    """The 32 x 32 icon as indices into ICON_COLOURS."""
    pixels = [[0] * 32 for _ in range(32)]
    for y in range(2, 30):  # the page with its outline
        for x in range(5, 27):
            edge = x in (5, 26) or y in (2, 29)
            pixels[y][x] = 1 if edge else 2
    for x in range(21, 27):  # a folded corner
        for y in range(2, 2 + (x - 20)):
            pixels[y][x] = 0
        pixels[2 + (x - 21)][x] = 1
    lines = [(8, 4, 3, 6), (11, 5, 6, 10), (14, 3, 6, 9), (17, 4, 8, 8), (20, 6, 3, 12),
             (23, 5, 9, 6), (26, 6, 8, 5)]
    for y, colour, start, length in lines:  # coloured code, two pixels per line
        for x in range(start + 5, min(start + 5 + length + 6, 25)):
            pixels[y][x] = pixels[y + 1][x] = colour if x < start + 5 + length else 6
    return pixels


def resample(pixels, size):
    """RGBA rows of the icon at size x size: each pixel averages the source area it covers,
    with colours weighted by their opacity so the transparent border does not darken edges."""
    source = len(pixels)
    rows = []
    for y in range(size):
        row = []
        y0, y1 = y * source / size, (y + 1) * source / size
        for x in range(size):
            x0, x1 = x * source / size, (x + 1) * source / size
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), math.ceil(y1)):
                height = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), math.ceil(x1)):
                    weight = height * (min(x1, sx + 1) - max(x0, sx))
                    index = pixels[sy][sx]
                    if index == ICON_TRANSPARENT:
                        continue
                    for channel in range(3):
                        total[channel] += weight * ICON_COLOURS[index][channel]
                    total[3] += weight
            area = (x1 - x0) * (y1 - y0)
            alpha = total[3] / area
            row.append(tuple(round(c / total[3]) if total[3] else 0 for c in total[:3])
                       + (round(255 * alpha),))
        rows.append(row)
    return rows


def write_png_rgba(path, rows):
    """An 8-bit RGBA PNG."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    height, width = len(rows), len(rows[0])
    data = b''.join(b'\0' + b''.join(bytes(pixel) for pixel in row) for row in rows)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(data, 9)))
        out.write(chunk(b'IEND', b''))


def make_icon():
    pixels = icon_pixels()
    write_png4(os.path.join(HERE, 'icon.png'), pixels, ICON_COLOURS, transparent=ICON_TRANSPARENT)
    os.makedirs(os.path.join(HERE, 'hicolor'), exist_ok=True)
    for size in ICON_SIZES:
        write_png_rgba(os.path.join(HERE, 'hicolor', f'tintora-{size}.png'), resample(pixels, size))


if __name__ == '__main__':
    make_link()
    make_name()
    make_icon()
