// lumo-gallery: a Lumo dialog showing every skin image in every state and
// every drawing facility, so the look can be checked without the mouse.
// Borderless like the program's own windows: drag it anywhere, Esc closes.
#include <windows.h>

#include <algorithm>

#include "lumo/core/manager.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/scoped_handles.h"
#include "tools/lumo-gallery/controls_page.h"
#include "tools/lumo-gallery/sections.h"

namespace {

constexpr int kWidth = 1280, kHeight = 930;

// The sheet of sections, one area control over the whole client area,
// drawn straight into the window's back buffer.
class GallerySheet : public MControl {
 public:
  GallerySheet(MObject* parent, CRect rect) : MControl(parent, 1, rect, 1, 1, 0) {}
  void DrawControl(HDC& hdc, CRect clip) override {
    if (!GetManager()) return;
    Canvas c(hdc, *GetManager());
    const CRect client = GetRect();
    DrawWindowChrome(c, client);
    DrawButtons(c, 80, 72);
    DrawChecks(c, 80, 352);
    DrawPrimitives(c, 80, 566);
    DrawColours(c, 80, 752);
    DrawValueControls(c, 500, 72);
    DrawFields(c, 500, 392);
    DrawType(c, 500, 720);
    DrawMouse(c, 1040, 72);
    DrawPopups(c, 910, 500);
  }
};

class GalleryDlg : public MDialog {
 protected:
  void InitUI(CRect client) override {
    manager_.AddControl(new GallerySheet(GetObjectFace(), client), 0);
  }
  int OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override {
    if (vk == VK_ESCAPE) PostMessageW(WM_CLOSE, 0, 0);
    return MDialog::OnKeyDown(vk, repeat, flags);
  }
};

}  // namespace

// `lumo-gallery --controls` shows the live controls page instead,
// `--controls --keyboard` with its keyboard sheet uppermost, `--controls
// --pickers` with the pickers' sheet.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR command_line, int) {
  ScopedGdiplus gdiplus;
  ScopedOle ole;
  if (!gdiplus.Ok()) return 1;
  Manager::SetInstance(instance);
  if (command_line && wcsstr(command_line, L"--controls")) {
    ControlsPage page;
    const ControlsPage::Sheet first = wcsstr(command_line, L"--keyboard")  ? ControlsPage::Sheet::kKeyboard
                                      : wcsstr(command_line, L"--pickers") ? ControlsPage::Sheet::kPickers
                                                                           : ControlsPage::Sheet::kNone;
    if (!page.CreatePage(nullptr, first)) return 1;
    page.ShowModal(SW_SHOW);
    return 0;
  }
  GalleryDlg dialog;
  const int x = std::max(0, (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2);
  const int y = std::max(0, (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2);
  if (!dialog.Create(nullptr, L"Lumo Gallery", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS |
                     WS_CLIPCHILDREN, 0, CRect(x, y, x + kWidth, y + kHeight))) {
    return 1;
  }
  dialog.ShowModal(SW_SHOW);
  return 0;
}
