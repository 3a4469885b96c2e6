// KeyboardDlg: start-up sequence, the home page's link state, messages, and
// the worker's side of the window.
//
// Sections: construction · initialisation · controls · messages · worker host
//           · device selection host
#include "periconf/ui/keyboard_dlg.h"

#include <mmsystem.h>

#include "lumo/controls/area.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/notify_codes.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/product.h"
#include "periconf/app/single_instance_win32.h"
#include "periconf/device/hid_device_manager.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/lang_text_win32.h"

namespace {

constexpr UINT_PTR kVersionCheckTimer = 200;
constexpr UINT kVersionCheckDelayMs = 2000;
constexpr unsigned kAnimationTickMs = 10;
constexpr int kWorkerIntervalMs = 33;
// Quit request accepted from other processes; only this first parameter ends us.
constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;
// The worker changed the home page's state; the window thread shows it.
constexpr UINT kHomeStateChanged = WM_APP + 1;

constexpr int kBackground = 30;
constexpr int kFrameLines[] = {31, 33, 32, 34};
constexpr int kTitle = 38;
constexpr int kCloseButton = 42;
constexpr int kMinimiseButton = 43;

// Every way out of a worker pass restores the system timer resolution.
class ScopedTimerResolution {
 public:
  ScopedTimerResolution() { timeBeginPeriod(1); }
  ~ScopedTimerResolution() { timeEndPeriod(1); }
  ScopedTimerResolution(const ScopedTimerResolution&) = delete;
  ScopedTimerResolution& operator=(const ScopedTimerResolution&) = delete;
};

MControlFont* Titled(MControl* control) { return dynamic_cast<MControlFont*>(control); }

}  // namespace

// ---- construction -------------------------------------------------------------

KeyboardDlg::KeyboardDlg()
    : pass_(this),
      home_([this] {
        // Called on the worker thread: the controls are the window thread's.
        if (IsValid()) PostMessageW(kHomeStateChanged);
      }) {}

KeyboardDlg::~KeyboardDlg() = default;

// ---- initialisation -------------------------------------------------------------

int KeyboardDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  key_filter_.OpenKeyFilter();
  lightLayerDatabase().OpenLightLayer(GetAppFolder());
  MarkMainWindow(GetSafeHwnd(), kProductTitle);
  ImmAssociateContextEx(GetSafeHwnd(), nullptr, 0);
  ReadCatalogue();
  RegisterTaskRoutines();
  notifications_.RegisterHidNotifications(GetSafeHwnd());
  SetTimer(kVersionCheckTimer, kVersionCheckDelayMs);
  SetMTimer(kAnimationTickMs);
  if (!IsRunning()) Start(kWorkerIntervalMs, true);
  PostTask(task::kStartup);
  return 1;
}

void KeyboardDlg::ReadCatalogue() {
  ReadDeviceCatalogue(GetAppFolder() + L"config.xml", &catalogue_);
  if (auto* title = Titled(GetControl(kTitle))) title->SetTitle(catalogue_.software.caption.c_str());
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

// ---- controls ---------------------------------------------------------------------

void KeyboardDlg::InitUI(CRect client) {
  auto* background = Titled(CreateArea(L"MPicture", kBackground, CRect()));
  background->SetImage(L"main_bkg.png", 1);
  for (int id : kFrameLines) {
    if (auto* line = dynamic_cast<CArea*>(CreateArea(L"CArea", id, CRect()))) {
      line->SetTransparent(50, 50, 0xC8C8C8);
    }
  }
  auto* title = Titled(CreateArea(L"MText", kTitle, CRect(), kProductTitle));
  title->SetFontWidth(25);
  title->SetFontStyle(1);
  title->SetAlignment(1);
  title->SetTextColor(Gdiplus::Color(0xFFFFFFFF));

  Titled(CreateArea(L"MPicture", control::kEmblem, CRect()))->SetImage(L"logo\\bg_logo1.png", 1);
  Titled(CreateArea(L"MPicture", control::kConnectionIcon, CRect()))->SetImage(L"icon\\mode_usb.png", 1);
  auto* battery = Titled(CreateArea(L"MText", control::kBattery, CRect()));
  battery->SetFontWidth(16);
  battery->SetAlignment(1);

  auto* line = Titled(CreateArea(L"MText", control::kConnectionLine, CRect(), GetLangText(text::kNotLinked).c_str()));
  line->SetTextColor(Gdiplus::Color(0xFFC8C8C8));
  line->SetFontWidth(20);
  line->SetFontStyle(1);
  line->SetAlignment(1);
  auto* devices = Titled(CreateArea(L"MText", control::kDeviceList, CRect()));
  devices->SetTextColor(Gdiplus::Color(0xFF0FA8FD));
  devices->SetFontWidth(20);
  devices->SetFontStyle(1);
  devices->SetAlignment(1);

  auto* close = Titled(CreateControl(L"CImageButton", kCloseButton, CRect()));
  close->SetImage(L"main_sysbtn_close.png", 4);
  close->SetTooltip(GetLangText(172).c_str());
  auto* minimise = Titled(CreateControl(L"CImageButton", kMinimiseButton, CRect()));
  minimise->SetImage(L"main_sysbtn_min.png", 4);
  minimise->SetTooltip(GetLangText(3).c_str());

  // A press that no control takes drags the whole window.
  EnableWndDrag(1);
  UISize(client);
}

void KeyboardDlg::UISize(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* control = GetControl(id)) control->SetRect(rect);
  };
  place(kBackground, CRect(0, 0, w, h));
  place(31, CRect(0, 0, 1, h));
  place(33, CRect(w - 1, 0, w, h));
  place(32, CRect(0, 0, w, 1));
  place(34, CRect(0, h - 1, w, h));
  place(kTitle, CRect(w / 2 - 175, 10, w / 2 + 175, 40));
  place(control::kEmblem, CRect(510, 100, 690, 220));
  place(kCloseButton, CRect(w - 60, 10, w - 30, 40));
  place(kMinimiseButton, CRect(w - 110, 10, w - 80, 40));
  place(control::kBattery, CRect(960, 10, 1039, 38));
  place(control::kConnectionIcon, CRect(900, 13, 940, 35));
  place(control::kConnectionLine, CRect(w / 2 - 175, 280, w / 2 + 175, 318));
  place(control::kDeviceList, CRect(w / 2 - 175, 318, w / 2 + 175, 538));
}

