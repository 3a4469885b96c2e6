// KeyboardDlg: start-up, the window's parts, routing of notifications and
// window messages, and what the worker's notices change.
//
// Sections: construction · initialisation · layout · notifications · window
//           messages · worker notices
#include "periconf/ui/keyboard_dlg.h"

#include <shellapi.h>

#include "lumo/controls/tab_layout.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/notify_codes.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/single_instance_win32.h"
#include "periconf/product/device_family.h"
#include "periconf/product/product.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/close_window_tip_dlg.h"
#include "periconf/ui/home_look.h"
#include "periconf/ui/lang_text_win32.h"
#include "periconf/ui/pages/home_page_win32.h"
#include "periconf/ui/pages/page_list_win32.h"
#include "periconf/ui/settings/app_setting_win32.h"
#include "periconf/ui/window/capture_end_win32.h"
#include "periconf/ui/window_ids.h"

namespace {

constexpr UINT_PTR kVersionCheckTimer = 200;
constexpr UINT kVersionCheckDelayMs = 2000;
constexpr unsigned kAnimationTickMs = 10;
// Quit request accepted from other processes; only this first parameter ends us.
constexpr UINT kQuitRequest = 0x069B;
constexpr WPARAM kQuitRequestCode = 610;
// How long our own exit waits for the worker's task in progress.
constexpr int kExitWaitMs = 2000;
// The worker raised notices; the window takes them all at once.
constexpr UINT kWorkerNotice = WM_APP + 1;
// The home tab hides its strip once the strip has finished its own click.
constexpr UINT kShowHome = WM_APP + 2;
// Tooltips of the close button by the close behaviour.
constexpr int kCloseToTrayText = 171;
constexpr int kCloseExitsText = 172;
constexpr int kCloseExits = 2;
constexpr int kCloseHides = 1;
// Texts of the tray menu.
constexpr int kCloseBehaviourItemText = 10;
constexpr int kExitItemText = 11;
constexpr unsigned kWindowIcon = 107;

DeviceCatalogue InstalledCatalogue() {
  DeviceCatalogue catalogue;
  ReadDeviceCatalogue(GetAppFolder() + L"config.xml", &catalogue);
  return catalogue;
}

}  // namespace

// ---- construction -------------------------------------------------------------

KeyboardDlg::KeyboardDlg() : KeyboardDlg(InstalledCatalogue()) {}

KeyboardDlg::KeyboardDlg(DeviceCatalogue catalogue)
    : catalogue_(std::move(catalogue)),
      texts_([](int number) { return GetLangText(number); }),
      title_(*this, texts_),
      tabs_(*this, texts_) {
  worker_ = std::make_unique<DeviceWorker>(catalogue_, WorkerFolders{GetAppFolder() + L"layouts\\", GetDataFolder()});
  worker_->SetCommandInterfaceCheck(IsCommandInterface);
  updates_ = std::make_unique<UpdateActions>(*worker_, catalogue_.software, UpdatePlaces{GetAppFolder(), GetUpdateRoot()});
  pages_ = CreatePages(*this, catalogue_);
  home_ = static_cast<HomePage*>(pages_.front().get());
}

KeyboardDlg::~KeyboardDlg() {
  worker_->notices().Detach();
  // The worker's passes end before the pages and controls they report to.
  worker_.reset();
  updates_.reset();
}

bool KeyboardDlg::StopWorker(int timeout_ms) { return worker_->Stop(timeout_ms); }

// ---- initialisation -------------------------------------------------------------

int KeyboardDlg::OnInitDialog() {
  MDialog::OnInitDialog();
  key_filter_.OpenKeyFilter();
  lightLayerDatabase().OpenLightLayer(GetAppFolder());
  MarkMainWindow(GetSafeHwnd(), kProductTitle);
  ImmAssociateContextEx(GetSafeHwnd(), nullptr, 0);
  notifications_.RegisterHidNotifications(GetSafeHwnd());
  SetTimer(kVersionCheckTimer, kVersionCheckDelayMs);
  SetMTimer(kAnimationTickMs);
  SetIcon(kWindowIcon);
  tray_.Add(GetSafeHwnd(), GetAppFolder() + L"Periconf.ico", kProductTitle);

  HWND window = GetSafeHwnd();
  worker_->live().window_visible = true;
  worker_->notices().Attach([window] { ::PostMessageW(window, kWorkerNotice, 0, 0); });
  worker_->Start();
  PostTask(task::kStartup);
  return 1;
}

