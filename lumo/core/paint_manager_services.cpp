// PaintManager: the window-wide services — tooltip, overlay, periodic and
// window timers, image and font caches, drop shadow and bubble.
#include <algorithm>
#include <utility>

#include "lumo/core/manager.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/mshadow.h"
#include "lumo/core/paint_manager.h"
#include "lumo/core/render/font_cache.h"
#include "lumo/core/render/image_cache.h"
#include "lumo/core/render/skin_paths.h"

namespace {

// Holds the one factory shared by every PaintManager. It is returned by reference so
// SetAirBladderFactory can swap it in place, and it stays null until a factory is registered.
AirBladderFactory& BubbleFactory() {
  static AirBladderFactory factory = nullptr;
  return factory;
}

}  // namespace

IAirBladder::~IAirBladder() = default;

// ---- tooltip ------------------------------------------------------------------------

int PaintManager::SetTooltip(const wchar_t* text, CRect) {
  if (!window_ || !IsWindow(window_)) return 0;
  return tooltip_.SetText(window_, text) ? 1 : 0;
}

// Also forgets the tooltip's owner, which the direct tooltip_.Clear() calls in the mouse handling
// leave as it is.
void PaintManager::ClearTooltip() {
  tooltip_.Clear();
  tooltip_owner_ = 0;
}

// ---- overlay ------------------------------------------------------------------------

void PaintManager::SetMessage(const std::wstring& text, CRect rect, MsgLevel level) {
  overlay_.SetMessage(text, rect, level);
}

void PaintManager::SetProgress(int percent, const std::wstring& text, CRect rect) {
  CRect client;
  GetClientRect(client);
  overlay_.SetProgress(percent, text, rect, client);
}

// ---- timers -------------------------------------------------------------------------

unsigned PaintManager::SetMTimer(unsigned ms) {
  // The period is kept so that WakeMTimer can restart the timer after a rest. mtimer_id_ is the id
  // the caller holds, ticking_id_ the system timer really running; they differ after the first
  // rest.
  mtimer_period_ = ms;
  mtimer_id_ = RKTimer::SetTimer(ms, L"", 0);
  ticking_id_ = mtimer_id_;
  return mtimer_id_;
}

void PaintManager::KillMTimer(unsigned id) {
  if (id == 0 || id != mtimer_id_) {
    RKTimer::KillTimer(id);
    return;
  }
  // The running timer may have another id than the caller's, or none while resting. If SetMTimer
  // returned 7 and a wake later started 9, KillMTimer(7) has to kill 9.
  if (const unsigned ticking = ticking_id_.exchange(0)) RKTimer::KillTimer(ticking);
  mtimer_id_ = 0;
  mtimer_period_ = 0;
}

void PaintManager::KillMTimer() {
  RKTimer::KillTimer();
  mtimer_id_ = 0;
  ticking_id_ = 0;
  mtimer_period_ = 0;
}

void PaintManager::WakeMTimer() {
  // Does nothing unless a periodic timer was set and is now resting, so repeated calls don't start
  // a second system timer.
  if (mtimer_id_ && !ticking_id_ && mtimer_period_) ticking_id_ = RKTimer::SetTimer(mtimer_period_, L"", 0);
}

// A control that starts running only after it was added needs a WakeMTimer call, because the timer
// may be resting by then.
int PaintManager::AddMTimer(MControl* control) {
  timed_.push_back(control);
  if (control->IsRunTimer()) WakeMTimer();
  return 1;
}

// Leaves the system timer alone: RunTicks stops it once no remaining control runs.
int PaintManager::DeleteFSTimer(MControl* control) {
  auto it = std::find(timed_.begin(), timed_.end(), control);
  if (it == timed_.end()) return 0;
  timed_.erase(it);
  return 1;
}

UINT PaintManager::TickMessage() {
  static const UINT message = RegisterWindowMessageW(L"Lumo.PeriodicTick");
  return message;
}

// Only the tick that raises the count from 0 posts a message; later ones just add to the count
// until RunTicks takes it. A failed post resets the count, or no later tick would post again. A
// late tick of a replaced timer fails the id test.
void PaintManager::OnMTimer(unsigned id) {
  if (id == 0 || id != ticking_id_ || !window_) return;
  // Controls belong to the window thread: the tick only wakes it.
  if (pending_ticks_.fetch_add(1) == 0 && !::PostMessageW(window_, TickMessage(), 0, 0)) pending_ticks_ = 0;
}

// Visibility doesn't count here: a hidden control that still runs keeps the system timer going,
// though RunTicks skips it.
bool PaintManager::AnyTimedControlRuns() const {
  return std::any_of(timed_.begin(), timed_.end(), [](MControl* control) { return control->IsRunTimer() != 0; });
}