void KeyboardDlg::ShowHomeState() {
  HomeSnapshot home = home_.Snapshot();
  for (int id : {control::kConnectionLine}) {
    if (auto* control = Titled(GetControl(id))) control->SetTitle(home.Text(id).c_str());
  }
  for (int id : {control::kEmblem, control::kConnectionIcon}) {
    MControlFont* picture = Titled(GetControl(id));
    if (!picture) continue;
    const std::wstring image = home.Image(id);
    if (home.images.count(id)) picture->SetImage(image.c_str(), 1);
    picture->SetVisible(home.IsVisible(id) && !(home.images.count(id) && image.empty()));
  }
  std::wstring names;
  for (const DeviceListRow& row : home.devices) {
    if (row.state == 0) continue;
    if (!names.empty()) names += L"  \x00B7  ";
    names += row.name;
  }
  if (auto* devices = Titled(GetControl(control::kDeviceList))) {
    devices->SetTitle(names.c_str());
    devices->SetVisible(home.IsVisible(control::kDeviceList));
  }
  if (auto* battery = Titled(GetControl(control::kBattery))) {
    battery->SetTitle(home.battery_level >= 0 ? (std::to_wstring(home.battery_level) + L"%").c_str() : L"");
    battery->SetVisible(home.IsVisible(control::kBattery));
  }
  InvalidateRect(CRect(), FALSE);
}

// ---- messages ---------------------------------------------------------------------

int KeyboardDlg::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if (code != NotifyClicked) return 0;
  switch (id) {
    case kCloseButton:
      // Our own exit: the process ends at once, whatever the worker is doing.
      ExitProcess(0);
    case kMinimiseButton:
      ShowWindow(SW_MINIMIZE);
      return 1;
    default:
      return 0;
  }
}

LRESULT KeyboardDlg::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kHomeStateChanged:
      ShowHomeState();
      return 0;
    case WM_DEVICECHANGE:
      if (!link_) return TRUE;
      return OnDeviceChange(wparam, lparam, *link_, [this](int code) { PostTask(code); });
    case kQuitRequest:
      if (wparam == kQuitRequestCode) ExitProcess(0);
      return 0;
    default:
      return MDialog::OnWindowMessage(msg, wparam, lparam);
  }
}

void KeyboardDlg::OnTimer(UINT_PTR id) {
  if (id != kVersionCheckTimer) return;
  KillTimer(kVersionCheckTimer);
  PostTask(task::kSoftwareCheck);
}

// ---- worker host ---------------------------------------------------------------------

void KeyboardDlg::Run() {
  ScopedTimerResolution resolution;
  pass_.Run();
}

void KeyboardDlg::PollDevice() { link_->PollDevice(); }

LiveLightingState KeyboardDlg::GetLiveLightingState() {
  LiveLightingState state;
  state.record_selected = link_->state().current_record >= 0;
  state.window_visible = IsWindowVisible();
  state.connection = link_->state().connection;
  return state;
}

void KeyboardDlg::SendMusicFrame() {}
void KeyboardDlg::SendScreenFrame() {}
void KeyboardDlg::StartAudio() {}
void KeyboardDlg::DiscoverDevices() { link_->Rediscover(); }
bool KeyboardDlg::DevicePresent() { return link_->state().device_present; }
void KeyboardDlg::EnableMainWindow(bool enable) { EnableWindow(enable ? TRUE : FALSE); }
void KeyboardDlg::CloseWaitDialog() {}
void KeyboardDlg::Sleep(int milliseconds) { ::Sleep(milliseconds); }

// ---- device selection host -------------------------------------------------------------

void KeyboardDlg::CloseDatabase() { configDatabase().Close(); }

void KeyboardDlg::ReadLayout(const std::wstring& layout_name) {
  ReadDeviceLayout(GetAppFolder() + L"layouts\\" + layout_name + L".xml", link_->state().device_type, &layout_);
}

void KeyboardDlg::OpenDatabase() { configDatabase().OpenForProduct(GetDataFolder(), kDatabaseTitle); }

void KeyboardDlg::ResetPageSelection() {
  current_profile_ = 1;
  current_layer_ = 0;
  selected_key_ = 0;
}
