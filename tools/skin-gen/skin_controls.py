"""The general controls' strips: buttons, check boxes, switches, sliders,
scroll bars, combo boxes, edits, progress bars, frames, title and icon
buttons, tabs, rows and swatches. Each frame set follows the state order
normal, hover, pressed, disabled (check boxes add the four checked looks).
"""
import math

from skin_common import *  # noqa: F401,F403 - the palette and helpers are this module's vocabulary
from skin_common import IMAGES, image


@image('btn_apply.png')
def btn_apply():
    w, h = 48, 36
    return strip(w, h, [face(w, h, 4, s, 'fa') for s in STATES], face_defs('fa'))


def check_frames(draw_box):
    looks = [(s, False) for s in STATES] + [(s, True) for s in STATES]
    return [draw_box(state, checked) for state, checked in looks]


@image('btn_checkbox.png')
def btn_checkbox():
    def box(state, checked):
        if checked:
            fill = {'normal': ACCENT, 'hover': ACCENT_HI, 'pressed': ACCENT_LO,
                    'disabled': '#26313C'}[state]
            mark = '#FFFFFF' if state != 'disabled' else TEXT_DIM
            out = rect(2, 2, 16, 16, 3, fill=fill)
            out += stroke_path('M6 10.5 L9 13.5 L14.5 7', mark, 2.2)
        else:
            fill = {'normal': INK3, 'hover': INK4, 'pressed': ACCENT_DEEP, 'disabled': INK2}[state]
            edge = {'normal': '#4A5362', 'hover': ACCENT, 'pressed': ACCENT,
                    'disabled': LINE1}[state]
            out = rect(2, 2, 16, 16, 3, fill=fill, stroke=edge)
        return out
    return strip(20, 20, check_frames(box))


@image('btn_radiobox.png')
def btn_radiobox():
    def dot(state, checked):
        edge = {'normal': '#4A5362', 'hover': ACCENT, 'pressed': ACCENT, 'disabled': LINE1}[state]
        fill = {'normal': INK3, 'hover': INK4, 'pressed': ACCENT_DEEP, 'disabled': INK2}[state]
        if checked and state != 'disabled':
            edge = ACCENT_HI if state == 'hover' else ACCENT
        out = f'<circle cx="10" cy="10" r="7.5" fill="{fill}" stroke="{edge}"/>'
        if checked:
            inner = {'normal': ACCENT, 'hover': ACCENT_HI, 'pressed': ACCENT_LO,
                     'disabled': TEXT_OFF}[state]
            out += f'<circle cx="10" cy="10" r="4" fill="{inner}"/>'
        return out
    return strip(20, 20, check_frames(dot))


def direction(name):
    def tile(state, checked):
        gid = 'fd'
        if checked:
            fill = {'normal': ACCENT, 'hover': ACCENT_HI, 'pressed': ACCENT_LO,
                    'disabled': '#26313C'}[state]
            out = rect(0, 0, 30, 30, 4, fill=fill)
            return out + glyph(name, 5, 5, 20, INK0 if state != 'disabled' else TEXT_DIM)
        return face(30, 30, 4, state, gid) + glyph(name, 5, 5, 20, GLYPH[state])
    return strip(30, 30, check_frames(tile), face_defs('fd'))


IMAGES['btn_direction_left.png'] = lambda: direction('left')
IMAGES['btn_direction_right.png'] = lambda: direction('right')


def switch(on):
    def frame(state):
        track = {True: {'normal': ACCENT, 'hover': ACCENT_HI, 'pressed': ACCENT_HI,
                        'disabled': '#26313C'},
                 False: {'normal': LINE1, 'hover': LINE2, 'pressed': LINE2,
                         'disabled': INK3}}[on][state]
        knob = {'disabled': TEXT_OFF}.get(state, '#FFFFFF' if on else TEXT)
        cx = 29 if on else 11
        return (rect(1, 3, 38, 16, 8, fill=track) +
                f'<circle cx="{cx}" cy="11" r="6" fill="{knob}"/>')
    return strip(40, 22, [frame(s) for s in STATES])


