// The lighting page in the real window under Wine, driven by real clicks
// and key presses, with the simulated mouse's memory as judge. Sound comes
// from a generated source: Wine has no loopback capture. No control may
// change off the window's thread, the live preview included.
#include <windows.h>
#include <gdiplus.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "lumo/controls/color_button.h"
#include "lumo/controls/edit.h"
#include "lumo/controls/slider.h"
#include "lumo/core/thread_check.h"
#include "lumo/device_controls/circle_palette.h"
#include "lumo/device_controls/dlist_box.h"
#include "lumo/device_controls/mouse_light.h"
#include "periconf/app/app_paths_win32.h"
#include "periconf/app/device_worker.h"
#include "periconf/product/light_features.h"
#include "periconf/product/task_codes.h"
#include "periconf/settings/audio_source_win32.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/pages/light_page_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window_ids.h"
#include "tests/settings/synthetic_audio.h"
#include "tests/support/accessible_reader_win32.h"
#include "tests/ui/main_window_fixture_win32.h"

namespace lc = light_control;

namespace {

SyntheticAudio* g_sound = nullptr;

std::atomic<int> g_thread_violations{0};
void CountThreadViolation(const MControl*) { ++g_thread_violations; }

std::unique_ptr<AudioSource> GeneratedSound() {
  auto source = std::make_unique<SyntheticAudio>(SyntheticAudio::Sound::kSilence);
  g_sound = source.get();
  return source;
}
// Before the shared window starts its worker; the data folder as start-up
// makes it, for the configuration database.
const bool kPrepared = (SetAudioSourceFactory(&GeneratedSound), CreateFolderTree(GetDataFolder() + L"db"), true);

constexpr int kLightingTab = 4;
constexpr int kHueName = 977;

// The installed layout's modes: mode number and feature flags.
struct Mode {
  int mode;
  int flags;
};
const Mode kModes[] = {{1, 0x021}, {2, 0x023}, {3, 0x003}, {4, 0x007}, {5, 0x081}, {6, 0x043},
                       {7, 0x023}, {8, 0x047}, {9, 0x400}, {10, 0x200}, {11, 0}};

// One control of each group, and the flag that shows it.
const std::pair<int, int> kGroupProbes[] = {
    {lc::kBrightness, kLightFeatureBrightness}, {lc::kSpeed, kLightFeatureSpeed},
    {lc::kDirectionSecond, kLightFeatureDirection}, {lc::kWheel, kLightFeatureFreeColour},
    {lc::kBlue, kLightFeatureFreeColour}, {lc::kFirstPreset + 6, kLightFeaturePresets},
    {lc::kFirstArea + 5, kLightFeatureAreas}, {lc::kAreaWheel, kLightFeatureAreas},
    {lc::kEffect, kLightFeatureMusic}, {lc::kAmplitude, kLightFeatureMusic}};

void Key(WORD vk) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = vk;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
}

// The screen the screen-colour mode samples: a window of our own above
// everything, black with a known colour at each zone's point.
class PaintedScreen {
 public:
  static constexpr COLORREF kColours[kLightZoneCount] = {0x0000F0, 0x00F000, 0xF00000, 0x00F0F0,
                                                         0xF000F0, 0xF0F000, 0x808080};
  // The same points in other colours: a reader that kept an old picture of
  // the screen would miss the change.
  static constexpr COLORREF kOtherColours[kLightZoneCount] = {0x00F0F0, 0xF000F0, 0x0000F0, 0x00F000,
                                                              0xF0F000, 0xF00000, 0x404040};
  PaintedScreen() {
    painted_ = kColours;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PericonfPaintedScreen";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                              wc.hInstance, nullptr);
    UpdateWindow(window_);
  }
  ~PaintedScreen() { DestroyWindow(window_); }
  void Repaint(const COLORREF* colours) {
    painted_ = colours;
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
  }

