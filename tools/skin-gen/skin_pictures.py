"""Status icons and pictures: battery, connection, logos, the main window
background. The mouse picture is hand-drawn in theme1/mouse/.
"""
from skin_common import *  # noqa: F401,F403
from skin_common import IMAGES, image


# ---- status icons ---------------------------------------------------------------
# The gauge draws the frame and the fill at the same origin, the level
# centred over the frame, and the bolt 5 pixels right of the frame.
@image('icon/icon_battery_bkg.png')
def battery_frame():
    return svg(48, 28, rect(0, 4, 44, 20, 4, stroke=TEXT_DIM, sw=1.5) +
               rect(45, 10, 3, 8, 1, fill=TEXT_DIM))


@image('icon/icon_batteryvalue.png')
def battery_fill():
    defs = vgrad('bf', '#34C173', '#1F8C4E')
    return svg(48, 28, rect(3, 7, 38, 14, 2, fill='url(#bf)'), defs)


@image('icon/icon_charge.png')
def battery_charge():
    return svg(20, 28, f'<path d="M13.5 3 L3 15.5 H9 L6.5 25 L17 11.5 H11 Z" fill="{AMBER}" '
               f'stroke="{AMBER}" stroke-width="1.2" stroke-linejoin="round"/>')


@image('icon/mode_usb.png')
def mode_usb():
    d = 'M6 11 H30 M30 11 L26 8 M30 11 L26 14 M12 11 L16 6 H21 M16 11 L19 16 H24'
    return svg(40, 22, stroke_path(d, TEXT, 1.8) + f'<circle cx="6" cy="11" r="2.5" fill="{TEXT}"/>' +
               rect(20, 4, 3, 3, 0.5, fill=TEXT) + f'<circle cx="25" cy="16" r="1.8" fill="{TEXT}"/>')


@image('icon/mode_24g.png')
def mode_24g():
    arcs = stroke_path('M5 9 A8 8 0 0 1 17 9 M7.5 12 A4.5 4.5 0 0 1 14.5 12', ACCENT, 1.8)
    return svg(40, 22, arcs + f'<circle cx="11" cy="15" r="1.8" fill="{ACCENT}"/>' +
               text(29, 15.5, '2.4G', 8.5, TEXT, 700))


# ---- pictures ---------------------------------------------------------------------
def emblem(cx, cy, s, colour):
    """The Tolvarin mark: a split chevron over a blade, s = half width."""
    d = (f'M{cx - s} {cy - s * 0.55} L{cx} {cy + s * 0.75} L{cx + s} {cy - s * 0.55} '
         f'L{cx + s * 0.55} {cy - s * 0.55} L{cx} {cy + s * 0.1} L{cx - s * 0.55} {cy - s * 0.55} Z')
    blade = (f'M{cx - s * 0.3} {cy - s * 0.95} H{cx + s * 0.3} L{cx + s * 0.12} {cy - s * 0.3} '
             f'H{cx - s * 0.12} Z')
    return f'<path d="{d}" fill="{colour}"/><path d="{blade}" fill="{colour}"/>'


@image('logo/logo.png')
def logo():
    return svg(200, 50, emblem(22, 26, 14, ACCENT) +
               text(46, 32, 'TOLVARIN', 17, TEXT_HI, 800, 'start', 3))


@image('logo/bg_logo1.png')
def logo_big():
    defs = glow('lg', 6) + vgrad('lb', ACCENT_HI, ACCENT_LO)
    return svg(180, 120, f'<g filter="url(#lg)" opacity="0.6">{emblem(90, 56, 40, ACCENT)}</g>' +
               emblem(90, 56, 40, 'url(#lb)'))


@image('main_bkg.png')
def main_background():
    w, h = 1200, 720
    defs = ('<radialGradient id="bgg" cx="0.55" cy="0.15" r="0.75">'
            '<stop offset="0" stop-color="#10A8FD" stop-opacity="0.10"/>'
            '<stop offset="1" stop-color="#10A8FD" stop-opacity="0"/></radialGradient>'
            + vgrad('bgv', '#0F1318', INK0) +
            '<pattern id="grid" width="24" height="24" patternUnits="userSpaceOnUse">'
            '<path d="M24 0 H0 V24" fill="none" stroke="#FFFFFF" stroke-opacity="0.018"/></pattern>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#bgv)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#grid)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#bgg)"/>'
            f'<rect width="{w}" height="60" fill="#000000" fill-opacity="0.35"/>'
            f'<rect y="60" width="60" height="{h - 60}" fill="#000000" fill-opacity="0.28"/>'
            f'<line x1="0" y1="60.5" x2="{w}" y2="60.5" stroke="#FFFFFF" stroke-opacity="0.06"/>'
            f'<line x1="60.5" y1="60" x2="60.5" y2="{h}" stroke="#FFFFFF" stroke-opacity="0.05"/>'
            f'<path d="M{w / 2 - 220} 60.5 H{w / 2 + 220}" stroke="{ACCENT}" stroke-opacity="0.7"/>'
            f'<path d="M{w - 220} {h - 1} L{w - 180} {h - 41} H{w - 1}" fill="none" '
            f'stroke="{ACCENT}" stroke-opacity="0.12" stroke-width="2"/>')
    return svg(w, h, body, defs)


# The toolkit gallery's sample keyboard: four rows of keycaps on a plate.
# Key pitch 44 (keys 40 wide per unit, 4 apart) from (10, 10); the gallery
# lays its key areas out by the same rows.
KEYBOARD_SAMPLE_ROWS = [
    [('Esc', 1)] + [(c, 1) for c in '1234567890'] + [('Bksp', 2)],
    [('Tab', 1.5)] + [(c, 1) for c in 'QWERTYUIOP'] + [('\\', 1.5)],
    [('Caps', 1.75)] + [(c, 1) for c in 'ASDFGHJKL'] + [('Enter', 2.25)],
    [('Shift', 2.25)] + [(c, 1) for c in 'ZXCVBNM,'] + [('Shift', 2.75)],
]


@image('keyboard/keyboard_sample.png')
def keyboard_sample():
    pitch, margin = 44, 10
    w, h = margin * 2 + 13 * pitch - 4, margin * 2 + 4 * pitch - 4
    defs = vgrad('kc', '#2A313C', '#1E232B') + vgrad('kp', '#151920', '#0B0E12')
    body = rect(0, 0, w, h, 10, fill='url(#kp)', stroke=LINE2)
    for row, keys in enumerate(KEYBOARD_SAMPLE_ROWS):
        x, y = margin, margin + row * pitch
        for caption, units in keys:
            kw = round(units * pitch) - 4
            body += rect(x, y, kw, 40, 5, fill='url(#kc)', stroke='#3A4250')
            body += rect(x + 3, y + 2, kw - 6, 30, 4, fill='#FFFFFF', extra='fill-opacity="0.03"')
            label = caption.replace('&', '&amp;').replace('<', '&lt;')
            body += text(x + kw / 2, y + 24, label, 11 if len(caption) > 1 else 13, TEXT, 600)
            x += round(units * pitch)
    return svg(w, h, body, defs)
