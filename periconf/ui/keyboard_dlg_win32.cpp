// KeyboardDlg: window creation and messages, start-up sequence, worker host.
#include "periconf/ui/keyboard_dlg.h"

#include <mmsystem.h>

#include "periconf/app/app_paths_win32.h"
#include "periconf/app/product.h"
#include "periconf/app/single_instance_win32.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/lang_text_win32.h"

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

KeyboardDlg::KeyboardDlg()
    : pass_(this), home_([this] {
        if (window_) InvalidateRect(window_, nullptr, FALSE);
      }) {}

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
    case WM_DEVICECHANGE:
      if (!link_) return TRUE;
      return OnDeviceChange(wparam, lparam, *link_, [this](int code) { PostTask(code); });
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
  key_filter_.OpenKeyFilter();
  lightLayerDatabase().OpenLightLayer(GetAppFolder());
  MarkMainWindow(window_, kProductTitle);
  ReadCatalogue();
  RegisterTaskRoutines();
  notifications_.RegisterHidNotifications(window_);
  SetTimer(window_, kVersionCheckTimer, kVersionCheckDelayMs, nullptr);
  if (!IsRunning()) Start(kWorkerIntervalMs, true);
  PostTask(task::kStartup);
}

void KeyboardDlg::ReadCatalogue() {
  ReadDeviceCatalogue(GetAppFolder() + L"config.xml", &catalogue_);
  for (const CatalogueMouse& mouse : catalogue_.mice) home_.AddDevice(mouse.name, mouse.device_type);
  items_ = catalogue_.items;
  HidDeviceManager& manager = hidDeviceManager();
  for (const CatalogueEntry& entry : catalogue_.entries) manager.AddCatalogueEntry(entry);
  link_ = std::make_unique<DeviceLink>(manager, items_, home_, *this,
                                       [](int number) { return GetLangText(number); });
}

void KeyboardDlg::RegisterTaskRoutines() {
  pass_.SetRoutine(task::kSelectDevice, [this] { link_->SelectDevice(); });
  pass_.SetRoutine(task::kReloadPages, [this] { link_->ReadBattery(); });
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
  const std::wstring caption = catalogue_.software.caption.empty() ? kProductTitle : catalogue_.software.caption;
  RECT title = {client.left, 10, client.right, 40};
  DrawTextW(dc, caption.c_str(), -1, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER);

  // The home page's link state until the skinned pages take it over.
  HomeSnapshot home = home_.Snapshot();
  std::wstring line = home.Text(control::kConnectionLine);
  if (home.IsVisible(control::kConnectionIcon) && !home.Image(control::kConnectionIcon).empty()) {
    line += home.Image(control::kConnectionIcon).find(L"usb") != std::wstring::npos ? L"  (USB)" : L"  (2.4 GHz)";
  }
  if (home.IsVisible(control::kBattery) && home.battery_level >= 0) {
    line += L"  \x2014  " + std::to_wstring(home.battery_level) + L"%";
  }
  RECT status = {client.left + 40, client.bottom - 60, client.right - 40, client.bottom - 30};
  SetTextColor(dc, RGB(0xb8, 0xbe, 0xc8));
  DrawTextW(dc, line.c_str(), -1, &status, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  int row_top = 80;
  for (const DeviceListRow& row : home.devices) {
    if (row.state == 0 || !home.IsVisible(control::kDeviceList)) continue;
    RECT device = {client.left + 40, row_top, client.right - 40, row_top + 43};
    SetTextColor(dc, row.state == 1 ? RGB(0xff, 0xff, 0xff) : RGB(0x80, 0x86, 0x90));
    DrawTextW(dc, row.name.c_str(), -1, &device, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    row_top += 43;
  }
  EndPaint(window_, &paint);
}

void KeyboardDlg::Run() {
  ScopedTimerResolution resolution;
  pass_.Run();
}

void KeyboardDlg::PollDevice() { link_->PollDevice(); }

LiveLightingState KeyboardDlg::GetLiveLightingState() {
  LiveLightingState state;
  state.record_selected = link_->state().current_record >= 0;
  state.window_visible = window_ && IsWindowVisible(window_);
  state.connection = link_->state().connection;
  return state;
}

void KeyboardDlg::SendMusicFrame() {}
void KeyboardDlg::SendScreenFrame() {}
void KeyboardDlg::StartAudio() {}
void KeyboardDlg::DiscoverDevices() { link_->Rediscover(); }
bool KeyboardDlg::DevicePresent() { return link_->state().device_present; }

void KeyboardDlg::EnableMainWindow(bool enable) {
  if (window_) EnableWindow(window_, enable);
}

void KeyboardDlg::CloseWaitDialog() {}

void KeyboardDlg::Sleep(int milliseconds) { ::Sleep(milliseconds); }

void KeyboardDlg::CloseDatabase() { configDatabase().Close(); }

void KeyboardDlg::ReadLayout(const std::wstring& layout_name) {
  ReadDeviceLayout(GetAppFolder() + L"layouts\\" + layout_name + L".xml", link_->state().device_type, &layout_);
}

void KeyboardDlg::OpenDatabase() {
  configDatabase().OpenForProduct(GetDataFolder(), kDatabaseTitle);
}

void KeyboardDlg::ResetPageSelection() {
  current_profile_ = 1;
  current_layer_ = 0;
  selected_key_ = 0;
}
