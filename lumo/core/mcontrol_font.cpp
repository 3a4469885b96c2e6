/*
 * Holds the title, font choice, text colour, alignment and image strip that derived controls draw
 * with. The title, alignment and image setters request a repaint through UpdateControl when the
 * control is visible; the font and colour setters only store. The GDI font and the text brush are
 * kept as cached objects, built on first request and reused by later calls.
 */
#include "lumo/core/mcontrol_font.h"

#include <cwchar>

#include "lumo/core/manager.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"

MControlFont::MControlFont(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                           int enabled, int response)
    : MControl(parent, id, rect, visible, enabled, response),
      title_(title ? title : L""),
      font_name_(Manager::GetFontName()),
      font_size_(Manager::GetFontWidth()) {}

MControlFont::~MControlFont() = default;

void MControlFont::SetTitle(const wchar_t* title) {
  ClearGDIFont();
  // Goes through the virtual setter, so a derived control that keeps its text elsewhere still
  // receives it.
  SetControlTitle(title);
  if (visible_) UpdateControl(1, 0);
}

void MControlFont::SetAlignment(unsigned h) { SetAlignment(h, v_align_); }
void MControlFont::SetVAlignment(unsigned v) { SetAlignment(h_align_, v); }

void MControlFont::SetAlignment(unsigned h, unsigned v) {
  // Both one-axis setters end up here, so an unchanged pair costs no repaint.
  if (h == h_align_ && v == v_align_) return;
  h_align_ = h;
  v_align_ = v;
  if (visible_) UpdateControl(1, 0);
}

void MControlFont::SetFont(const wchar_t* name, int size, int style) {
  font_name_ = name ? name : L"";
  font_size_ = size;
  font_style_ = style;
}

Gdiplus::FontFamily* MControlFont::GetFontFamily(const wchar_t* name) {
  return manager_ && name ? manager_->FindTempFont(name) : nullptr;
}

HFONT MControlFont::GetGDIFont() {
  if (gdi_font_.Get()) return gdi_font_.Get();
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  wcsncpy(lf.lfFaceName, Manager::GetFontName().c_str(), LF_FACESIZE - 1);
  // wcsncpy writes no terminator when the name fills the 31 characters it may copy.
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  // A negative height asks GDI for character height instead of cell height: size 12 becomes -12.
  lf.lfHeight = -font_size_;
  lf.lfCharSet = DEFAULT_CHARSET;
  if (font_style_ & Gdiplus::FontStyleBold) lf.lfWeight += FW_BOLD;
  if (font_style_ & Gdiplus::FontStyleItalic) lf.lfItalic = TRUE;
  if (font_style_ & Gdiplus::FontStyleUnderline) lf.lfUnderline = TRUE;
  gdi_font_.Reset(CreateFontIndirectW(&lf));
  return gdi_font_.Get();
}

Gdiplus::SolidBrush* MControlFont::GetTextBrush() {
  if (!text_brush_) text_brush_ = std::make_unique<Gdiplus::SolidBrush>(text_colour_);
  return text_brush_.get();
}

void MControlFont::SetTextFont(const std::wstring& name) { font_name_ = name; }

void MControlFont::SetTextColor(Gdiplus::Color colour) {
  text_colour_ = colour;
  // Replacing the brush frees the old one, so a pointer from GetTextBrush must not be kept across
  // this call.
  text_brush_ = std::make_unique<Gdiplus::SolidBrush>(colour);
}

bool MControlFont::UseImage(const ImgResInfo* info, int count) {
  if (!info) return false;
  image_ = info->image.get();
  frame_width_ = info->frameWidth;
  frame_height_ = info->frameHeight;
  frame_count_ = count;
  if (visible_) UpdateControl(1, 0);
  return true;
}

int MControlFont::SetImage(unsigned res_id, const std::wstring& type, int count) {
  if (!manager_) return 0;
  return UseImage(manager_->AddImgResInfo(res_id, type, count, 0), count) ? 1 : 0;
}

int MControlFont::SetImage(const wchar_t* file, int count) {
  if (!manager_ || !file) return 0;
  if (!UseImage(manager_->AddImgResInfo(file, count), count)) return 0;
  // Recorded only after the strip was accepted, so a failed load leaves the earlier path in place.
  image_path_ = file;
  return 1;
}

void MControlFont::SetControlTitle(const wchar_t* title) { title_ = title ? title : L""; }
std::wstring MControlFont::GetControlTitle() { return title_; }
