// The real main window at the display scale at_display_scale started this
// program with (96, 120, 144 or 192 DPI): the window's size follows the
// scale while its layout stays in 96-DPI units, and real clicks at the
// scaled points reach the controls the tests name, and a skin picture on
// screen has edges as steep as its 1x rendering (an image stretched up is
// blurred). No text a control draws, on any page of either family or in
// the main dialogs, in English or Chinese, is cut at the scale. With
// PERICONF_SHOTS set it leaves a picture of every page.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "lumo/core/display_scale.h"
#include "lumo/core/geometry.h"
#include "lumo/core/mcontrol.h"
#include "lumo/core/render/render.h"
#include "lumo/core/render/skin_paths.h"
#include "lumo/core/scoped_handles.h"
#include "lumo/core/surface.h"
#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/paint_manager.h"
#include "periconf/app/language_setting_win32.h"
#include "periconf/product/language_ids.h"
#include "periconf/product/product.h"
#include "periconf/ui/window_ids.h"
#include "tests/support/main_dialogs_win32.h"
#include "tests/support/modal_script_win32.h"
#include "tests/ui/cut_text_watch_win32.h"
#include "tests/ui/main_window_fixture_win32.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

// Before the first test builds the shared window: both families' pages show.
const bool kCatalogueChosen = (MainWindow::UseCatalogue(SimulatedKeyboardCatalogue()), true);

int ExpectedDpi() {
  const char* dpi = std::getenv("PERICONF_EXPECT_DPI");
  return dpi ? std::atoi(dpi) : 96;
}

// The steepest step of one colour channel between neighbouring pixels of a
// surface: a blurred edge spreads that step over several pixels.
int SteepestStep(const Surface& surface) {
  int steepest = 0;
  for (int y = 0; y < surface.PixelHeight(); ++y) {
    const uint32_t* row = surface.Bits() + y * surface.PixelWidth();
    for (int x = 1; x < surface.PixelWidth(); ++x) {
      for (int shift : {0, 8, 16}) {
        const int step = static_cast<int>((row[x] >> shift) & 0xFF) - static_cast<int>((row[x - 1] >> shift) & 0xFF);
        steepest = std::max(steepest, std::abs(step));
      }
    }
  }
  return steepest;
}

class DisplayScaleTest : public MainWindowTest {
 public:
  // What the window shows in a rectangle of layout units, at its pixels.
  void CaptureWindow(const CRect& units, Surface* shot) {
    const ScopedPaintScale scale(w.dialog().GetScale());
    ASSERT_TRUE(shot->Create(units.Width(), units.Height()));
    shot->SetPixelMapping(true);
    const CRect pixels = w.dialog().GetScale().ToPixels(units);
    const ScopedGetDC window(w.hwnd());
    BitBlt(shot->DC(), 0, 0, pixels.Width(), pixels.Height(), window.Get(), pixels.left, pixels.top, SRCCOPY);
    GdiFlush();
  }
  // The skin file's first frame (of `frames` side by side) drawn at its own
  // size over the colour behind it.
  void RenderAtOneX(const std::wstring& file, int frames, uint32_t behind, Surface* rendering) {
    auto image = MRender::LoadImageFromFile(SkinFolder(L"theme1\\") + file);
    ASSERT_NE(image, nullptr) << "no skin file " << std::string(file.begin(), file.end());
    const int cx = static_cast<int>(image->GetWidth()) / frames, cy = static_cast<int>(image->GetHeight());
    ASSERT_TRUE(rendering->Create(cx, cy));
    rendering->Fill(CRect(0, 0, cx, cy), behind | 0xFF000000u);
    Gdiplus::Graphics g(rendering->DC());
    g.DrawImage(image.get(), Gdiplus::Rect(0, 0, cx, cy), 0, 0, cx, cy, Gdiplus::UnitPixel);
    g.Flush(Gdiplus::FlushIntentionSync);
  }
};

TEST_F(DisplayScaleTest, TheWindowTakesTheScaleItWasStartedAt) {
  ASSERT_TRUE(kCatalogueChosen);
  EXPECT_EQ(ScaleOfWindow(w.hwnd()).dpi, ExpectedDpi());
}

TEST_F(DisplayScaleTest, TheWindowsSizeFollowsTheScaleAndItsLayoutDoesNot) {
  const int dpi = ExpectedDpi();
  RECT pixels{};
  ASSERT_TRUE(::GetClientRect(w.hwnd(), &pixels));
  EXPECT_EQ(pixels.right, MulDiv(1200, dpi, 96));
  EXPECT_EQ(pixels.bottom, MulDiv(720, dpi, 96));
  CRect units;
  ASSERT_TRUE(w.dialog().GetClientRect(units));
  EXPECT_EQ(units.Width(), 1200);
  EXPECT_EQ(units.Height(), 720);
}