IMAGES['switch_on.png'] = lambda: switch(True)
IMAGES['switch_off.png'] = lambda: switch(False)


@image('img_slider_back.png')
def slider_back():
    # Upper half: the filled track, bar at rows 9-12; lower half: the empty
    # track, bar at rows 26-29. Drawn at y+2 and y+5 they meet the thumb centre.
    defs = vgrad('sf', ACCENT_LO, ACCENT, '1', '0') + glow('sg', 1.6)
    filled = (rect(0, 8, 240, 6, 3, fill=ACCENT, extra='opacity="0.45" filter="url(#sg)"') +
              rect(0, 9, 240, 4, 2, fill='url(#sf)') +
              '<line x1="2" y1="9.5" x2="238" y2="9.5" stroke="#FFFFFF" stroke-opacity="0.25"/>')
    empty = (rect(0, 26, 240, 4, 2, fill='#262C36') +
             '<line x1="2" y1="26.5" x2="238" y2="26.5" stroke="#000000" stroke-opacity="0.5"/>')
    return svg(240, 40, filled + empty, defs)


@image('img_thumb.png')
def thumb():
    def frame(state):
        out = ''
        if state == 'hover':
            out += '<circle cx="8" cy="13.5" r="7.5" fill="#10A8FD" opacity="0.55" filter="url(#tg)"/>'
        fill = {'normal': '#E9EEF3', 'hover': '#FFFFFF', 'pressed': ACCENT,
                'disabled': '#59616D'}[state]
        ring = {'normal': ACCENT, 'hover': ACCENT_HI, 'pressed': '#FFFFFF',
                'disabled': LINE2}[state]
        out += f'<circle cx="8" cy="13.5" r="6.2" fill="{fill}" stroke="{ring}" stroke-width="2"/>'
        if state != 'disabled':
            out += f'<circle cx="8" cy="13.5" r="1.6" fill="{ACCENT if state != "pressed" else "#FFFFFF"}"/>'
        return out
    return strip(16, 27, [frame(s) for s in STATES], glow('tg', 1.2))


@image('img_scroll_v.png')
def scroll_v():
    # Three 4-pixel frames: track, thumb under the mouse, thumb.
    frames = [rect(1, 0, 2, 72, 1, fill='#FFFFFF', extra='fill-opacity="0.05"'),
              rect(0, 0, 4, 72, 2, fill=ACCENT),
              rect(0, 0, 4, 72, 2, fill='#4A5362')]
    return strip(4, 72, frames)


@image('img_scroll_h.png')
def scroll_h():
    # Four 5-pixel rows: track, thumb, thumb under the mouse, thumb dragged.
    rows = [rect(0, 1.5, 22, 2, 1, fill='#FFFFFF', extra='fill-opacity="0.05"'),
            rect(0, 5, 22, 5, 2.5, fill='#4A5362'),
            rect(0, 10, 22, 5, 2.5, fill=ACCENT_LO),
            rect(0, 15, 22, 5, 2.5, fill=ACCENT)]
    return svg(22, 20, ''.join(rows))


@image('img_combobox.png')
def combobox():
    w, h = 64, 30

    def frame(state):
        chevron = 'M-4 -2 L0 2 L4 -2' if state != 'pressed' else 'M-4 2 L0 -2 L4 2'
        colour = {'normal': TEXT_DIM, 'hover': ACCENT, 'pressed': ACCENT_HI,
                  'disabled': TEXT_OFF}[state]
        return (face(w, h, 4, state, 'fc') +
                f'<line x1="{w - 31.5}" y1="7" x2="{w - 31.5}" y2="{h - 7}" stroke="{LINE1}"/>' +
                f'<g transform="translate({w - 16},{h / 2})">{stroke_path(chevron, colour, 2)}</g>')
    return strip(w, h, [frame(s) for s in STATES], face_defs('fc'))


