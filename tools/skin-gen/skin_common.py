"""Palette, SVG helpers and line glyphs shared by the skin's image modules.

The palette follows docs/design.md. IMAGES maps each PNG name (relative to
the skin folder) to a function returning its SVG text.

Sections: palette · SVG helpers · glyphs
"""


# ---- palette ---------------------------------------------------------------
INK0, INK1, INK2, INK3, INK4 = '#07090C', '#0E1116', '#151920', '#1C212A', '#252B36'
LINE1, LINE2, LINE3 = '#2A303B', '#3A4250', '#4F5A6B'
TEXT_HI, TEXT, TEXT_DIM, TEXT_OFF = '#EEF1F5', '#C9CED6', '#8A93A0', '#4A525E'
ACCENT, ACCENT_HI, ACCENT_LO, ACCENT_DEEP = '#10A8FD', '#5CC8FF', '#0A78BE', '#083E63'
RED, RED_LO, GREEN, AMBER = '#FF4D5E', '#C8323F', '#3CCF7A', '#FFB020'
TIP = '#E8EDF2'

STATES = ('normal', 'hover', 'pressed', 'disabled')
FACE = {'normal': ('#242A34', '#1B2028'), 'hover': ('#2C3440', '#20262F'),
        'pressed': ('#0B5C90', '#08466E'), 'disabled': ('#171B21', '#14171C')}
BORDER = {'normal': LINE2, 'hover': ACCENT, 'pressed': ACCENT_HI, 'disabled': '#232830'}
GLYPH = {'normal': TEXT_DIM, 'hover': TEXT_HI, 'pressed': ACCENT_HI, 'disabled': TEXT_OFF}

IMAGES = {}


def image(name):
    def register(fn):
        IMAGES[name] = fn
        return fn
    return register


# ---- SVG helpers -------------------------------------------------------------
def svg(w, h, body, defs=''):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>')


def strip(fw, fh, frames, defs=''):
    body = ''.join(f'<g transform="translate({i * fw},0)">{f}</g>' for i, f in enumerate(frames))
    return svg(fw * len(frames), fh, body, defs)


def vgrad(gid, top, bottom, x2='0', y2='1'):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>')


def glow(gid, dev=1.5):
    return (f'<filter id="{gid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{dev}"/></filter>')


def rect(x, y, w, h, r, fill='none', stroke='none', sw=1, extra=''):
    """A rectangle whose 1-pixel border lands on whole pixels."""
    inset = sw / 2 if stroke != 'none' else 0
    return (f'<rect x="{x + inset}" y="{y + inset}" width="{w - 2 * inset}" '
            f'height="{h - 2 * inset}" rx="{r}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{sw}" {extra}/>')


def stroke_path(d, colour, sw=2, extra=''):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{sw}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def face(w, h, r, state, gid):
    """A raised control face: gradient, border, and a top highlight."""
    out = rect(0, 0, w, h, r, fill=f'url(#{gid}{state})', stroke=BORDER[state])
    if state in ('normal', 'hover'):
        out += (f'<line x1="{r + 1}" y1="1.5" x2="{w - r - 1}" y2="1.5" '
                'stroke="#FFFFFF" stroke-opacity="0.07"/>')
    if state == 'hover':
        out += rect(1, 1, w - 2, h - 2, r - 1, stroke=ACCENT, extra='stroke-opacity="0.25"')
    return out


def face_defs(gid):
    return ''.join(vgrad(gid + s, *FACE[s]) for s in STATES)


def text(x, y, s, size, colour, weight=600, anchor='middle', spacing=0, extra=''):
    return (f'<text x="{x}" y="{y}" font-family="Open Sans" font-weight="{weight}" '
            f'font-size="{size}" fill="{colour}" text-anchor="{anchor}" '
            f'letter-spacing="{spacing}" {extra}>{s}</text>')


