// KeyboardDlg: window creation and messages, start-up sequence, worker host.
#include "periconf/ui/keyboard_dlg.h"

#include <mmsystem.h>

#include "periconf/app/product.h"
#include "periconf/app/single_instance_win32.h"

namespace {

constexpr UINT_PTR kVersionCheckTimer = 200;
constexpr UINT kVersionCheckDelayMs = 2000;
constexpr int kWorkerIntervalMs = 33;
// Quit request accepted from other processes; only this first parameter ends us.
constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;
constexpr wchar_t kWindowClass[] = L"PericonfMainWindow";

// Every way out of a worker pass restores the system timer resolution.
class ScopedTimerResolution {
 public:
  ScopedTimerResolution() { timeBeginPeriod(1); }
  ~ScopedTimerResolution() { timeEndPeriod(1); }
  ScopedTimerResolution(const ScopedTimerResolution&) = delete;
  ScopedTimerResolution& operator=(const ScopedTimerResolution&) = delete;
};

}  // namespace

KeyboardDlg::KeyboardDlg() : pass_(this) {}

KeyboardDlg::~KeyboardDlg() {
  if (window_) DestroyWindow(window_);
}

bool KeyboardDlg::Create(HWND parent, const wchar_t* title, DWORD style, DWORD ex_style, int x, int y,
                         int width, int height) {
  WNDCLASSEXW window_class = {sizeof(window_class)};
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = &KeyboardDlg::WindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  window_ = CreateWindowExW(ex_style, kWindowClass, title, style, x, y, width, height, parent, nullptr,
                            window_class.hInstance, this);
  return window_ != nullptr;
}

void KeyboardDlg::CenterWindow() {
  RECT frame;
  GetWindowRect(window_, &frame);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

int KeyboardDlg::ShowModal() {
  ShowWindow(window_, SW_SHOWNORMAL);
  MSG message;
  while (window_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 1;
}

LRESULT CALLBACK KeyboardDlg::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<KeyboardDlg*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<KeyboardDlg*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  return self->HandleMessage(message, wparam, lparam);
}

LRESULT KeyboardDlg::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      OnInitDialog();
      return 0;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
      // The whole background drags the window.
      ReleaseCapture();
      PostMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, lparam);
      return 0;
    case kQuitRequest:
      if (wparam == kQuitRequestCode) ExitProcess(0);
      return 0;
    case WM_DESTROY:
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

void KeyboardDlg::OnInitDialog() {
  MarkMainWindow(window_, kProductTitle);
  SetTimer(window_, kVersionCheckTimer, kVersionCheckDelayMs, nullptr);
  if (!IsRunning()) Start(kWorkerIntervalMs, true);
  PostTask(task::kStartup);
}

void KeyboardDlg::OnTimer(UINT_PTR id) {
  if (id != kVersionCheckTimer) return;
  KillTimer(window_, kVersionCheckTimer);
  PostTask(task::kSoftwareCheck);
}

void KeyboardDlg::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  RECT client;
  GetClientRect(window_, &client);
  HBRUSH background = CreateSolidBrush(RGB(0x16, 0x18, 0x1d));
  FillRect(dc, &client, background);
  DeleteObject(background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0xff, 0xff, 0xff));
  RECT title = {client.left, 10, client.right, 40};
  DrawTextW(dc, kProductTitle, -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  EndPaint(window_, &paint);
}

void KeyboardDlg::Run() {
  ScopedTimerResolution resolution;
  pass_.Run();
}

void KeyboardDlg::PollDevice() {}

LiveLightingState KeyboardDlg::GetLiveLightingState() {
  LiveLightingState state;
  state.window_visible = window_ && IsWindowVisible(window_);
  return state;
}

void KeyboardDlg::SendMusicFrame() {}
void KeyboardDlg::SendScreenFrame() {}
void KeyboardDlg::StartAudio() {}
void KeyboardDlg::DiscoverDevices() {}
bool KeyboardDlg::DevicePresent() { return false; }

void KeyboardDlg::EnableMainWindow(bool enable) {
  if (window_) EnableWindow(window_, enable);
}

void KeyboardDlg::CloseWaitDialog() {}

void KeyboardDlg::Sleep(int milliseconds) { ::Sleep(milliseconds); }