void PaintManager::RunTicks() {
  if (!AnyTimedControlRuns()) {
    // Nothing animates: the system timer rests until a control runs again.
    if (const unsigned ticking = ticking_id_.exchange(0)) RKTimer::KillTimer(ticking);
    // Without this reset the first tick after a wake would find a count above 0 and post nothing.
    pending_ticks_ = 0;
    return;
  }
  // Ticks that piled up while the thread was busy are replayed, but at most 10: of 25 pending, 15
  // are dropped.
  const int ticks = std::min(pending_ticks_.exchange(0), 10);
  // mtimer_id_ is tested before each round because a control's OnTimer may call KillMTimer.
  for (int i = 0; i < ticks && mtimer_id_; ++i) {
    // Walks by index and rereads the size, since OnTimer may add or remove timed controls, which
    // would invalidate iterators.
    for (size_t k = 0; k < timed_.size(); ++k) {
      MControl* control = timed_[k];
      if (control->IsRunTimer() && control->IsVisible() && control->IsParentVisible()) control->OnTimer();
    }
  }
}

void PaintManager::OnTimer(UINT_PTR id) {
  // The overlay and the caret get the id first; only an id neither of them takes reaches the
  // control timers.
  if (overlay_.OnTimer(id) || caret_.OnTimer(id)) return;
  control_timers_.OnTimer(id);
}

// ---- caches -------------------------------------------------------------------------

ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* file, int count) { return images_->Add(file, count); }

ImgResInfo* PaintManager::AddImgResInfo(unsigned res_id, const std::wstring& type, int count,
                                        int from_application) {
  // A nonzero from_application loads from the application's module, 0 from the toolkit's own.
  return images_->Add(res_id, type, count, from_application ? Manager::GetInstance() : ToolkitModule());
}

void PaintManager::ClearImgResInfo() { images_->Clear(); }

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* family, const wchar_t* file) {
  return fonts_->AddTempFont(family, file);
}

Gdiplus::FontFamily* PaintManager::AddTempFont(const wchar_t* family, unsigned res_id) {
  return fonts_->AddTempFont(family, res_id);
}

int PaintManager::AddGDITempFont(unsigned res_id) { return fonts_->AddGDITempFont(res_id); }
Gdiplus::FontFamily* PaintManager::FindTempFont(const wchar_t* family) { return fonts_->FindTempFont(family); }
void PaintManager::ClearTempFont() { fonts_->ClearTempFont(); }

// ---- shadow -------------------------------------------------------------------------

void PaintManager::CreateShadow(int show, bool reinit) {
  MShadow::Initialize(Manager::GetInstance(), reinit);
  // The shadow object is made once and reused by later calls. Until then the shadow setters below
  // return 0 or do nothing, and their values are not remembered.
  if (!shadow_) shadow_ = std::make_unique<MShadow>();
  shadow_->ShowShadow(show);
  shadow_->Create(this);
}

int PaintManager::SetSize(int size) { return shadow_ ? shadow_->SetSize(size) : 0; }
int PaintManager::SetSharpness(unsigned sharpness) { return shadow_ ? shadow_->SetSharpness(sharpness) : 0; }
int PaintManager::SetDarkness(unsigned darkness) { return shadow_ ? shadow_->SetDarkness(darkness) : 0; }
int PaintManager::SetPosition(int x, int y) { return shadow_ ? shadow_->SetPosition(x, y) : 0; }
int PaintManager::SetShadowColor(unsigned long colour) { return shadow_ ? shadow_->SetColor(colour) : 0; }

int PaintManager::SetShadowImage(const wchar_t* file, CRect corners) {
  // The corners go first; if they are refused, the image is not touched.
  if (!shadow_ || !shadow_->SetShadowCorner(corners)) return 0;
  return shadow_->SetImage(file);
}

int PaintManager::SetShadowImage(unsigned png_res_id, CRect corners) {
  if (!shadow_ || !shadow_->SetShadowCorner(corners)) return 0;
  return shadow_->SetImage(png_res_id);
}

void PaintManager::SetShadowShow(int show) {
  if (shadow_) shadow_->ShowShadow(show);
}

void PaintManager::DisableShadow(int disable) {
  if (shadow_) shadow_->DisableShadow(disable);
}

// ---- bubble -------------------------------------------------------------------------

AirBladderFactory PaintManager::SetAirBladderFactory(AirBladderFactory factory) {
  // Returns the previous factory so the caller can put it back. A bubble already created is kept.
  return std::exchange(BubbleFactory(), factory);
}

int PaintManager::SetAirBladderMsg(const wchar_t* text, POINT screen_point, AIRBLADDER_TYPE type,
                                   AIRBLADDER_MODE mode) {
  // The bubble is created on the first message, which needs both a factory and a window; later
  // messages reuse it.
  if (!bubble_) {
    if (!BubbleFactory() || !window_) return 0;
    bubble_.reset(BubbleFactory()(this));
    if (!bubble_) return 0;
  }
  return bubble_->SetAirBladderMsg(text, screen_point, type, mode);
}

int PaintManager::ShowAirBladder(int show, int owner) {
  if (!bubble_) return 0;
  // The last owner to show the bubble is the one that may hide it. If 5 shows it and then 8 does,
  // a late hide from 5 returns 0 and 8's bubble stays. Owner 0 skips this check and leaves the
  // recorded owner unchanged.
  if (owner) {
    if (show) {
      bubble_owner_ = owner;
    } else if (owner != bubble_owner_) {
      return 0;
    }
  }
  bubble_->ShowBubble(show);
  return 1;
}