@image('img_edit.png')
def edit():
    w, h = 40, 30

    def frame(state):  # normal, hover, editing, disabled
        fill = INK2 if state != 'disabled' else '#111418'
        edge = {'normal': '#343B47', 'hover': LINE3, 'pressed': ACCENT, 'disabled': '#22272F'}[state]
        out = rect(0, 0, w, h, 3, fill=fill, stroke=edge)
        out += f'<line x1="3" y1="1.5" x2="{w - 3}" y2="1.5" stroke="#000000" stroke-opacity="0.35"/>'
        if state == 'pressed':
            out += rect(1, 1, w - 2, h - 2, 2, stroke=ACCENT, extra='stroke-opacity="0.3"')
        return out
    return strip(w, h, [frame(s) for s in STATES])


@image('img_level.png')
def level():
    # One segment of MLevelCtrl, nine-sliced with 2-pixel corners: unlit,
    # lit, lit while disabled.
    defs = vgrad('lv', ACCENT_HI, ACCENT_LO)
    return strip(12, 20, [rect(0, 0, 12, 20, 2, fill=INK3, stroke=LINE1),
                          rect(0, 0, 12, 20, 2, fill='url(#lv)', stroke=ACCENT),
                          rect(0, 0, 12, 20, 2, fill='#3A4250', stroke=LINE2)], defs)


@image('btn_download.png')
def btn_download():
    # The push button's faces, but the hover face is the accent: it is also
    # the part done while a download runs.
    w, h = 48, 36
    defs = face_defs('fd') + vgrad('fdbar', ACCENT, ACCENT_LO)
    frames = [face(w, h, 4, s, 'fd') for s in STATES]
    frames[1] = (rect(0, 0, w, h, 4, fill='url(#fdbar)', stroke=ACCENT_HI) +
                 f'<line x1="5" y1="1.5" x2="{w - 5}" y2="1.5" stroke="#FFFFFF" stroke-opacity="0.25"/>')
    return strip(w, h, frames, defs)


@image('img_progress.png')
def progress():
    defs = vgrad('pf', ACCENT_HI, ACCENT_LO)
    return strip(40, 14, [rect(0, 3, 40, 8, 2, fill=INK3, stroke=LINE1),
                          rect(0, 3, 40, 8, 2, fill='url(#pf)')], defs)


@image('img_progress_back.png')
def progress_back():
    return svg(60, 10, rect(0, 0, 60, 10, 5, fill=INK3, stroke=LINE1))


@image('img_progress_fore.png')
def progress_fore():
    defs = vgrad('pg', ACCENT_HI, ACCENT_LO, '1', '0')
    return svg(60, 10, rect(0, 0, 60, 10, 5, fill='url(#pg)') +
               '<line x1="5" y1="1.5" x2="55" y2="1.5" stroke="#FFFFFF" stroke-opacity="0.3"/>',
               defs)


@image('bk_prompt.png')
def dialog_frame():
    # Nine-sliced with 30-pixel corners: the accent bar in the top edge's
    # middle stretches into a light bar across the dialog.
    defs = vgrad('df', '#171B22', INK1)
    body = (rect(0, 0, 100, 100, 8, fill='url(#df)', stroke='#2E3541') +
            rect(30, 0, 40, 2, 0, fill=ACCENT) +
            '<line x1="8" y1="1.5" x2="92" y2="1.5" stroke="#FFFFFF" stroke-opacity="0.05"/>')
    return svg(100, 100, body, defs)


@image('img_panel.png')
def panel():
    return svg(48, 48, rect(0, 0, 48, 48, 6, fill=INK2, stroke='#232933',
                            extra='fill-opacity="0.92"'))


@image('img_tip_bk.png')
def tip():
    return svg(32, 32, rect(0, 0, 32, 32, 5, fill=TIP, stroke='#B9C3CE'))


IMAGES['img_tip_arrow_left.png'] = lambda: svg(7, 12, f'<path d="M7 0 L0 6 L7 12 Z" fill="{TIP}"/>')
IMAGES['img_tip_arrow_right.png'] = lambda: svg(7, 12, f'<path d="M0 0 L7 6 L0 12 Z" fill="{TIP}"/>')
IMAGES['img_tip_arrow_top.png'] = lambda: svg(12, 7, f'<path d="M0 7 L6 0 L12 7 Z" fill="{TIP}"/>')


