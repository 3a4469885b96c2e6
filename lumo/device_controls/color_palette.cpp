/*
 * Keeps one colour in step across a palette, preset swatches, three channel spins and a hex field.
 * A child's message reaches OnMessage, which works out the colour and hands it to Choose; that
 * updates the other children through Show and notifies the owner. SetSelectColor goes to Show
 * directly, so a colour set by the owner is not reported back. The children are made in
 * InitControl, and palette_ being null is how the other methods tell that it has not run yet; a
 * colour set before then is stored and shown once they exist.
 */
#include "lumo/device_controls/color_palette.h"

#include <cwchar>
#include <cwctype>

#include "lumo/controls/color_button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/spin_button.h"
#include "lumo/controls/text.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/palette.h"

LUMO_REGISTER_CONTROL(CColorPalette, MakePlainVisibleControl);

namespace {
constexpr int kFieldHeight = 150;
constexpr int kGap = 10;
constexpr int kPresetHeight = 22;
constexpr int kCaptionHeight = 16;
constexpr int kRowHeight = 28;
constexpr int kSwatchWidth = 56;
constexpr int kChannelWidth = 66;
constexpr const wchar_t* kChannelNames[] = {L"R", L"G", L"B"};

int Channel(unsigned long colour, int i) {
  // A colour reference holds red in its lowest byte, the reverse of the hex text's order.
  return i == 0 ? GetRValue(colour) : i == 1 ? GetGValue(colour) : GetBValue(colour);
}
}  // namespace

CColorPalette::CColorPalette(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, visible) {
  scroll_enabled_ = 0;
}