 private:
  static inline const COLORREF* painted_ = kColours;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wparam, lparam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all;
    GetClientRect(hwnd, &all);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const auto points = ScreenSamplePoints(all.right, all.bottom);
    for (int z = 0; z < kLightZoneCount; ++z) {
      HBRUSH brush = CreateSolidBrush(painted_[z]);
      RECT square = {points[z].x - 10, points[z].y - 10, points[z].x + 10, points[z].y + 10};
      FillRect(dc, &square, brush);
      DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  HWND window_ = nullptr;
};

// With PERICONF_SHOT_DIR set, saves the window as <dir>/<name>.png.
void Shot(HWND window, const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  if (!GetEnvironmentVariableW(L"PERICONF_SHOT_DIR", dir, MAX_PATH)) return;
  RECT r;
  GetClientRect(window, &r);
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  {
    Gdiplus::Bitmap picture(bitmap, nullptr);
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
      if (std::wstring(codecs[i].MimeType) == L"image/png") {
        picture.Save((std::wstring(dir) + L"\\" + name + L".png").c_str(), &codecs[i].Clsid, nullptr);
      }
    }
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
}

// "RRGGBB" as the simulator writes a colour.
std::string Hex(COLORREF c) {
  char text[8];
  snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

class LightPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    g_thread_violations = 0;
    previous_handler_ = SetThreadViolationHandler(&CountThreadViolation);
    // Linking again when linked already would open the button page later.
    if (!(Linked() && w.Image(control::kConnectionIcon) == skin::kCableIcon)) Relink(true);
    static bool fresh = false;
    if (!fresh) {
      // The database outlives a run in the Wine prefix: start from the defaults.
      configDatabase().ClearAll();
      for (int profile : {1, 2, 3}) configDatabase().WriteDefaultConfig(profile);
      w.dialog().PostTask(task::kReloadPages);
      ASSERT_TRUE(w.PumpUntilIdle());
      fresh = true;
    }
    OpenPage();
  }
  // Links again and waits for the window to show the new link, which opens
  // the button page.
  void Relink(bool cable) {
    DeviceLink& link = w.dialog().worker()->link();
    const int updates = link.Snapshot().view_updates;
    LinkBy(cable);
    ASSERT_TRUE(w.PumpUntil([&] { return link.Snapshot().view_updates != updates; }));
    ASSERT_TRUE(w.PumpUntilIdle());
  }
  // A link change can still open the button page after its first update:
  // the lighting tab is clicked again until the page stays.
  void OpenPage() {
    bool stays = false;
    for (int attempt = 0; attempt < 5 && !stays; ++attempt) {
      w.Click(w.TabCentre(control::kMouseStrip, kLightingTab));
      stays = w.PumpUntil([&] { return w.Shown(lc::kModeList); }, 5000) && w.PumpUntilIdle();
      w.Pump(500);
      stays = stays && w.Shown(lc::kModeList);
    }
    ASSERT_TRUE(stays);
  }
  // The mode list is the program's list of entries, with its circle icons.
  DListBox* List() { return dynamic_cast<DListBox*>(w.Control(lc::kModeList)); }
  void SelectMode(int mode) {
    const int row = List()->FindItemData(mode);
    ASSERT_GE(row, 0) << mode;
    const CRect r = List()->GetItemRect(row);
    w.Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(w.PumpUntilIdle());
    ASSERT_EQ(List()->GetCurSel(), row);
  }
  std::string Light(const std::string& field) { return w.Memory()["profile1.light." + field]; }
  std::string Live(int zone) { return w.Memory()["live.zone" + std::to_string(zone)]; }
  bool LiveColoursAre(const COLORREF* colours) {
    for (int z = 0; z < kLightZoneCount; ++z) {
      if (Live(z) != Hex(colours[z])) return false;
    }
    return true;
  }
  int LiveFrames() { return std::atoi(w.Memory()["live.frames"].c_str()); }
  // Live frames as the mouse received them: the log has every one at once,
  // while the memory file of a live stream is rewritten only now and then.
  long LoggedLiveFrames() {
    const auto frames = w.Frames();
    return std::count_if(frames.begin(), frames.end(), [](const mousesim::FrameLogEntry& f) {
      return f.bytes.size() > 3 && f.bytes[2] == 0xFC && f.bytes[3] == 0x0B;
    });
  }
  // Types `text` into an edit and ends the editing with Enter.
  void Type(int id, const char* text) {
    w.ClickControl(id);
    Key(VK_END);
    for (int i = 0; i < 4; ++i) Key(VK_BACK);
    for (const char* c = text; *c; ++c) Key(static_cast<WORD>(*c));
    Key(VK_RETURN);
    w.Pump(200);
  }
  void ExpectNoLiveFrames(const char* why);
  std::wstring EditText(int id) { return dynamic_cast<MEdit*>(w.Control(id))->GetEditText(); }
  // The colour edits as "RRGGBB", as the mouse's memory says a colour.
  std::string EditsHex() {
    char hex[8];
    snprintf(hex, sizeof hex, "%02X%02X%02X", std::stoi(EditText(lc::kRed)), std::stoi(EditText(lc::kGreen)),
             std::stoi(EditText(lc::kBlue)));
    return hex;
  }
  // The hue ring's value as a screen reader reads it.
  std::wstring RingValue() {
    for (const AccessibleChild& child : ReadAccessibleChildren(w.hwnd())) {
      if (child.role == ROLE_SYSTEM_SLIDER && child.name == Text(kHueName)) return child.value;
    }
    return L"";
  }
  // Whether the preview shows `hex` ("RRGGBB", as the mouse's memory says it) in the zone.
  bool PreviewShows(int zone, const std::string& hex) {
    auto* preview = dynamic_cast<MouseLight*>(w.Control(lc::kPreview));
    return preview && Hex(preview->GetLightColor(zone)) == hex;
  }
  void TearDown() override {
    SetThreadViolationHandler(previous_handler_);
    EXPECT_EQ(g_thread_violations, 0) << "controls changed off the window's thread";
    MainWindowTest::TearDown();
  }