# ---- glyphs: 24-unit designs placed by translate/scale -------------------------
GLYPHS = {
    'home': 'M4 11 L12 4 L20 11 M6.5 9.5 V20 H17.5 V9.5 M10 20 V14 H14 V20',
    'mousekey': 'M12 3 C7 3 5.5 6.5 5.5 10 V15 C5.5 19 8.5 21 12 21 C15.5 21 18.5 19 18.5 15 '
                'V10 C18.5 6.5 17 3 12 3 Z M12 3 V10 M5.5 10 H18.5',
    'customkey': 'M3 7 H21 V17 H3 Z M6 10 H7 M9.5 10 H10.5 M13 10 H14 M16.5 10 H17.5 M8 14 H16',
    'macro': 'M4 6 H14 M4 11 H11 M4 16 H9 M14 12 L20 15.5 L14 19 Z',
    'mousedpi': 'M4 17 A8.5 8.5 0 1 1 20 17 M12 17 L16.5 10 M7 13.5 L5.5 12.8 M12 8.5 V7 '
                'M17 13.5 L18.5 12.8',
    'light': 'M12 3 V5.5 M12 18.5 V21 M3 12 H5.5 M18.5 12 H21 M5.6 5.6 L7.4 7.4 '
             'M16.6 16.6 L18.4 18.4 M5.6 18.4 L7.4 16.6 M16.6 7.4 L18.4 5.6 '
             'M12 8 A4 4 0 1 0 12.01 8',
    'config': 'M12 8.5 A3.5 3.5 0 1 0 12.01 8.5 M10.6 3 H13.4 L14 5.6 L16.3 6.9 L18.8 6 '
              'L20.2 8.4 L18.2 10.2 V13.8 L20.2 15.6 L18.8 18 L16.3 17.1 L14 18.4 L13.4 21 '
              'H10.6 L10 18.4 L7.7 17.1 L5.2 18 L3.8 15.6 L5.8 13.8 V10.2 L3.8 8.4 L5.2 6 '
              'L7.7 6.9 L10 5.6 Z',
    'close': 'M6 6 L18 18 M18 6 L6 18',
    'min': 'M6 12.5 H18',
    'website': 'M12 3 A9 9 0 1 0 12.01 3 M3 12 H21 M12 3 C8.5 7 8.5 17 12 21 '
               'M12 3 C15.5 7 15.5 17 12 21',
    'import': 'M12 3 V14 M7.5 9.5 L12 14 L16.5 9.5 M4 15 V20 H20 V15',
    'export': 'M12 14 V3 M7.5 7.5 L12 3 L16.5 7.5 M4 15 V20 H20 V15',
    'add': 'M12 5 V19 M5 12 H19',
    'del': 'M5 7 H19 M9.5 7 V4.5 H14.5 V7 M7 7 L8 20 H16 L17 7 M10.5 10.5 V16.5 M13.5 10.5 V16.5',
    'edit': 'M5 19 L6 15 L15.5 5.5 L18.5 8.5 L9 18 Z M13.5 7.5 L16.5 10.5',
    'up': 'M6 15 L12 9 L18 15',
    'down': 'M6 9 L12 15 L18 9',
    'time': 'M12 3.5 A8.5 8.5 0 1 0 12.01 3.5 M12 7.5 V12 L15 14',
    'left': 'M13 6 L7 12 L13 18 M19 6 L13 12 L19 18',
    'right': 'M11 6 L17 12 L11 18 M5 6 L11 12 L5 18',
    'keyboard': 'M3 7 H21 V17 H3 Z M6 10 H7 M9.5 10 H10.5 M13 10 H14 M16.5 10 H17.5 M8 14 H16',
    'pointer': 'M6 3 L6 19 L10 15 L13 21 L15.5 20 L12.5 14 L18 14 Z',
}


def glyph(name, x, y, size, colour, sw=2):
    scale = size / 24
    return (f'<g transform="translate({x},{y}) scale({scale})">'
            f'{stroke_path(GLYPHS[name], colour, sw / scale)}</g>')
