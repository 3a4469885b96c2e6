// MControlFont: the base of every control that shows a title, uses a font
// or draws a skin image strip (frames of equal width side by side).
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/mcontrol.h"
#include "lumo/core/scoped_handles.h"

struct ImgResInfo;

class LUMO_API MControlFont : public MControl {
 public:
  MControlFont(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible, int enabled,
               int response);
  ~MControlFont() override;

  // ---- title, font, alignment -------------------------------------------
  // Drops the GDI font, stores the title and repaints if visible.
  void SetTitle(const wchar_t* title);
  std::wstring GetTitle() { return GetControlTitle(); }
  // h: 0 left, 1 centre, 2 right; v: 0 top, 4 centre, 8 bottom.
  void SetAlignment(unsigned h);
  void SetVAlignment(unsigned v);
  void SetAlignment(unsigned h, unsigned v);
  void GetAlignment(unsigned& h, unsigned& v) const { h = h_align_, v = v_align_; }
  // Stores name, size and style without a repaint.
  void SetFont(const wchar_t* name, int size, int style);
  // The family from the window's font collection; null without a manager
  // or for an unknown family.
  Gdiplus::FontFamily* GetFontFamily(const wchar_t* name);
  Gdiplus::FontFamily* GetFontFamily() { return GetFontFamily(font_name_.c_str()); }
  // GDI font of the default GUI font with the toolkit's face, built once.
  HFONT GetGDIFont();
  void ClearGDIFont() { gdi_font_.Reset(); }
  void SetTextRenderingHint(Gdiplus::TextRenderingHint hint) { rendering_hint_ = hint; }
  Gdiplus::TextRenderingHint GetTextRenderingHint() const { return rendering_hint_; }
  void SetFontStyle(int style) { font_style_ = style; }
  int GetFontStyle() const { return font_style_; }
  const std::wstring& GetTextFont() const { return font_name_; }
  void SetFontWidth(int size) { font_size_ = size; }
  int GetFontWidth() const { return font_size_; }
  Gdiplus::Color GetTextColor() const { return text_colour_; }
  // Brush of the text colour, created on first use.
  Gdiplus::SolidBrush* GetTextBrush();

  // ---- image strip -------------------------------------------------------
  const std::wstring& GetImagePath() const { return image_path_; }
  Gdiplus::Image* GetImage() const { return image_; }
  SIZE GetImageSize() const { return SIZE{frame_width_, frame_height_}; }
  int GetImageCount() const { return frame_count_; }
  void SetImageCount(int count) { frame_count_ = count; }

  // ---- overridable -------------------------------------------------------
  virtual void SetTextFont(const std::wstring& name);
  virtual void SetTextColor(Gdiplus::Color colour);
  // Loads the strip through the window's image cache; on success stores it
  // and repaints if visible. Returns 0 (keeping the old image) on failure.
  virtual int SetImage(unsigned res_id, const std::wstring& type, int count);
  virtual int SetImage(const wchar_t* file, int count);
  virtual void SetControlTitle(const wchar_t* title);
  virtual std::wstring GetControlTitle();
  // The title, else the tooltip.
  std::wstring AccessibleName() const override;

 protected:
  // Takes a cache entry as the control's strip; false for null.
  bool UseImage(const ImgResInfo* info, int count);

  std::wstring title_;
  std::wstring font_name_;
  std::wstring image_path_;
  int font_size_;
  Gdiplus::Color text_colour_{0xFFFFFFFF};
  std::unique_ptr<Gdiplus::SolidBrush> text_brush_;
  int font_style_ = 0;
  unsigned h_align_ = 0;
  unsigned v_align_ = 4;
  Gdiplus::TextRenderingHint rendering_hint_ = Gdiplus::TextRenderingHintClearTypeGridFit;
  ScopedFont gdi_font_;
  Gdiplus::Image* image_ = nullptr;  // owned by the window's image cache
  int frame_width_ = 0;
  int frame_height_ = 0;
  int frame_count_ = 4;
};
