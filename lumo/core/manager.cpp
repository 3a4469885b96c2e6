/*
 * Keeps the toolkit's process-wide settings in one function-local static, built on first use,
 * which the static Manager methods read and write without a lock. A host that wants GDI+, COM and
 * OLE started calls InitGdiplus and later UnInitGdiplus. The window set holds bare pointers and
 * owns none of them. MessageLoop passes each message through PreTranslateMessage before it is
 * dispatched.
 */
#include "lumo/core/manager.h"

#include <memory>
#include <set>

#include "lumo/core/scoped_handles.h"

namespace {

struct Settings {
  HINSTANCE instance = nullptr;
  std::wstring font_name = L"Open Sans Semibold";
  int font_size = 18;
  std::unique_ptr<ScopedGdiplus> gdiplus;
  bool com = false;
  std::unique_ptr<ScopedOle> ole;
  std::set<MWindow*> windows;
};

Settings& State() {
  static Settings settings;
  return settings;
}

}  // namespace

void Manager::SetInstance(HINSTANCE instance) { State().instance = instance; }
HINSTANCE Manager::GetInstance() { return State().instance; }
std::wstring Manager::GetTheme() { return L"theme1\\"; }
std::wstring Manager::GetFontName() { return State().font_name; }
void Manager::SetFontName(const std::wstring& name) { State().font_name = name; }

void Manager::SetFont(const std::wstring& name, int size) {
  State().font_name = name;
  State().font_size = size;
}

int Manager::GetFontWidth() { return State().font_size; }
unsigned long Manager::GetSelectColor() { return 0xFF10A8FDul; }

bool Manager::InitGdiplus() {
  Settings& s = State();
  if (!s.gdiplus) s.gdiplus = std::make_unique<ScopedGdiplus>();
  // CoInitialize also succeeds when COM is already up on this thread, and each success needs its
  // own CoUninitialize; com records that one is owed.
  if (!s.com) s.com = SUCCEEDED(CoInitialize(nullptr));
  if (!s.ole) s.ole = std::make_unique<ScopedOle>();
  return s.gdiplus->Ok() && s.ole->Ok();
}

void Manager::UnInitGdiplus() {
  Settings& s = State();
  s.gdiplus.reset();
  if (s.com) CoUninitialize();
  s.com = false;
  s.ole.reset();
}

void Manager::AddWnd(MWindow* window) { State().windows.insert(window); }
void Manager::DeleteWnd(MWindow* window) { State().windows.erase(window); }
bool Manager::HasWnd(MWindow* window) { return State().windows.count(window) != 0; }

int Manager::PreTranslateMessage(MSG*) {
  const bool alt = GetKeyState(VK_MENU) & 0x8000;
  const bool f4 = GetKeyState(VK_F4) & 0x8000;
  return alt && f4 ? 1 : 0;
}

void Manager::MessageLoop() {
  MSG msg;
  // GetMessageW returns 0 for the quit message and -1 on an error, so both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}
