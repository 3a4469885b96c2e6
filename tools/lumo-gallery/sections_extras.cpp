// Gallery sections: window chrome, the mouse picture, pop-ups, colours,
// the drawing primitives and the typefaces.
#include "lumo/core/render/render.h"
#include "tools/lumo-gallery/sections.h"

// Paints the background first and everything else over it. The other parts are placed from 0, 0
// and from the client's width, so the client rectangle is expected to start at the origin; the
// buttons and status icons on the right follow the width.
void DrawWindowChrome(Canvas& c, const CRect& client) {
  c.Nine(L"main_bkg.png", 1, 0, client, 61);
  c.Frame(L"logo\\logo.png", 1, 0, 70, 5);
  c.Text(L"Lumo Gallery", CRect(0, 10, client.Width(), 48), 22, gallery::kText,
         L"Open Sans Semibold", 1);
  const int w = client.Width();
  c.Frame(L"main_sysbtn_website.png", 4, 0, w - 160, 15);
  c.Frame(L"main_sysbtn_min.png", 4, 0, w - 110, 15);
  c.Frame(L"main_sysbtn_close.png", 4, 1, w - 60, 15);
  c.Frame(L"icon\\mode_24g.png", 1, 0, w - 290, 19);
  c.Frame(L"icon\\icon_battery_bkg.png", 1, 0, w - 240, 16);
  const SIZE fill = c.FrameSize(L"icon\\icon_batteryvalue.png", 1);
  // The battery level is shown by cropping, not by squeezing: source and target are both 80 % of
  // the picture's width, and the zero margins leave no fixed edges. A 40-pixel picture would give
  // its left 32 pixels at their natural size.
  c.NineFrom(L"icon\\icon_batteryvalue.png", CRect(0, 0, fill.cx * 80 / 100, fill.cy),
             CRect(w - 240, 16, w - 240 + fill.cx * 80 / 100, 16 + fill.cy), 0, 0, 0, 0);
  const wchar_t* tabs[] = {L"home", L"mousekey", L"macro", L"mousedpi", L"light", L"config",
                           L"customkey"};
  for (int i = 0; i < 7; ++i) {
    // Spreads all four frames over one strip of tabs: the first tab takes frame 2, the fourth
    // frame 1, the last frame 3 and the rest frame 0.
    const int frame = i == 0 ? 2 : i == 3 ? 1 : i == 6 ? 3 : 0;
    // The joined name is a temporary that lives until the end of this statement, so its c_str() is
    // valid for the call but must not be kept.
    c.Frame((std::wstring(L"icon\\tab_") + tabs[i] + L".png").c_str(), 4, frame, 0, 61 + i * 61);
  }
}

// x is the left edge of the picture, not of the section. The labels start 96 pixels to its left
// and the heading 120, so the caller must leave that room.
void DrawMouse(Canvas& c, int x, int y) {
  c.Heading(L"Mouse picture  \u00b7  mouse\\mouse_r480.png", x - 120, y);
  const int mx = x, my = y + 34;
  c.Frame(L"mouse\\mouse_r480.png", 1, 0, mx, my);
  // Callouts as the button map draws them: a dot on the button, a line, a label.
  const struct {
    // The dot's centre, in pixels from the picture's top-left corner.
    int px, py;
    const wchar_t* text;
    bool selected;
  } callouts[] = {{68, 90, L"Left", true}, {42, 190, L"Forward", false},
                  {42, 230, L"Back", false}, {100, 50, L"Wheel", false}};
  for (const auto& k : callouts) {
    const int ly = my + k.py;
    const int labelRight = mx - 30;
    // For the first callout the line runs from x - 30 to x + 68, level with the dot. It is drawn
    // before the dot, which then covers its end.
    c.Fill(CRect(labelRight, ly, mx + k.px, ly + 1), k.selected ? gallery::kAccent : 0xFF4F5A6B);
    // Right and bottom edges are exclusive, so -2 and +3 make a 5-pixel square centred on the
    // point.
    c.Fill(CRect(mx + k.px - 2, ly - 2, mx + k.px + 3, ly + 3), gallery::kAccent);
    c.Frame(L"img_key_bkg.png", 2, k.selected ? 1 : 0, labelRight - 66, ly - 13);
    c.Text(k.text, CRect(labelRight - 66, ly - 13, labelRight, ly + 13), 12, gallery::kText,
           L"Open Sans Semibold", 1);
  }
}