def title_button(name, size, danger):
    def frame(state):
        out = ''
        if state == 'hover':
            out += rect(0, 0, size, size, 4, fill=RED if danger else '#FFFFFF',
                        extra='' if danger else 'fill-opacity="0.08"')
        elif state == 'pressed':
            out += rect(0, 0, size, size, 4, fill=RED_LO if danger else ACCENT_DEEP)
        colour = {'normal': TEXT_DIM, 'hover': '#FFFFFF', 'pressed': '#FFFFFF',
                  'disabled': TEXT_OFF}[state]
        inner = size * 0.6
        return out + glyph(name, (size - inner) / 2, (size - inner) / 2, inner, colour, 1.8)
    return strip(size, size, [frame(s) for s in STATES])


IMAGES['main_sysbtn_close.png'] = lambda: title_button('close', 30, True)
IMAGES['main_sysbtn_min.png'] = lambda: title_button('min', 30, False)
IMAGES['main_sysbtn_website.png'] = lambda: title_button('website', 30, False)
IMAGES['sysbtn_close.png'] = lambda: title_button('close', 20, True)


def icon_button(name):
    colours = {'normal': TEXT_DIM, 'hover': ACCENT, 'pressed': ACCENT_LO, 'disabled': TEXT_OFF}
    return strip(20, 20, [glyph(name, 1, 1, 18, colours[s], 1.8) for s in STATES])


for _name in ('import', 'export', 'add', 'del', 'edit'):
    IMAGES[f'imgbtn_{_name}.png'] = (lambda n: lambda: icon_button(n))(_name)
for _name, _glyph in (('del', 'close'), ('up', 'up'), ('down', 'down'), ('time', 'time')):
    IMAGES[f'btn_record_{_name}.png'] = (lambda g: lambda: icon_button(g))(_glyph)


def tab(name):
    def frame(state):  # normal, hover, selected, disabled
        out = ''
        if state == 'hover':
            out += rect(0, 0, 60, 60, 0, fill='#FFFFFF', extra='fill-opacity="0.05"')
        elif state == 'pressed':
            out += rect(0, 0, 60, 60, 0, fill='url(#tsel)')
            out += rect(0, 12, 3, 36, 1.5, fill=ACCENT)
        colour = {'normal': '#7D8794', 'hover': TEXT_HI, 'pressed': ACCENT,
                  'disabled': '#3A414D'}[state]
        if state == 'pressed':
            out += f'<g filter="url(#tglow)" opacity="0.7">{glyph(name, 16, 16, 28, ACCENT, 2)}</g>'
        return out + glyph(name, 16, 16, 28, colour, 2)
    defs = vgrad('tsel', '#10A8FD', '#10A8FD', '1', '0').replace(
        '<stop offset="0" stop-color="#10A8FD"/>',
        '<stop offset="0" stop-color="#10A8FD" stop-opacity="0.22"/>').replace(
        '<stop offset="1" stop-color="#10A8FD"/>',
        '<stop offset="1" stop-color="#10A8FD" stop-opacity="0"/>') + glow('tglow', 2)
    return strip(60, 60, [frame(s) for s in STATES], defs)


for _name in ('home', 'mousekey', 'customkey', 'macro', 'mousedpi', 'light', 'config'):
    IMAGES[f'icon/tab_{_name}.png'] = (lambda n: lambda: tab(n))(_name)
for _file, _glyph in (('icon_mousekey', 'mousekey'), ('icon_keyboard', 'keyboard'),
                      ('icon_lightmode', 'light'), ('icon_config', 'config'),
                      ('icon_pointer', 'pointer'), ('icon_macro', 'macro')):
    IMAGES[f'icon/{_file}.png'] = (lambda g: lambda: svg(
        40, 40, glyph(g, 4, 4, 32, ACCENT, 2.2)))(_glyph)


@image('icon/icon_circle.png')
def circle():
    return strip(12, 12, [f'<circle cx="6" cy="6" r="4" fill="none" stroke="#5A6470" stroke-width="1.5"/>',
                          f'<circle cx="6" cy="6" r="4.5" fill="{ACCENT}"/>'
                          f'<circle cx="6" cy="6" r="1.8" fill="#FFFFFF" fill-opacity="0.8"/>'])