TEST_F(DisplayScaleTest, ClicksAtScaledPointsReachTheControlsTheyName) {
  LinkByReceiver();
  struct {
    int tab;
    int page;
    const wchar_t* shot;
  } tabs[] = {{1, 501, L"buttons.bmp"}, {2, 53, L"macros.bmp"}, {3, 502, L"dpi.bmp"},
              {4, 503, L"lighting.bmp"}, {5, 504, L"settings.bmp"}};
  const int pages[] = {53, 501, 502, 503, 504};
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.page);
    w.Click(w.TabCentre(control::kMouseStrip, tab.tab));
    for (int page : pages) EXPECT_EQ(w.Shown(page), page == tab.page) << page;
    w.Pump(300);
    SaveShot(w.hwnd(), tab.shot);
  }
  // The 250 Hz report rate of the DPI page, judged by the mouse's memory.
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  w.ClickControl(526);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(200);
  EXPECT_EQ(w.Memory()["profile1.report_rate"], "1");
  w.Click(w.TabCentre(control::kMouseStrip, 0));
  w.Pump(300);
  SaveShot(w.hwnd(), L"home.bmp");
}

// Stretched up from 1x, the steepest edge of a skin picture loses a fifth
// at 125 %, a third at 150 % and half at 200 %; drawn from the denser file,
// a thin stroke keeps more than 85 % of it even at 125 %, where the 1.5x
// file is drawn a little smaller. `units` holds the picture's first frame
// alone.
void ExpectAsSharpAsAtOneX(DisplayScaleTest& t, const CRect& units, const std::wstring& file, int frames = 1) {
  SCOPED_TRACE(std::string(file.begin(), file.end()));
  Surface shot;
  t.CaptureWindow(units, &shot);
  Surface rendering;
  t.RenderAtOneX(file, frames, shot.Bits()[0] & 0xFFFFFF, &rendering);
  const int at_one_x = SteepestStep(rendering);
  ASSERT_GT(at_one_x, 64) << "the picture has no edge to judge";
  EXPECT_GE(SteepestStep(shot) * 20, at_one_x * 17) << "on screen " << SteepestStep(shot) << ", at 1x " << at_one_x;
}

void ExpectPictureAsSharpAsAtOneX(DisplayScaleTest& t) {
  MControl* picture = t.w.Control(control::kMousePicture);
  ASSERT_NE(picture, nullptr);
  ExpectAsSharpAsAtOneX(t, picture->GetRect(), t.w.Image(control::kMousePicture));
}

// The icon of a tab of a vertical strip, centred in the tab. A tab holds
// its own icon file, not one of the window's shared images.
CRect TabIcon(MTabCtrl& strip, int index) {
  const TabItemInfo* item = strip.GetItemInfo(index);
  if (!item) return CRect();
  const int left = item->rect.left + (item->rect.Width() - item->frame_width) / 2;
  const int top = item->rect.top + (item->rect.Height() - item->frame_height) / 2;
  return CRect(left, top, left + item->frame_width, top + item->frame_height);
}

TEST_F(DisplayScaleTest, ASkinPictureIsAsSharpOnScreenAsAtOneX) {
  LinkByReceiver();
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  ASSERT_TRUE(w.Shown(control::kMousePicture));
  w.Pump(300);
  MTabCtrl* strip = w.Strip(control::kMouseStrip);
  ASSERT_NE(strip, nullptr);
  MControl* picture = w.Control(control::kMousePicture);
  ASSERT_NE(picture, nullptr);
  // The tabs neither selected nor under the pointer show their first frame.
  const struct {
    CRect units;
    std::wstring file;
    int frames;
  } pictures[] = {
      {picture->GetRect(), w.Image(control::kMousePicture), 1},
      {TabIcon(*strip, 1), L"icon\\tab_mousekey.png", strip->GetItemInfo(1)->frame_count},
      {TabIcon(*strip, 5), L"icon\\tab_config.png", strip->GetItemInfo(5)->frame_count},
  };
  for (const auto& shown : pictures) ExpectAsSharpAsAtOneX(*this, shown.units, shown.file, shown.frames);
}

