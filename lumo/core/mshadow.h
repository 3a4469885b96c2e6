// MShadow: an optional soft drop shadow around a window, drawn in a
// separate layered, click-through window of the class "ShadowWnd" that
// follows its owner (move, size, show, hide, Z order) by subclassing the
// owner's window procedure. The shadow is computed from the owner's window
// region, or stretched from a skin image as a nine-slice frame.
//
// Sections: set-up · settings · following the owner · building
#pragma once
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <string>

#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"
#include "lumo/core/render/owned_skin_image.h"
#include "lumo/core/scoped_handles.h"

class PaintManager;
class Surface;

// Shadow darkness at distance d outside the casting region: full darkness
// inside the core (size - sharpness), a linear fade over sharpness + 1
// pixels, nothing beyond the kernel radius max(size, sharpness).
LUMO_API unsigned ShadowIntensity(int d, int size, unsigned sharpness, unsigned darkness);

class LUMO_API MShadow {
 public:
  enum State : unsigned { kAttached = 1, kVisible = 2, kOwnerVisible = 4 };

  MShadow();
  ~MShadow();
  MShadow(const MShadow&) = delete;
  MShadow& operator=(const MShadow&) = delete;

  // ---- set-up ----------------------------------------------------------------
  // Registers "ShadowWnd" once per process, again with reinit.
  static bool Initialize(HINSTANCE instance, bool reinit);
  // Builds the shadow window for the manager's window when the show flag is set.
  bool Create(PaintManager* manager);
  // Rebuilds the image and moves the shadow window to the owner.
  void Update(HWND owner);

  // ---- settings: 0 and no change when out of range -------------------------------
  int SetSize(int size);              // -35…35
  int SetSharpness(unsigned sharpness);  // 0…35
  int SetDarkness(unsigned darkness);    // 0…255
  int SetPosition(int x, int y);         // each -35…35
  int SetColor(unsigned long colour);    // colour reference
  // Skin image (relative to the skin folder) or "PNG" resource of the
  // application: the shadow is then that image stretched as a nine-slice.
  int SetImage(const wchar_t* file);
  int SetImage(unsigned png_res_id);
  int SetShadowCorner(RECT corners);  // all four >= 0
  void CopyShadow(const MShadow* other);
  void DisableShadow(int disable);
  void ShowShadow(int show) { show_ = show != 0; }
  int IsShowShadow() const { return show_ ? 1 : 0; }
  int IsDisableShadow() const { return disabled_ ? 1 : 0; }

  HWND GetWindow() const { return window_.Get(); }
  unsigned GetState() const { return state_; }
  int GetSize() const { return size_; }
  unsigned GetDarkness() const { return darkness_; }
  unsigned GetSharpness() const { return sharpness_; }

 private:
  static LRESULT CALLBACK OwnerProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
  void Follow(UINT msg, WPARAM wparam);
  void Detach();
  void RebuildIfVisible();
  void Show(bool show);
  // The shadow's pixels (premultiplied) for an owner of cx × cy with region;
  // an image is drawn at the owner's scale.
  bool Render(Surface& image, HWND owner, int cx, int cy, DisplayScale scale);

  HWND owner_ = nullptr;
  ScopedWindow window_;
  WNDPROC chained_ = nullptr;
  bool image_mode_ = false;
  OwnedSkinImage image_;
  SIZE image_size_{0, 0};
  unsigned char darkness_ = 150;
  unsigned char sharpness_ = 5;
  signed char size_ = 0;
  signed char x_offset_ = 5;
  signed char y_offset_ = 5;
  SIZE last_owner_size_{0, 0};
  bool update_pending_ = false;
  COLORREF colour_ = 0;
  std::wstring image_name_;
  unsigned image_res_id_ = 0;
  RECT corners_{0, 0, 0, 0};
  bool show_ = false;
  bool disabled_ = false;
  unsigned state_ = 0;
};