  ThreadViolationHandler previous_handler_ = nullptr;
};

TEST_F(LightPageTest, EachModeShowsItsGroupsAndReachesTheMouse) {
  ASSERT_EQ(List()->GetItemCount(), static_cast<int>(std::size(kModes)));
  for (const Mode& m : kModes) {
    SelectMode(m.mode);
    w.Pump(300);
    Shot(w.hwnd(), (L"light-mode-" + std::to_wstring(m.mode)).c_str());
    for (auto [id, flag] : kGroupProbes) EXPECT_EQ(w.Shown(id), (m.flags & flag) != 0) << m.mode << " " << id;
    if (m.flags & (kLightFeatureMusic | kLightFeatureScreen)) continue;
    EXPECT_EQ(Light("mode"), std::to_string(m.mode - 1));
    EXPECT_EQ(Light("brightness"), "3");
    EXPECT_EQ(Light("speed"), "1");
    EXPECT_EQ(Light("color"), "FFFFFF");
  }
}

TEST_F(LightPageTest, ParametersReachTheMouse) {
  SelectMode(4);  // brightness, speed, direction
  const CRect slider = w.Control(lc::kBrightness)->GetRect();
  w.Click(POINT{slider.left + 2, (slider.top + slider.bottom) / 2});
  ASSERT_TRUE(w.PumpUntil([&] { return Light("brightness") == "0"; }));
  w.ClickControl(lc::kDirectionSecond);
  ASSERT_TRUE(w.PumpUntil([&] { return Light("direction") == "1"; }));

  SelectMode(1);  // brightness, free colour
  Type(lc::kRed, "300");
  Type(lc::kGreen, "16");
  Type(lc::kBlue, "0");
  EXPECT_EQ(EditText(lc::kRed), L"255");
  ASSERT_TRUE(w.PumpUntil([&] { return Light("color") == "FF1000"; }));
  EXPECT_EQ(Light("mode"), "0");

  // A press on the ring's right: the colour under it goes to the edits and the mouse.
  auto* ring = dynamic_cast<CirclePalette*>(w.Control(lc::kWheel));
  w.Click(POINT{ring->GetRect().right - 16, ring->GetRect().CenterPoint().y});
  ASSERT_TRUE(w.PumpUntilIdle());
  ASSERT_TRUE(w.PumpUntil([&] { return Light("color") == EditsHex(); }));
  EXPECT_NE(Light("color"), "FF1000");
  // An arrow key on the ring, reached by Tab, turns its hue ten degrees back:
  // the colour of that hue, as the ring makes it, goes to the edits and the mouse.
  ASSERT_EQ(RingValue(), std::to_wstring(ring->GetHue()));
  const int turned = (ring->GetHue() + 350) % 360;
  const std::string colour = Hex(CirclePalette::HueColour(turned));
  ASSERT_TRUE(TabTo(ring));
  Key(VK_LEFT);
  ASSERT_TRUE(w.PumpUntil([&] { return Light("color") == colour; }));
  EXPECT_EQ(EditsHex(), colour);
  EXPECT_EQ(RingValue(), std::to_wstring(turned));

  SelectMode(6);  // presets
  w.ClickControl(lc::kFirstPreset + 3);
  ASSERT_TRUE(w.PumpUntil([&] { return Light("preset") == "3"; }));
  EXPECT_EQ(Light("mode"), "5");
}