TEST_F(DisplayScaleTest, AMoveToAMonitorOfAnotherScaleLaysTheWindowOutAgain) {
  LinkByReceiver();
  w.Click(w.TabCentre(control::kMouseStrip, 3));
  ASSERT_TRUE(w.Shown(control::kMousePicture));
  const int before = w.dialog().GetScale().dpi;
  const int after = before < 192 ? 192 : 96;
  RECT original{};
  ASSERT_TRUE(GetWindowRect(w.hwnd(), &original));
  // What Windows sends as the window crosses onto the other monitor.
  const auto move = [&](int dpi) {
    RECT suggested{original.left, original.top, original.left + MulDiv(1200, dpi, 96),
                   original.top + MulDiv(720, dpi, 96)};
    SendMessageW(w.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    w.Pump(300);
    return suggested;
  };
  const RECT suggested = move(after);
  RECT now{};
  GetWindowRect(w.hwnd(), &now);
  EXPECT_TRUE(EqualRect(&now, &suggested)) << now.right - now.left << " x " << now.bottom - now.top;
  CRect units;
  w.dialog().GetClientRect(units);
  EXPECT_EQ(units.Width(), 1200);
  EXPECT_EQ(units.Height(), 720);
  ExpectPictureAsSharpAsAtOneX(*this);
  // A click at the new scale still lands on the control it names.
  w.ClickControl(527);
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Pump(200);
  EXPECT_EQ(w.Memory()["profile1.report_rate"], "2");
  move(before);
}

// The native box an edit opens for typing lies over the edit, in the
// window's pixels, whatever the scale.
TEST_F(DisplayScaleTest, AnEditOpensItsTypingBoxOverItself) {
  constexpr int kNewMacro = 100, kPlayCount = 106;
  LinkByReceiver();
  ASSERT_TRUE(w.PumpUntilIdle());
  w.Click(w.TabCentre(control::kMouseStrip, 2));
  ASSERT_TRUE(w.PumpUntil([&] { return w.Shown(kNewMacro) && !w.Shown(501); }));
  // A macro of its own makes its play count editable.
  w.ClickControl(kNewMacro);
  ASSERT_TRUE(w.PumpUntil([&] { return w.Control(kPlayCount)->IsEnabled() != 0; }, 3000));
  w.ClickControl(kPlayCount);
  w.Pump(200);
  HWND box = GetFocus();
  ASSERT_NE(box, w.hwnd()) << "no typing box took the focus";
  ASSERT_EQ(GetParent(box), w.hwnd());
  CRect typing;
  GetWindowRect(box, &typing);
  CRect edit = w.dialog().GetScale().ToPixels(w.Control(kPlayCount)->GetRect());
  MapWindowPoints(w.hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&edit), 2);
  EXPECT_GE(typing.left, edit.left);
  EXPECT_GE(typing.top, edit.top);
  EXPECT_LE(typing.right, edit.right);
  EXPECT_LE(typing.bottom, edit.bottom);
  EXPECT_GT(typing.Width() * 2, edit.Width()) << "the box is too narrow for the edit";
  w.Click(w.TabCentre(control::kMouseStrip, 3));
}

// ---- cut text --------------------------------------------------------------------

class CutTextTest : public DisplayScaleTest {
 public:
  ~CutTextTest() override {
    CurrentLanguageId = language::kEnglish;
    w.dialog().ReloadTexts();
  }
  // Each control draws all its looks again while watched.
  void RedrawEverything() {
    PaintManager& manager = w.dialog().GetPaintManager();
    for (const auto* list : {&manager.GetAreas(), &manager.GetControls()}) {
      for (MControl* control : *list) control->UpdateControl(1, 0);
    }
    w.Pump(200);
  }
  // Every page of the strip, the home page (its first item) last, in both languages.
  void ShowEveryPage(int strip, const std::string& family) {
    const int pages = w.Strip(strip)->GetItemCount();
    ASSERT_GT(pages, 2);
    for (int page = 1; page <= pages; ++page) {
      w.Strip(strip)->SetSelectItem(page % pages);
      w.Pump(100);
      for (const int language : {language::kEnglish, language::kChinese}) {
        const std::string where = family + "-page" + std::to_string(page % pages) + "-" + std::to_string(language);
        watch.Where(where);
        CurrentLanguageId = language;
        w.dialog().ReloadTexts();
        RedrawEverything();
        SaveShot(w.hwnd(), std::wstring(where.begin(), where.end()).append(L".bmp").c_str());
      }
      CurrentLanguageId = language::kEnglish;
      w.dialog().ReloadTexts();
    }
  }
  void ExpectNoTextCut() {
    EXPECT_GT(watch.Watched(), 50) << "the watch saw too little to judge";
    for (const auto& [cut, where] : watch.Cut()) ADD_FAILURE() << where << ": " << cut;
  }

  CutTextWatch watch;
};

TEST_F(CutTextTest, NoTextOfAMousePageIsCut) {
  LinkBy(true);
  ASSERT_TRUE(w.PumpUntilIdle());
  ShowEveryPage(control::kMouseStrip, "mouse");
  ExpectNoTextCut();
}

TEST_F(CutTextTest, NoTextOfAKeyboardPageIsCut) {
  LinkKeyboard();
  if (HasFatalFailure()) return;
  ShowEveryPage(control::kKeyboardStrip, "keyboard");
  ExpectNoTextCut();
}

TEST_F(CutTextTest, NoTextOfAMainDialogIsCut) {
  for (const int language : {language::kEnglish, language::kChinese}) {
    CurrentLanguageId = language;
    for (const DialogOpening& dialog : MainDialogs()) {
      watch.Where(std::string(dialog.name) + " in " + std::to_string(language));
      ModalScript script;
      script.WaitFor(dialog.title).Then([] {}).Then([&] {
        if (MDialog* shown = FindDialog(dialog.title)) PostMessageW(shown->GetSafeHwnd(), WM_CLOSE, 0, 0);
      });
      script.Run([&] { dialog.open(w.hwnd()); });
      EXPECT_TRUE(script.Finished()) << dialog.name;
    }
  }
  ExpectNoTextCut();
}

}  // namespace