@image('img_device_state.png')
def device_state():
    w, h = 350, 38

    def frame(state):  # linked, hover, active, not linked
        edge = {'normal': LINE1, 'hover': LINE3, 'pressed': ACCENT, 'disabled': '#1E232A'}[state]
        fill = {'normal': INK2, 'hover': INK3, 'pressed': '#0B2234', 'disabled': '#101317'}[state]
        out = rect(0, 0, w, h, 4, fill=fill, stroke=edge)
        dot = {'normal': GREEN, 'hover': GREEN, 'pressed': ACCENT, 'disabled': TEXT_OFF}[state]
        return out + f'<circle cx="16" cy="19" r="4" fill="{dot}"/>'
    return strip(w, h, [frame(s) for s in STATES])


@image('img_key_bkg.png')
def key_label():
    return strip(66, 26, [rect(0, 0, 66, 26, 4, fill=INK3, stroke=LINE2),
                          rect(0, 0, 66, 26, 4, fill=ACCENT_DEEP, stroke=ACCENT)])


@image('img_circlepalette.png')
def circle_palette():
    # The control picks on the ring between radii 32 and 65.
    size, outer, inner = 131, 65, 33
    c = size / 2
    wedges = []
    for i in range(180):
        a0, a1 = math.radians(i * 2 - 90), math.radians(i * 2 + 2.6 - 90)
        pts = [(c + outer * math.cos(a0), c + outer * math.sin(a0)),
               (c + outer * math.cos(a1), c + outer * math.sin(a1)),
               (c + inner * math.cos(a1), c + inner * math.sin(a1)),
               (c + inner * math.cos(a0), c + inner * math.sin(a0))]
        d = 'M' + ' L'.join(f'{x:.2f} {y:.2f}' for x, y in pts) + 'Z'
        wedges.append(f'<path d="{d}" fill="hsl({i * 2},100%,50%)"/>')
    mask = (f'<mask id="ring"><circle cx="{c}" cy="{c}" r="{outer}" fill="#FFFFFF"/>'
            f'<circle cx="{c}" cy="{c}" r="{inner}" fill="#000000"/></mask>')
    body = (f'<g mask="url(#ring)">{"".join(wedges)}</g>'
            f'<circle cx="{c}" cy="{c}" r="{outer - 0.5}" fill="none" stroke="{INK0}" stroke-opacity="0.6"/>'
            f'<circle cx="{c}" cy="{c}" r="{inner + 0.5}" fill="none" stroke="{INK0}" stroke-opacity="0.6"/>')
    return svg(size, size, body, mask)


@image('btn_colorful.png')
def colorful():
    stops = ''.join(f'<stop offset="{i / 6:.3f}" stop-color="hsl({i * 60},100%,55%)"/>'
                    for i in range(7))
    defs = (f'<linearGradient id="rb" x1="0" y1="0" x2="1" y2="1">{stops}</linearGradient>'
            '<filter id="gray"><feColorMatrix type="saturate" values="0.15"/></filter>')
    frames = [rect(0, 0, 32, 32, 0, fill='url(#rb)', extra='filter="url(#gray)"' if s == 'disabled' else '')
              for s in STATES]
    return strip(32, 32, frames, defs)


@image('img_keyfunc_cell.png')
def keyfunc_cell():
    # The picker's cells, nine-sliced with 5-pixel corners: normal, hover,
    # selected, checked, checked and hovered.
    w, h = 40, 28
    looks = [
        rect(0, 0, w, h, 4, fill=INK3, stroke=LINE1),
        rect(0, 0, w, h, 4, fill='#26303C', stroke=ACCENT),
        rect(0, 0, w, h, 4, fill=ACCENT_DEEP, stroke=ACCENT_HI),
        rect(0, 0, w, h, 4, fill=ACCENT, stroke=ACCENT),
        rect(0, 0, w, h, 4, fill=ACCENT_HI, stroke='#FFFFFF', extra='stroke-opacity="0.6"'),
    ]
    return strip(w, h, looks)