TEST_F(LightPageTest, AreaColoursAreStoredAndShownButNotSent) {
  SelectMode(5);
  const std::string sent = Light("color");
  w.ClickControl(lc::kFirstArea + 2);
  Type(lc::kAreaRed, "0");
  Type(lc::kAreaGreen, "0");
  Type(lc::kAreaBlue, "200");
  ASSERT_TRUE(w.PumpUntilIdle());
  std::wstring stored;
  configDatabase().GetConfigValue(1, L"lightmode5_area2_rgb", &stored);
  EXPECT_EQ(stored, std::to_wstring(200 * 65536));
  EXPECT_EQ(dynamic_cast<CColorButton*>(w.Control(lc::kFirstArea + 2))->GetColor(), 200ul * 65536);
  EXPECT_EQ(Light("color"), sent);
}

TEST_F(LightPageTest, EachProfileShowsItsOwnModeAndParameters) {
  SelectMode(2);
  // What a profile switch does after telling the mouse: the pages reload
  // from the now active profile.
  auto load = [&](int profile) {
    configDatabase().SetActiveProfile(profile);
    w.dialog().PostTask(task::kReloadPages);
    ASSERT_TRUE(w.PumpUntilIdle());
    w.Pump(200);
  };
  load(2);
  EXPECT_EQ(List()->GetItemData(List()->GetCurSel()), 4);  // the layout's default
  SelectMode(1);
  const CRect slider = w.Control(lc::kBrightness)->GetRect();
  w.Click(POINT{slider.left + 2, (slider.top + slider.bottom) / 2});
  ASSERT_TRUE(w.PumpUntilIdle());
  load(1);
  EXPECT_EQ(List()->GetItemData(List()->GetCurSel()), 2);
  EXPECT_EQ(dynamic_cast<MSlider*>(w.Control(lc::kBrightness))->GetProgress(), 3);
  load(2);
  EXPECT_EQ(List()->GetItemData(List()->GetCurSel()), 1);
  EXPECT_EQ(dynamic_cast<MSlider*>(w.Control(lc::kBrightness))->GetProgress(), 0);
  load(1);
}

// Live frames stop on another page: the mouse receives no more of them.
void LightPageTest::ExpectNoLiveFrames(const char* why) {
  // A frame the worker had already begun may still land, and the simulated
  // mouse writes a live stream to its log only every half second.
  w.Pump(800);
  const long frames = LoggedLiveFrames();
  w.Pump(700);
  EXPECT_EQ(LoggedLiveFrames(), frames) << why;
}

TEST_F(LightPageTest, MusicLightsTheZonesFromTheSound) {
  ASSERT_NE(g_sound, nullptr);
  g_sound->SetSound(SyntheticAudio::Sound::kSilence);
  SelectMode(10);
  ASSERT_TRUE(w.PumpUntil([&] { return LiveFrames() > 0 && Live(0) == "000000" && Live(6) == "000000"; }));
  g_sound->SetSound(SyntheticAudio::Sound::kTone);
  // The first effect: rows from red at the bottom to cyan at the top.
  ASSERT_TRUE(w.PumpUntil([&] { return Live(0) == "00FEFE" && Live(6) == "FE0000"; }));
  EXPECT_EQ(Live(2), "00FE00");
  EXPECT_EQ(Live(4), "FEFE00");
  EXPECT_TRUE(w.PumpUntil([&] { return PreviewShows(0, "00FEFE") && PreviewShows(6, "FE0000"); }))
      << "the preview shows what the mouse lights";
  Shot(w.hwnd(), L"light-music-lit");
  g_sound->SetSound(SyntheticAudio::Sound::kSilence);
  ASSERT_TRUE(w.PumpUntil([&] { return Live(0) == "000000" && Live(5) == "000000"; }));
  g_sound->SetSound(SyntheticAudio::Sound::kTone);
  w.Click(w.TabCentre(control::kMouseStrip, 1));
  ExpectNoLiveFrames("another page");
  g_sound->SetSound(SyntheticAudio::Sound::kSilence);
}

// Last: it hides the window.
TEST_F(LightPageTest, ScreenColoursGoToTheMouseByCableWhileThePageShows) {
  SelectMode(9);
  {
    PaintedScreen screen;
    ASSERT_TRUE(w.PumpUntil([&] { return LiveColoursAre(PaintedScreen::kColours); }));
    screen.Repaint(PaintedScreen::kOtherColours);
    ASSERT_TRUE(w.PumpUntil([&] { return LiveColoursAre(PaintedScreen::kOtherColours); }));
  }
  Shot(w.hwnd(), L"light-screen-sync");
  w.Click(w.TabCentre(control::kMouseStrip, 1));
  ExpectNoLiveFrames("another page");
  OpenPage();
  ShowWindow(w.hwnd(), SW_HIDE);
  ExpectNoLiveFrames("hidden window");
  ShowWindow(w.hwnd(), SW_SHOW);
}

}  // namespace
