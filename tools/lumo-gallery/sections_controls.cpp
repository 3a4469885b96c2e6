// Gallery sections for the general controls' skin strips.
#include <string>

#include "lumo/core/render/render.h"
#include "tools/lumo-gallery/sections.h"

namespace {

// Indexed by the same number that picks the frame in a four-frame strip, so the order must match
// the strips.
const wchar_t* const kStateNames[] = {L"normal", L"hover", L"pressed", L"disabled"};

// Only state 3, disabled, is greyed; the other states share the normal text colour.
Gdiplus::ARGB StateText(int state) { return state == 3 ? 0xFF808080 : gallery::kText; }

// A push button as MButton renders it: nine-slice corner 8, centred title,
// pressed title one pixel lower right.
void Button(Canvas& c, const wchar_t* title, int state, CRect r) {
  c.Nine(L"btn_apply.png", 4, state, r, 8);
  // The skin is already drawn and r is the function's own copy, so this moves the title alone and
  // leaves the caller's rectangle as it was.
  if (state == 2) r.OffsetRect(1, 1);
  c.Text(title, r, 14, StateText(state), L"Open Sans Semibold", 1, 4);
}

// A slider row as MSlider draws it, from its track and thumb strips.
void Slider(Canvas& c, int x, int y, int width, int value, int maximum, int state) {
  // Both halves of the track picture are used separately, so it is measured as a single frame.
  // With an odd height the last pixel row is left out, because the lower half ends at 2 * half.
  const SIZE track = c.FrameSize(L"img_slider_back.png", 1);
  const SIZE thumb = c.FrameSize(L"img_thumb.png", 4);
  const int half = track.cy / 2, usable = width - thumb.cx;
  // The thumb travels the width less its own, so at value == maximum it ends flush with the row.
  // Multiplying before dividing keeps the fraction: with 210 usable pixels, 10 of 19 gives 110,
  // where dividing first would give 0. The maximum must not be zero.
  const int offset = usable * value / maximum;
  // Lower half: the empty track; upper half: the filled part.
  c.NineFrom(L"img_slider_back.png", CRect(0, half, track.cx, 2 * half),
             CRect(x + 3, y + 5, x + width - 3, y + 5 + half), 3, 0, 3, 0);
  // The filled part reaches 10 pixels past the offset. At value 0 it is thus still 10 pixels wide,
  // enough for its two 3-pixel end caps.
  c.NineFrom(L"img_slider_back.png", CRect(0, 0, track.cx, half),
             CRect(x + 3, y + 2, x + 3 + offset + 10, y + 2 + half), 3, 0, 3, 0);
  // Drawn last so that the thumb lies over both parts of the track. The state changes only the
  // thumb's frame.
  c.Frame(L"img_thumb.png", 4, state, x + offset, y - 1);
}

}  // namespace

// The loop counter s serves as strip frame, text state and caption index at once, so each button
// is labelled with the look it shows.
void DrawButtons(Canvas& c, int x, int y) {
  c.Heading(L"Push buttons  \u00b7  btn_apply.png, corner 8", x, y);
  for (int s = 0; s < 4; ++s) {
    const int left = x + s * 98;
    Button(c, L"Apply", s, CRect(left, y + 32, left + 90, y + 66));
    c.Caption(kStateNames[s], left, y + 70, 90);
  }
  // The same strip at nearly twice the width: the corners keep their 8 pixels and only the middle
  // stretches.
  Button(c, L"Start recording", 1, CRect(x, y + 94, x + 186, y + 124));
  Button(c, L"Restore defaults", 0, CRect(x + 196, y + 94, x + 382, y + 124));

  c.Heading(L"Title and icon buttons", x, y + 140);
  const wchar_t* title[] = {L"main_sysbtn_website.png", L"main_sysbtn_min.png",
                            L"main_sysbtn_close.png"};
  for (int b = 0; b < 3; ++b) {
    // Four states at 32 pixels take 128 of each icon's 132, which leaves a small gap before the
    // next icon.
    for (int s = 0; s < 4; ++s) c.Frame(title[b], 4, s, x + b * 132 + s * 32, y + 170);
  }
  const wchar_t* icons[] = {L"imgbtn_add.png", L"imgbtn_edit.png", L"imgbtn_del.png",
                            L"imgbtn_import.png", L"imgbtn_export.png", L"btn_record_up.png",
                            L"btn_record_down.png", L"btn_record_del.png",
                            L"btn_record_time.png", L"sysbtn_close.png"};
  for (int i = 0; i < 10; ++i) {
    for (int s = 0; s < 4; ++s) {
      // Four icons to a row, each with its four states side by side. Icon 5 falls in column 1 of
      // row 1, so its first state is at x + 98, y + 236.
      c.Frame(icons[i], 4, s, x + (i % 4) * 98 + s * 23, y + 210 + (i / 4) * 26);
    }
  }
}