void KeyboardDlg::InitUI(CRect client) {
  title_.Build(catalogue_.software.caption.empty() ? kProductTitle : catalogue_.software.caption, kCloseToTrayText);
  ShowCloseTooltip();
  tabs_.Build();
  for (const auto& page : pages_) {
    if (MTabLayout* container = tabs_.Container(page->ContainerId())) page->Build(*container);
  }
  // A press that no control takes drags the whole window.
  EnableWndDrag(1);
  UISize(client);
}

void KeyboardDlg::ReloadTexts() {
  texts_.Apply();
  ShowCloseTooltip();
  ShowLinkState();
}

void KeyboardDlg::ShowCloseTooltip() {
  title_.SetCloseTooltip(ReadAppSetting(kExitModeSetting) == kCloseExits ? kCloseExitsText : kCloseToTrayText);
}

// ---- layout ---------------------------------------------------------------------

void KeyboardDlg::UISize(CRect client) {
  if (!GetControl(control::kCloseButton)) return;
  title_.Size(client);
  tabs_.Size(client);
  for (const auto& page : pages_) page->Size(client);
}

// ---- notifications -----------------------------------------------------------------

int KeyboardDlg::OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) {
  if ((id == control::kKeyboardStrip || id == control::kMouseStrip) && code == NotifyClicked) {
    OnTabSelected(static_cast<int>(id), static_cast<int>(wparam));
    return 1;
  }
  if (id == control::kDeviceList && code == NotifyPressed) {
    OnDevicePressed(static_cast<int>(wparam));
    return 1;
  }
  for (const auto& page : pages_) {
    if (page->OnMessage(id, code, wparam, lparam)) return 1;
  }
  if (code != NotifyClicked) return 0;
  switch (id) {
    case control::kCloseButton:
      OnCloseButton();
      return 1;
    case control::kMinimiseButton:
      OnMinimize();
      return 1;
    case control::kWebsiteButton:
      OpenWebsite();
      return 1;
    default:
      return 0;
  }
}

void KeyboardDlg::OnTabSelected(int strip, int index) {
  const StripItem* item = tabs_.Item(strip, index);
  if (!item) return;
  worker_->live().page_id = item->item_id;
  HideOtherPages(item->page);
  if (!item->page_icon) {
    title_.ShowHomeHeader();
    PostMessageW(kShowHome);
    return;
  }
  title_.ShowPageHeader(item->text, item->page_icon, item->mouse_picture && strip == control::kMouseStrip);
}

void KeyboardDlg::HideOtherPages(int shown) {
  for (const auto& page : pages_) {
    if (page->ContainerId() != shown) page->EndCapture();
  }
}

void KeyboardDlg::OnDevicePressed(int row) {
  const int type = worker_->link().ChooseDevice(row);
  if (type == 0) return;
  title_.ShowSideAreas(true);
  const int strip = type <= device_family::kKeyboardTypeMax ? control::kKeyboardStrip : control::kMouseStrip;
  tabs_.Show(strip, 1);
  if (type != worker_->link().state().device_type) PostTask(task::kSelectDevice);
}

void KeyboardDlg::OnCloseButton() {
  if (ReadAppSetting(kExitModeSetting) == 0) ShowCloseBehaviourDialog(GetSafeHwnd());
  ShowCloseTooltip();
  // A dialog closed without a choice leaves "ask", which exits.
  if (ReadAppSetting(kExitModeSetting) != kCloseHides) ExitProgram();
  ShowWindow(SW_HIDE);
}

void KeyboardDlg::ExitProgram() {
  tray_.Remove();
  ShowWindow(SW_HIDE);
  // The task in progress may be halfway through a macro block: it may
  // finish, but no further task starts, and a stuck one does not hold us.
  worker_->Stop(kExitWaitMs);
  ExitProcess(0);
}

void KeyboardDlg::OnTrayIcon(UINT mouse_message) {
  switch (mouse_message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      BringWindowBack(GetSafeHwnd());
      return;
    case WM_RBUTTONUP:
      ShowTrayMenu(GetSafeHwnd(), texts_.Text(kCloseBehaviourItemText), texts_.Text(kExitItemText));
      return;
    default:
      return;
  }
}