// Each frame is drawn before the text that lies on it. The dialog's contents are placed from its
// own edges, so they move with it if the rectangle changes.
void DrawPopups(Canvas& c, int x, int y) {
  c.Heading(L"Dialog frame and tooltip", x, y);
  const CRect dialog(x, y + 32, x + 330, y + 182);
  c.Nine(L"bk_prompt.png", 1, 0, dialog, 30);
  c.Text(L"Restore the default settings?", CRect(dialog.left + 20, dialog.top + 18,
                                                 dialog.right - 40, dialog.top + 44), 16,
         gallery::kText);
  c.Text(L"All three profiles return to their factory values.",
         CRect(dialog.left + 20, dialog.top + 48, dialog.right - 20, dialog.top + 70), 12,
         gallery::kDim, L"Open Sans");
  c.Frame(L"sysbtn_close.png", 4, 0, dialog.right - 30, dialog.top + 12);
  // Both buttons are 90 by 32 and measured from the dialog's right edge: this one spans x + 120 to
  // x + 210 and the next starts 10 pixels on, at x + 220. The title below repeats the same
  // rectangle to be centred on the button.
  c.Nine(L"btn_apply.png", 4, 1, CRect(dialog.right - 210, dialog.bottom - 50,
                                       dialog.right - 120, dialog.bottom - 18), 8);
  c.Text(L"OK", CRect(dialog.right - 210, dialog.bottom - 50, dialog.right - 120,
                      dialog.bottom - 18), 14, gallery::kText, L"Open Sans Semibold", 1);
  c.Nine(L"btn_apply.png", 4, 0, CRect(dialog.right - 110, dialog.bottom - 50,
                                       dialog.right - 20, dialog.bottom - 18), 8);
  c.Text(L"Cancel", CRect(dialog.right - 110, dialog.bottom - 50, dialog.right - 20,
                          dialog.bottom - 18), 14, gallery::kText, L"Open Sans Semibold", 1);

  const CRect tip(x + 40, y + 204, x + 280, y + 236);
  // The arrow stands 6 pixels above the tip and goes first, so whatever part of it reaches lower
  // lies beneath the box.
  c.Frame(L"img_tip_arrow_top.png", 1, 0, tip.left + 30, tip.top - 6);
  c.Nine(L"img_tip_bk.png", 1, 0, tip, 6);
  c.Text(L"Download the macro to the mouse", CRect(tip.left + 8, tip.top, tip.right - 8,
                                                   tip.bottom), 12, 0xFE141414, L"Open Sans",
         1);
}

void DrawColours(Canvas& c, int x, int y) {
  c.Heading(L"Colours", x, y);
  c.Frame(L"img_circlepalette.png", 1, 0, x, y + 30);
  Gdiplus::SolidBrush disc{Gdiplus::Color(0xFF10A8FD)};
  c.G().FillEllipse(&disc, x + 45, y + 75, 41, 41);
  const COLORREF presets[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFF00FF,
                              0xFFFFFF};
  for (int i = 0; i < 7; ++i) {
    // Four swatches to a row, 39 pixels apart. The seventh preset, i = 6, lands in column 2 of the
    // second row.
    const int left = x + 150 + (i % 4) * 39, top = y + 34 + (i / 4) * 39;
    const COLORREF ref = presets[i];
    // A COLORREF keeps red in its low byte while ARGB keeps blue there, so the channels are
    // swapped one by one and full alpha is added. The first preset, 0x0000FF, becomes 0xFFFF0000,
    // which is red.
    c.Fill(CRect(left, top, left + 32, top + 32),
           0xFF000000 | (GetRValue(ref) << 16) | (GetGValue(ref) << 8) | GetBValue(ref));
    if (i == 2) {
      Gdiplus::Pen ring(Gdiplus::Color(0xFF3CAF36), 1);
      // A one-pixel GDI+ outline includes its right and bottom edges, so a size of 31 covers
      // exactly the 32-pixel swatch.
      c.G().DrawRectangle(&ring, left, top, 31, 31);
    }
  }
  // Takes the eighth place of the grid, column 3 of the second row, which the seven presets leave
  // free.
  c.Frame(L"btn_colorful.png", 4, 0, x + 150 + 3 * 39, y + 73);
  c.Frame(L"loading.gif", 1, 0, x + 310, y + 30);  // the wait animation's first frame
  for (int frame = 0; frame < 3; ++frame) c.Frame(L"img_level.png", 3, frame, x + 310 + frame * 16, y + 100);
  for (int frame = 0; frame < 4; ++frame) c.Frame(L"btn_download.png", 4, frame, x + 310 + frame * 52, y + 124);
  c.Frame(L"icon\\mode_usb.png", 1, 0, x + 150, y + 124);
  c.Frame(L"icon\\mode_24g.png", 1, 0, x + 196, y + 124);
  // The three battery pictures share one corner and must be drawn in this order: the background,
  // the level, then the charge sign on top.
  c.Frame(L"icon\\icon_battery_bkg.png", 1, 0, x + 244, y + 121);
  c.Frame(L"icon\\icon_batteryvalue.png", 1, 0, x + 244, y + 121);
  c.Frame(L"icon\\icon_charge.png", 1, 0, x + 244, y + 121);
}

