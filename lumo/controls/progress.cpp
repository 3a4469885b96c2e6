/*
 * A progress bar that is either set to a value or cycles by itself on a timer. SetProgress, SetRun
 * and OnControlTimer change progress_ and request a repaint, and DrawControl turns it into a width
 * through FillWidth. The look comes from separate foreground and background images if a foreground
 * is set, else from the skin strip, else from plain lines.
 */
#include "lumo/controls/progress.h"

#include <oleacc.h>

#include <string>

#include "lumo/controls/control_canvas.h"
#include "lumo/core/control_registry.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/render.h"

LUMO_REGISTER_CONTROL(MProgress, MakePlainControl);

MProgress::MProgress(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
  text_colour_ = Gdiplus::Color(0xFF808080);
  h_align_ = 1;
  // The strip holds the empty track as frame 0 and the filled bar as frame 1.
  frame_count_ = 2;
}

bool MProgress::TakeImage(const ImgResInfo* info, const ImgResInfo** slot) {
  // A failed lookup keeps the image already in the slot and does not repaint.
  if (!info) return false;
  *slot = info;
  UpdateControl(1, 0);
  return true;
}

bool MProgress::SetBackGroundImage(const std::wstring& file) {
  return manager_ && TakeImage(manager_->AddImgResInfo(file.c_str(), 1), &back_);
}

bool MProgress::SetBackGroundImage(unsigned res_id) {
  return manager_ && TakeImage(manager_->AddImgResInfo(res_id, L"PNG", 1, 1), &back_);
}

bool MProgress::SetForeGroundImage(const std::wstring& file) {
  return manager_ && TakeImage(manager_->AddImgResInfo(file.c_str(), 1), &fore_);
}

bool MProgress::SetForeGroundImage(unsigned res_id) {
  return manager_ && TakeImage(manager_->AddImgResInfo(res_id, L"PNG", 1, 1), &fore_);
}

int MProgress::SetProgress(int value) {
  if (!enabled_) return progress_;
  // Values above the maximum are cut to it, while negative ones are ignored: with a maximum of
  // 100, 130 becomes 100 and -5 changes nothing. The value in effect is returned either way.
  if (value > maximum_) value = maximum_;
  if (value >= 0 && value != progress_) {
    progress_ = value;
    UpdateControl(1, 0);
  }
  return progress_;
}

int MProgress::SetRun(int run, int value) {
  if (!enabled_) return running_;
  bool changed = (run != 0) != (running_ != 0);
  running_ = run ? 1 : 0;
  // Unlike in SetProgress, a value above the maximum is ignored here, not cut. A change of state
  // and of value share one repaint.
  if (value >= 0 && value <= maximum_ && value != progress_) {
    progress_ = value;
    changed = true;
  }
  if (changed) UpdateControl(1, 0);
  return running_;
}

void MProgress::SetShowText(int show) {
  show_text_ = show;
  UpdateControl(1, 0);
}

int MProgress::OnControlTimer() {
  if (!running_ || !visible_) return 0;
  if (++ticks_ < kTicksPerStep) return 0;
  ticks_ = 0;
  // The cycle wraps before it reaches the maximum: with 100 it goes 98, 99, 0.
  progress_ = progress_ + 1 >= maximum_ ? 0 : progress_ + 1;
  UpdateControl(1, 0);
  return 1;
}

int MProgress::FillWidth(int width) const {
  // Multiplying in 64 bits avoids overflow, and the result rounds down: width 150 at 33 of 100
  // gives 49. A maximum of 0 gives an empty bar.
  return maximum_ > 0 ? static_cast<int>(static_cast<long long>(width) * progress_ / maximum_) : 0;
}

void MProgress::DrawControl(HDC& hdc, CRect) {
  DrawLookColumns(*this, hdc, 1, 0, [this](LookColumn& column) {
    Gdiplus::Graphics& g = column.g;
    const int w = column.box.Width();
    const int h = column.box.Height();
    const int fill = FillWidth(w);
    if (fore_) {
      // The background image is drawn only together with a foreground image.
      if (back_) {
        MRender::DrawImageFrameMID(g, back_->image.get(), CRect(0, 0, w, h), 0, 0, back_->frameWidth,
                                   back_->frameHeight, kCap, 0, kCap, 0);
      }
      if (progress_ > 0 && fill < kCap) {
        // Too short for the caps: the image's left part, unscaled.
        MRender::DrawImagePart(g, fore_->image.get(), Gdiplus::Rect(0, 0, fill, h), 0, 0, fill, fore_->frameHeight);
      } else if (progress_ > 0) {
        // The left and right caps keep their width and only the middle stretches, which needs a
        // fill of at least kCap.
        MRender::DrawImageFrameMID(g, fore_->image.get(), CRect(0, 0, fill, h), 0, 0, fore_->frameWidth,
                                   fore_->frameHeight, kCap, 0, kCap, 0);
      }
    } else if (image_) {
      DrawStripFrame(g, image_, frame_width_, frame_height_, 0, CRect(0, 0, w, kStripHeight), 2);
      if (progress_ > 0) DrawStripFrame(g, image_, frame_width_, frame_height_, 1, CRect(0, 0, fill, kStripHeight), 2);
    } else {
      Gdiplus::Pen line(line_colour_, 1.0f);
      g.DrawLine(&line, 1, h - 2, w, h - 2);
      if (progress_ > 0) {
        Gdiplus::SolidBrush bar(fill_colour_);
        // In a control 20 high the bar spans 17 to 20, covering the line drawn at 18.
        g.FillRectangle(&bar, 0, h - 3, fill, 3);
      }
    }
    if (show_text_) {
      // The number is the raw progress_, so the percent sign is added only when the maximum is 100
      // and the two agree.
      const std::wstring text = title_ + std::to_wstring(progress_) + (maximum_ == 100 ? L"%" : L"");
      DrawControlText(g, *this, text, Gdiplus::RectF((w - 60) / 2.0f, 0.0f, 60.0f, 20.0f), text_colour_,
                      Gdiplus::StringAlignmentCenter, Gdiplus::StringAlignmentCenter);
    }
  });
}

long MProgress::AccessibleRole() const { return ROLE_SYSTEM_PROGRESSBAR; }

std::wstring MProgress::AccessibleValue() const {
  // This is a true percentage, unlike the drawn text: 20 of 50 is reported as 40% but drawn as 20.
  return std::to_wstring(maximum_ > 0 ? progress_ * 100 / maximum_ : 0) + L"%";
}