void KeyboardDlg::OpenWebsite() {
  const std::wstring& address = catalogue_.software.website;
  // Only a web address: the catalogue must not be able to start a program.
  if (address.rfind(L"https://", 0) != 0 && address.rfind(L"http://", 0) != 0) return;
  ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void KeyboardDlg::PostTask(int code, bool wait) {
  // Taken first: a task may end before its wait dialog could open.
  const unsigned ends = wait_.EndCount();
  worker_->PostTask(code);
  if (wait) wait_.Show(GetSafeHwnd(), ends);
}

void KeyboardDlg::AnnounceMacrosAdded(const std::vector<int>& macro_ids) {
  for (const auto& page : pages_) page->OnMacrosAdded(macro_ids);
}

// ---- window messages -------------------------------------------------------------

LRESULT KeyboardDlg::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  if (EndsKeyCapture(msg, wparam)) {
    for (const auto& page : pages_) page->EndCapture();
  }
  if (msg == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) &&
      tabs_.SwitchByKey(static_cast<unsigned>(wparam), (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
    return 0;
  }
  switch (msg) {
    case kWorkerNotice:
      OnWorkerNotices();
      return 0;
    case kShowHome:
      if (tabs_.CurrentItemId() == 0) ShowHomePage();
      return 0;
    case WM_DEVICECHANGE:
      return OnDeviceChange(wparam, lparam, worker_->link(), [this](DeviceChangeAction action) {
        if (action == DeviceChangeAction::kDiscover) PostTask(task::kDiscover);
      });
    case WM_SHOWWINDOW:
      // Live lighting frames only while the window can be seen.
      worker_->live().window_visible = wparam != FALSE;
      return MDialog::OnWindowMessage(msg, wparam, lparam);
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED || wparam == SIZE_RESTORED) worker_->live().window_visible = wparam == SIZE_RESTORED;
      return MDialog::OnWindowMessage(msg, wparam, lparam);
    case kQuitRequest:
      if (wparam == kQuitRequestCode) ExitProgram();
      return 0;
    case TrayIcon::kCallbackMessage:
      OnTrayIcon(static_cast<UINT>(lparam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == TrayIcon::kExitCommand) ExitProgram();
      if (LOWORD(wparam) != TrayIcon::kCloseBehaviourCommand) break;
      ShowCloseBehaviourDialog(GetSafeHwnd());
      ShowCloseTooltip();
      return 0;
    case WM_DESTROY:
      // A close from outside: the icon must not outlive the window.
      tray_.Remove();
      break;
    default:
      for (const auto& page : pages_) {
        if (page->OnWindowMessage(msg, wparam, lparam)) return 0;
      }
      break;
  }
  return MDialog::OnWindowMessage(msg, wparam, lparam);
}

void KeyboardDlg::OnTimer(UINT_PTR id) {
  if (id != kVersionCheckTimer) return;
  KillTimer(kVersionCheckTimer);
  PostTask(task::kSoftwareCheck);
}

// ---- worker notices ----------------------------------------------------------------

void KeyboardDlg::OnWorkerNotices() {
  const unsigned notices = worker_->notices().Take();
  if (notices & notice::kBusyChanged) {
    EnableWindow(worker_->Busy() ? FALSE : TRUE);
    // Disabling may have left the keyboard with no window; it comes back here,
    // but never from an edit box the user is typing in.
    if (!worker_->Busy() && GetForegroundWindow() == GetSafeHwnd() && !::GetFocus()) ::SetFocus(GetSafeHwnd());
  }
  if (notices & notice::kCloseWaitDialog) wait_.End();
  if (notices & notice::kLinkChanged) ShowLinkState();
  if (notices & notice::kReloadPages) LoadPages();
  for (const auto& page : pages_) page->OnWorkerNotices(notices);
}

void KeyboardDlg::ShowLinkState() {
  const LinkState state = worker_->link().Snapshot();
  const HomeLook look = LookOf(state);
  home_->Show(state, look);
  title_.SetBattery(state.battery);
  if (look.indicators) title_.ShowIndicators(*look.indicators);
  if (look.connection_icon) title_.SetConnectionIcon(look.connection_icon);
  for (int id : {control::kWakeUpLabel, control::kWakeUpMethod}) {
    MControl* c = GetControl(id);
    if (c && look.wake_up) c->SetVisible(*look.wake_up ? 1 : 0);
  }
  // Only a new device view update moves between the home page and the pages.
  if (state.view_updates == shown_view_updates_) return;
  shown_view_updates_ = state.view_updates;
  if (look.pages) {
    title_.ShowSideAreas(true);
    tabs_.Show(look.strip, 1);
  } else {
    ShowHomePage();
  }
}

void KeyboardDlg::ShowHomePage() {
  worker_->live().page_id = 0;
  HideOtherPages(0);
  title_.ShowHomeHeader();
  tabs_.ShowHome();
  title_.ShowSideAreas(false);
}

void KeyboardDlg::LoadPages() {
  auto layout = worker_->Layout();
  if (layout && layout->mouse_image) title_.SetMousePicture(L"mouse\\" + *layout->mouse_image);
  for (const auto& page : pages_) page->Load();
}