void DrawChecks(Canvas& c, int x, int y) {
  c.Heading(L"Check boxes, radio buttons, switches", x, y);
  // Eight check boxes at 26 pixels take 208, just short of the radio buttons' start at x + 214.
  for (int f = 0; f < 8; ++f) {
    c.Frame(L"btn_checkbox.png", 8, f, x + f * 26, y + 32);
    c.Frame(L"btn_radiobox.png", 8, f, x + 214 + f * 22, y + 32);
  }
  const struct {
    const wchar_t* strip;
    int frame;
    const wchar_t* text;
  } rows[] = {{L"btn_checkbox.png", 4, L"Enhanced pointer precision"},
              {L"btn_checkbox.png", 1, L"Start with Windows"},
              {L"btn_radiobox.png", 4, L"1000Hz"},
              {L"btn_radiobox.png", 0, L"500Hz"}};
  for (int i = 0; i < 4; ++i) {
    // Fills downwards first: i / 2 is the column and i % 2 the row, so entry 1 is below entry 0
    // and entry 2 starts the right column.
    const int left = x + (i / 2) * 214, top = y + 62 + (i % 2) * 30;
    c.Frame(rows[i].strip, 8, rows[i].frame, left, top);
    c.Text(rows[i].text, CRect(left + 26, top - 4, left + 212, top + 24), 13,
           rows[i].frame == 1 ? gallery::kText : 0xFFC9CED6);
  }
  for (int s = 0; s < 4; ++s) {
    c.Frame(L"switch_on.png", 4, s, x + s * 46, y + 128);
    c.Frame(L"switch_off.png", 4, s, x + 214 + s * 46, y + 128);
  }
  for (int f : {0, 1, 4, 5}) {
    // Closes the gap left by the skipped frames 2 and 3: frames 4 and 5 move to slots 2 and 3.
    const int slot = f < 4 ? f : f - 2;
    c.Frame(L"btn_direction_left.png", 8, f, x + slot * 36, y + 160);
    c.Frame(L"btn_direction_right.png", 8, f, x + 214 + slot * 36, y + 160);
  }
}

void DrawValueControls(Canvas& c, int x, int y) {
  c.Heading(L"Sliders  \u00b7  img_slider_back.png, img_thumb.png", x, y);
  // The values cover both ends of the travel, 3 of 3 and 0 of 2, with two points between, and each
  // row takes a different thumb state.
  const struct {
    const wchar_t* label;
    int value, maximum, state;
  } sliders[] = {{L"Pointer speed", 10, 19, 0}, {L"Brightness", 3, 3, 1},
                 {L"DPI", 24, 99, 2}, {L"Speed", 0, 2, 3}};
  for (int i = 0; i < 4; ++i) {
    const int top = y + 34 + i * 38;
    c.Text(sliders[i].label, CRect(x, top, x + 100, top + 26), 13, 0xFFC9CED6);
    Slider(c, x + 104, top, 230, sliders[i].value, sliders[i].maximum, sliders[i].state);
    c.Text(std::to_wstring(sliders[i].value), CRect(x + 340, top, x + 380, top + 26), 13,
           gallery::kText, L"Open Sans Semibold", 2);
  }

  c.Heading(L"Progress and scroll bars", x, y + 192);
  const int py = y + 226;
  c.Nine(L"img_progress.png", 2, 0, CRect(x, py, x + 260, py + 14), 2);
  // The filled frame goes over the full-width empty one. 260 * 65 / 100 is 169 pixels, in step
  // with the label beside it.
  c.Nine(L"img_progress.png", 2, 1, CRect(x, py, x + 260 * 65 / 100, py + 14), 2);
  c.Text(L"65%", CRect(x + 266, py - 5, x + 310, py + 19), 13, gallery::kDim);
  c.Nine(L"img_progress_back.png", 1, 0, CRect(x, py + 24, x + 260, py + 34), 5);
  c.Nine(L"img_progress_fore.png", 1, 0, CRect(x, py + 24, x + 170, py + 34), 5);
  // Vertical bar: track, then the thumb as a three-slice of 6-pixel caps.
  for (int i = 0; i < 2; ++i) {
    // Two bars 20 pixels apart: the first has its thumb in frame 1, the second in frame 2 and 10
    // pixels lower.
    const int bx = x + 330 + i * 20;
    c.Nine(L"img_scroll_v.png", 3, 0, CRect(bx, py - 8, bx + 4, py + 60), 6, 6, 0, 6);
    c.Nine(L"img_scroll_v.png", 3, 1 + i, CRect(bx, py + 4 + i * 10, bx + 4, py + 34 + i * 10), 0, 6, 0, 6);
  }
  // Horizontal bar: a hairline track and the thumb rows (normal, hover,
  // dragged) as three-slices of 6-pixel caps.
  const SIZE strip = c.FrameSize(L"img_scroll_h.png", 1);
  // The strip is measured whole and cut into four rows here, since its states are taken as rows
  // through NineFrom.
  const int rowHeight = strip.cy / 4;
  // Starts at 1 because the filled line stands for the track and row 0 is not drawn. Each thumb
  // also moves 50 pixels right, so row 3 spans x + 150 to x + 240 on the 300-pixel line.
  for (int row = 1; row < 4; ++row) {
    const int hy = py + 40 + row * 10;
    c.Fill(CRect(x, hy + 2, x + 300, hy + 3), 0xC8141414);
    c.NineFrom(L"img_scroll_h.png", CRect(0, row * rowHeight, strip.cx, (row + 1) * rowHeight),
               CRect(x + 50 * row, hy, x + 50 * row + 90, hy + rowHeight), 6, 0, 6, 0);
  }
}