std::wstring CColorPalette::HexText(unsigned long colour) {
  // Room for the #, six digits and the terminator.
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

// Takes six hex digits with or without a leading #, and leaves *colour alone on failure, so
// half-typed text is simply refused. "#1E90FF" reads as 0x1E90FF and is stored with the bytes
// swapped, as 0xFF901E.
bool CColorPalette::ParseHex(const std::wstring& text, unsigned long* colour) {
  const std::wstring digits = !text.empty() && text[0] == L'#' ? text.substr(1) : text;
  if (digits.size() != 6) return false;
  // wcstoul alone would accept a sign or a 0x prefix and stop quietly at a bad character, so each
  // one is checked first.
  for (wchar_t c : digits) {
    if (!std::iswxdigit(c)) return false;
  }
  const unsigned long rgb = std::wcstoul(digits.c_str(), nullptr, 16);
  *colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

void CColorPalette::InitControl(PaintManager* manager) {
  MPanel::InitControl(manager);
  // A second call keeps the existing children.
  if (palette_) return;
  palette_ = Make<MPalette>(*this, kPaletteId);
  presets_.Create(*this);
  swatch_ = Make<CColorButton>(*this, kSwatchId);
  swatch_->SetVisibleBorder(true);
  // The large swatch only shows the colour.
  swatch_->SetRresponse(0);
  const unsigned ids[] = {kRedId, kGreenId, kBlueId};
  for (int i = 0; i < 3; ++i) {
    captions_[i] = Make<MText>(*this, 0, CRect(), kChannelNames[i]);
    captions_[i]->SetAlignment(1);
    captions_[i]->SetFontWidth(12);
    channels_[i] = Make<MSpinButton>(*this, ids[i]);
    channels_[i]->SetRange(0, 255);
    channels_[i]->SetFontWidth(14);
  }
  hex_ = Make<MEdit>(*this, kHexId);
  // Seven characters fit the # and six digits.
  hex_->SetLimitText(7);
  hex_->SetFontWidth(14);
  Layout();
  // Brings the new children to the colour stored so far, without notifying.
  Show(colour_, Source::kOutside);
}

void CColorPalette::SetControlRect(CRect rect) {
  MPanel::SetControlRect(rect);
  Layout();
}

void CColorPalette::Layout() {
  // The rectangle may be set before the children exist; InitControl lays them out later.
  if (!palette_) return;
  const CRect& r = rect_;
  palette_->SetPalletHeight(kFieldHeight);
  palette_->SetRect(CRect(r.left, r.top, r.right, r.top + kFieldHeight));
  // Measured from the panel's top, the field takes 0 to 150, the presets 160 to 182, the captions
  // 192 to 208 and the spins 208 to 236. The large swatch spans the last two rows.
  const int presets_top = r.top + kFieldHeight + kGap;
  presets_.Place(CRect(r.left, presets_top, r.right, presets_top + kPresetHeight));
  const int caption_top = presets_top + kPresetHeight + kGap;
  const int row_top = caption_top + kCaptionHeight;
  swatch_->SetRect(CRect(r.left, caption_top, r.left + kSwatchWidth, row_top + kRowHeight));
  // From the panel's left edge the spins start at 66, 138 and 210 and the hex field at 282. That
  // field takes the rest of the width, so the panel has to be wider than 282.
  int left = r.left + kSwatchWidth + kGap;
  for (int i = 0; i < 3; ++i) {
    captions_[i]->SetRect(CRect(left, caption_top, left + kChannelWidth - 20, row_top));
    channels_[i]->SetRect(CRect(left, row_top, left + kChannelWidth, row_top + kRowHeight));
    left += kChannelWidth + 6;
  }
  hex_->SetRect(CRect(left, row_top, r.right, row_top + kRowHeight));
}

// Dropping the top byte lets the colour compare equal to the presets and to colours built with
// RGB.
void CColorPalette::SetSelectColor(unsigned long colour) { Show(colour & 0xFFFFFF, Source::kOutside); }

void CColorPalette::Show(unsigned long colour, Source source) {
  colour_ = colour;
  if (!palette_) return;
  // The child the colour came from is not written back, so typing ff0000 in the hex field is not
  // replaced by #FF0000 under the user's hands.
  if (source != Source::kPalette) palette_->SetSelectColor(colour);
  swatch_->SetColor(colour);
  if (source != Source::kSpins) {
    for (int i = 0; i < 3; ++i) channels_[i]->SetCurValue(Channel(colour, i));
  }
  if (source != Source::kHex) hex_->SetTitle(HexText(colour).c_str());
  // Stays -1 when no preset has exactly this colour.
  int preset = -1;
  for (int i = 0; i < SwatchRow::kCount; ++i) {
    if (SwatchRow::kColours[i] == colour) preset = i;
  }
  presets_.Check(preset);
}

void CColorPalette::Choose(unsigned long colour, Source source) {
  Show(colour, source);
  SendMessageW(NotifyColorChanged, 0, static_cast<long>(colour_));
}

int CColorPalette::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (!palette_) return 1;
  const int preset = presets_.IndexOf(id);
  if (preset >= 0 && code == NotifyClicked) {
    // A preset counts as an outside source because the palette, spins and hex field all have to
    // take its colour.
    Choose(SwatchRow::kColours[preset], Source::kOutside);
  } else if (id == kPaletteId && code == NotifyColorChanged) {
    Choose(palette_->GetSelectColor(), Source::kPalette);
  } else if ((id == kRedId || id == kGreenId || id == kBlueId) && code == NotifySpinChanged) {
    const unsigned long colour =
        RGB(channels_[0]->GetCurValue(), channels_[1]->GetCurValue(), channels_[2]->GetCurValue());
    // A spin message that repeats the current colour is dropped, so the owner is told of real
    // changes only.
    if (colour != colour_) Choose(colour, Source::kSpins);
  } else if (id == kHexId && code == NotifyEditChanged) {
    unsigned long colour = 0;
    // Text that is incomplete or spells the current colour changes nothing, so the other children
    // keep the last valid colour while the user types.
    if (ParseHex(hex_->GetTitleEx(), &colour) && colour != colour_) Choose(colour, Source::kHex);
  }
  return 1;
}

void CColorPalette::UpdateControlEx(int redraw) {
  for (MControl* child : children_.items) child->UpdateControl(redraw, 0);
  UpdateControl(redraw, 0);
}

void CColorPalette::SetTextColor(Gdiplus::Color colour) {
  MPanel::SetTextColor(colour);
  if (!palette_) return;
  for (int i = 0; i < 3; ++i) {
    channels_[i]->SetTextColor(colour);
    captions_[i]->SetTextColor(colour);
  }
  hex_->SetTextColor(colour);
}

int CColorPalette::SetImage(const wchar_t* file, int count) {
  if (!palette_) return 0;
  int loaded = 1;
  // The result is gathered with & rather than by stopping early, so a failure in one field does
  // not keep the others from getting the image; 1 means all of them took it.
  for (MSpinButton* channel : channels_) loaded &= channel->SetImage(file, count) ? 1 : 0;
  loaded &= hex_->SetImage(file, count) ? 1 : 0;
  return loaded;
}
