#!/usr/bin/env python3
"""Draws a keyboard picture from its layout file, with the skin's palette.

A dark rounded body and a dark sculpted keycap on every key's rect
(keyboard_key/key rect="x#y#w#h") with its caption printed on the top face,
at the keyboard_image size. The keyboard control lights keys over it.

  keyboard_picture.py LAYOUT.xml --out PNG [--rsvg rsvg-convert]
"""
import argparse
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'skin-gen'))
from skin_common import INK0, LINE1, LINE2, rect, svg, vgrad  # noqa: E402


def leading_int(text):
    """The leading integer of a layout number, 0 without digits."""
    found = re.match(r'\s*[+-]?\d+', text or '')
    return int(found.group()) if found else 0


def key_rects(layout):
    """(x, y, w, h, caption) of every key with an area."""
    keys = layout.find('keyboard_key')
    for key in keys.findall('key') if keys is not None else []:
        parts = (key.get('rect') or '').split('#')
        x, y, w, h = [leading_int(p) for p in (parts + ['0'] * 4)[:4]]
        if w > 0 and h > 0:
            yield x, y, w, h, key.get('caption') or ''


def caption(x, y, w, h, text):
    """The legend on the top face; long ones in a smaller size."""
    size = 11 if len(text) <= 5 else 9
    return (f'<text x="{x + w / 2}" y="{y + (h - 10) / 2 + 3 + size * 0.36}" text-anchor="middle" '
            f'font-family="Open Sans, DejaVu Sans, sans-serif" font-size="{size}" fill="#AEB8C4">'
            f'{escape(text)}</text>')


def keycap(x, y, w, h, text):
    """Skirt, then a dished top face set back more at the front edge."""
    return (rect(x, y + 2, w, h, 6, fill=INK0, extra='fill-opacity="0.7"') +
            rect(x, y, w, h, 6, fill='url(#skirt)', stroke='#323946') +
            rect(x + 4, y + 3, w - 8, h - 10, 4, fill='url(#top)') +
            f'<line x1="{x + 8}" y1="{y + 3.5}" x2="{x + w - 8}" y2="{y + 3.5}" '
            'stroke="#FFFFFF" stroke-opacity="0.06"/>' + caption(x, y, w, h, text))


def picture(layout):
    image = layout.find('keyboard_image')
    if image is None:
        sys.exit('keyboard_picture: the layout has no keyboard_image')
    width, height = leading_int(image.get('width')), leading_int(image.get('height'))
    defs = (vgrad('body', '#1C2129', '#0E1116') + vgrad('plate', '#0B0D11', '#101319') +
            vgrad('skirt', '#222831', '#14181E') + vgrad('top', '#2A303A', '#1F242C'))
    rects = list(key_rects(layout))
    body = rect(0, 0, width, height, 18, fill='url(#body)', stroke=LINE2)
    if rects:
        left = min(r[0] for r in rects) - 8
        top = min(r[1] for r in rects) - 8
        right = max(r[0] + r[2] for r in rects) + 8
        bottom = max(r[1] + r[3] for r in rects) + 8
        body += rect(left, top, right - left, bottom - top, 10, fill='url(#plate)', stroke=LINE1)
    body += ''.join(keycap(*r) for r in rects)
    return svg(width, height, body, defs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('layout')
    parser.add_argument('--out', required=True)
    parser.add_argument('--rsvg', default='rsvg-convert')
    args = parser.parse_args()
    text = picture(ET.parse(args.layout).getroot())
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    source = args.out[:-4] + '.svg'
    with open(source, 'w', encoding='utf-8') as f:
        f.write(text)
    subprocess.run([args.rsvg, '-f', 'png', '-o', args.out, source], check=True)
    os.remove(source)


if __name__ == '__main__':
    main()