void DrawPrimitives(Canvas& c, int x, int y) {
  c.Heading(L"Drawing primitives  \u00b7  MRender", x, y);
  // The calls below draw through the device context while earlier output went through GDI+, which
  // may still hold it back. Flushing first keeps the two in order.
  c.G().Flush(Gdiplus::FlushIntentionSync);
  HDC dc = c.Dc();
  const int top = y + 32;
  MRender::DrawGradient(dc, CRect(x, top, x + 120, top + 40), 0xFF10A8FD, 0xFF083E63, true, 64);
  MRender::DrawGradient(dc, CRect(x + 130, top, x + 250, top + 40), 0xFFFF4D5E, 0xFFFFB020, false, 64);
  // Both ends are the same half-transparent white, so this one shows blending with the background
  // rather than a change of colour.
  MRender::DrawGradient(dc, CRect(x + 260, top, x + 380, top + 40), 0x80FFFFFF, 0x80FFFFFF, true, 64);
  // Opacity ramps of a white block over the background, as CArea fades.
  for (int i = 0; i < 2; ++i) {
    const CRect area(x + i * 130, top + 50, x + 120 + i * 130, top + 90);
    Gdiplus::Bitmap block(area.Width(), area.Height(), PixelFormat32bppRGB);
    {
      // The inner block ends the Graphics before the bitmap is converted, so nothing is still
      // drawing on it when GetHBITMAP copies the pixels.
      Gdiplus::Graphics bg(&block);
      bg.Clear(Gdiplus::Color(0xFF10A8FD));
    }
    HBITMAP bits = nullptr;
    block.GetHBITMAP(Gdiplus::Color(0), &bits);
    // GetHBITMAP makes a new GDI bitmap that the caller has to delete, so it is handed to an owner
    // at once.
    ScopedBitmap owned(bits);
    ScopedDC memory = MRender::CreateCompatibleDC(dc);
    // Declared after the bitmap and the memory context, so it is destroyed before them. The order
    // matters because GDI does not delete a bitmap that is still selected into a context.
    ScopedSelectObject select(memory.Get(), owned.Get());
    HDC src = memory.Get();
    const CRect source(0, 0, area.Width(), area.Height());
    if (i == 0) {
      MRender::DrawVerticalTransition(dc, src, area, source, 0, 100);
    } else {
      MRender::DrawHorizontalTransition(dc, src, area, source, 0, 100);
    }
  }
  for (int a = 0; a < 5; ++a) {
    // Alpha rises in four steps over the same colour: 0, 63, 127, 191 and 255. Multiplying before
    // dividing makes the last one reach exactly 255.
    const unsigned long argb = (static_cast<unsigned long>(a * 255 / 4) << 24) | 0x10A8FD;
    MRender::DrawColor(dc, CRect(x + 260 + a * 24, top + 50, x + 280 + a * 24, top + 90), argb);
  }
  MRender::DrawRoundRectange(c.G(), static_cast<float>(x), top + 100.0f, 120, 40, 3,
                             Gdiplus::Color(0xFF10A8FD), 1.5f, true, Gdiplus::Color(0x3010A8FD));
  MRender::DrawRoundRectange(c.G(), x + 130.0f, top + 100.0f, 120, 40, 1,
                             Gdiplus::Color(0xFF3A4250), 1, true, Gdiplus::Color(0xFF1C212A));
  MRender::DrawRoundRectange(c.G(), x + 260.0f, top + 100.0f, 120, 40, 6,
                             Gdiplus::Color(0xFFFFB020), 2, false, Gdiplus::Color(0));
}

void DrawType(Canvas& c, int x, int y) {
  c.Heading(L"Type  \u00b7  Open Sans", x, y);
  const struct {
    const wchar_t* family;
    float size;
    const wchar_t* sample;
  } faces[] = {{L"Open Sans Light", 24, L"Light 24  DPI 16000"},
               {L"Open Sans", 18, L"Regular 18  Report rate 1000Hz"},
               {L"Open Sans Semibold", 18, L"Semibold 18  Apply  \u00b7  Profile 1"},
               {L"Open Sans Extrabold", 22, L"EXTRABOLD 22  R480"}};
  int top = y + 30;
  for (const auto& f : faces) {
    // Each line is one and a half times its type size, cut to whole pixels: 36, 27, 27 and 33. The
    // samples therefore start at y + 30, 66, 93 and 120.
    const int height = static_cast<int>(f.size * 1.5f);
    c.Text(f.sample, CRect(x, top, x + 400, top + height), f.size, gallery::kText, f.family);
    top += height;
  }
}
