#!/usr/bin/env python3
"""Generates the theme1 skin: every image as SVG, rendered to PNG by rsvg-convert.

The palette, radii and state looks follow docs/design.md (skin_common.py).
Image strips hold the states of a control side by side in equal frames.
Hand-drawn pictures live as plain SVG files under theme1/ beside this script
and are rendered as they are; the wait animation is written as a GIF.
Every SVG image is also rendered at 1.5 and 2 times its size (NAME@1.5x.png,
NAME@2x.png), so the toolkit draws the nearest one at 150 % and 200 %.

  skin_gen.py --out DIR [--rsvg rsvg-convert] [--only NAME.png ...] [--keep-svg]
"""
import argparse
import os
import subprocess
import sys

import skin_controls  # noqa: F401 - registers the control strips
import skin_pictures  # noqa: F401 - registers the icons and pictures
from skin_common import IMAGES
from skin_gif import BINARY

# Display scales beside 1x: rsvg-convert's zoom and the file name's suffix.
DENSITIES = (('1.5', '@1.5x'), ('2', '@2x'))


def static_svgs(root):
    """Hand-drawn pictures: theme1/**/*.svg beside this script, by PNG name."""
    found = {}
    for folder, _, files in os.walk(root):
        for f in files:
            if f.endswith('.svg'):
                rel = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, '/')
                found[rel[:-4] + '.png'] = os.path.join(folder, f)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--rsvg', default='rsvg-convert')
    parser.add_argument('--only', nargs='*')
    parser.add_argument('--keep-svg', action='store_true')
    args = parser.parse_args()

    hand_drawn = static_svgs(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'theme1'))
    names = sorted(set(IMAGES) | set(hand_drawn) | set(BINARY))
    for name in args.only or names:
        if name not in IMAGES and name not in hand_drawn and name not in BINARY:
            sys.exit(f'skin_gen: no image named {name}')
        png = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(png), exist_ok=True)
        if name in BINARY:
            with open(png, 'wb') as f:
                f.write(BINARY[name]())
            continue
        if name in hand_drawn:
            source = hand_drawn[name]
        else:
            source = png[:-4] + '.svg'
            with open(source, 'w', encoding='utf-8') as f:
                f.write(IMAGES[name]())
        subprocess.run([args.rsvg, '-f', 'png', '-o', png, source], check=True)
        for zoom, suffix in DENSITIES:
            dense = png[:-4] + suffix + '.png'
            subprocess.run([args.rsvg, '-f', 'png', '-z', zoom, '-o', dense, source], check=True)
        if name not in hand_drawn and not args.keep_svg:
            os.remove(source)


if __name__ == '__main__':
    main()