void DrawFields(Canvas& c, int x, int y) {
  c.Heading(L"Combo boxes and edits", x, y);
  const wchar_t* combos[] = {L"Rainbow wave", L"Mouse function", L"English", L"Wake by click"};
  for (int s = 0; s < 4; ++s) {
    const int left = x + (s % 2) * 190, top = y + 32 + (s / 2) * 38;
    const CRect box(left, top, left + 180, top + 30);
    // The right-hand slice is 32 pixels wide and is not stretched across; the text box stops 34
    // pixels from that edge to stay clear of it.
    c.Nine(L"img_combobox.png", 4, s, box, 6, 6, 32, 6);
    c.Text(combos[s], CRect(box.left + 10, box.top, box.right - 34, box.bottom), 13,
           StateText(s));
  }
  const wchar_t* edits[] = {L"1200", L"255", L"10|", L"64"};
  for (int s = 0; s < 4; ++s) {
    const CRect box(x + s * 95, y + 112, x + s * 95 + 85, y + 142);
    c.Nine(L"img_edit.png", 4, s, box, 4);
    c.Text(edits[s], CRect(box.left + 8, box.top, box.right - 6, box.bottom), 13,
           StateText(s));
  }

  c.Heading(L"Device rows, list icons, button labels", x, y + 160);
  const wchar_t* rows[] = {L"Tolvarin R480  \u00b7  receiver", L"Tolvarin R480  \u00b7  cable"};
  for (int i = 0; i < 2; ++i) {
    const CRect row(x, y + 192 + i * 43, x + 380, y + 230 + i * 43);
    // The first row pairs frame 2 with accent text, the second frame 1 with normal text.
    c.Nine(L"img_device_state.png", 4, i == 0 ? 2 : 1, row, 6);
    c.Text(rows[i], CRect(row.left + 30, row.top, row.right, row.bottom), 15,
           i == 0 ? gallery::kAccent : gallery::kText);
  }
  const wchar_t* labels[] = {L"Left", L"Right", L"DPI+"};
  for (int i = 0; i < 3; ++i) {
    const int left = x + i * 76, top = y + 284;
    // The text rectangle below is 66 by 26 from the same corner, so the label is centred on that
    // area of the picture.
    c.Frame(L"img_key_bkg.png", 2, i == 1 ? 1 : 0, left, top);
    c.Text(labels[i], CRect(left, top, left + 66, top + 26), 12, gallery::kText,
           L"Open Sans Semibold", 1);
  }
  for (int f = 0; f < 2; ++f) c.Frame(L"icon\\icon_circle.png", 2, f, x + 236 + f * 20, y + 291);
}
