"""The wait animation as a GIF, written by a small GIF89a encoder (the
skin's only non-SVG image)."""
import math
import struct

from skin_common import ACCENT, INK1


def hex_rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def lzw(indices, min_code):
    """GIF's variable-length LZW, with a clear code whenever the table fills."""
    clear, end = 1 << min_code, (1 << min_code) + 1
    out, state = bytearray(), {'bits': 0, 'count': 0, 'size': min_code + 1}

    def emit(code):
        state['bits'] |= code << state['count']
        state['count'] += state['size']
        while state['count'] >= 8:
            out.append(state['bits'] & 0xFF)
            state['bits'] >>= 8
            state['count'] -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, end + 1

    table, next_code = fresh()
    emit(clear)
    word = b''
    for i in indices:
        longer = word + bytes([i])
        if longer in table:
            word = longer
            continue
        emit(table[word])
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            if next_code > (1 << state['size']) and state['size'] < 12:
                state['size'] += 1
        else:
            emit(clear)
            table, next_code = fresh()
            state['size'] = min_code + 1
        word = bytes([i])
    if word:
        emit(table[word])
    emit(end)
    if state['count']:
        out.append(state['bits'] & 0xFF)
    return bytes(out)


def gif(width, height, palette, frames, delay_cs):
    """An endlessly looping GIF; palette index 0 is transparent."""
    bits = max(2, (len(palette) - 1).bit_length())
    palette = palette + [(0, 0, 0)] * ((1 << bits) - len(palette))
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', width, height, 0xF0 | (bits - 1), 0, 0)
    for rgb in palette:
        out += bytes(rgb)
    out += b'\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00'
    for frame in frames:
        out += struct.pack('<BBBBHBB', 0x21, 0xF9, 4, 0x09, delay_cs, 0, 0)
        out += b'\x2C' + struct.pack('<HHHHB', 0, 0, width, height, 0)
        out.append(bits)
        data = lzw(frame, bits)
        for i in range(0, len(data), 255):
            out.append(len(data[i:i + 255]))
            out += data[i:i + 255]
        out.append(0)
    out.append(0x3B)
    return bytes(out)


def spinner():
    """The wait animation: an accent arc with a fading tail circling a dim
    track, 12 frames of 100 × 100, anti-aliased against the dialog's ink."""
    size, inner, outer, levels = 100, 31.0, 39.0, 126
    ink, accent = hex_rgb(INK1), hex_rgb(ACCENT)
    palette = [ink] + [tuple(round(a + (b - a) * k / levels) for a, b in zip(ink, accent))
                       for k in range(levels + 1)]
    frames = []
    for f in range(12):
        head = f * 30.0
        pixels = bytearray()
        for y in range(size):
            for x in range(size):
                dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
                r = math.hypot(dx, dy)
                cover = max(0.0, min(1.0, min(r - inner, outer - r) + 0.5))
                if cover <= 0:
                    pixels.append(0)
                    continue
                angle = math.degrees(math.atan2(dx, -dy)) % 360
                behind = (head - angle) % 360
                glow = 1 - behind / 270 if behind < 270 else 0.0
                level = cover * (0.1 + 0.9 * glow ** 1.5)
                pixels.append(1 + round(level * levels))
        frames.append(bytes(pixels))
    return gif(size, size, palette, frames, 6)


BINARY = {'loading.gif': spinner, 'loading/loading.gif': spinner}
