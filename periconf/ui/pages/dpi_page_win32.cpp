/*
 * Shows two kinds of settings side by side. Report rate, DPI stages and debounce time are handled
 * per profile: their messages go to logic_ with the profile number, and the resulting view is
 * copied into the controls. Pointer speed, precision, wheel and double-click bypass logic_ and
 * carry no profile; their rows are read once in Build, and Load leaves them alone. Build comes
 * first, because Size, Load and OnMessage use the controls it creates.
 */
#include "periconf/ui/pages/dpi_page_win32.h"

#include <string>

#include "lumo/controls/check_button.h"
#include "lumo/controls/color_button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/controls/slider.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/notify_codes.h"
#include "lumo/device_controls/dpi_control.h"
#include "periconf/app/device_worker.h"
#include "periconf/settings/pointer_settings_win32.h"
#include "periconf/storage/config_database.h"
#include "periconf/ui/dialogs/mouse_palette_dlg.h"
#include "periconf/ui/pages/page_controls_win32.h"
#include "periconf/ui/skin_images.h"
#include "periconf/ui/window/text_binder.h"

namespace {

// The rate and stage ids must stay consecutive, as controls are created, placed and recognised by
// first id plus index. The logic receives these raw ids as well, so renumbering them affects it
// too. The stage range runs right up to the DPI slider's 551 and has no room to grow.
enum Id : int {
  kPage = 502,
  kRatePanel = 523,
  kRateTitle = 524,
  kFirstRate = 525,  // 525..528
  kSpeedTitle = 529,
  kSpeedSlider = 530,
  kSpeedValue = 531,
  kPrecision = 532,
  kWheelTitle = 533,
  kWheelSlider = 534,
  kWheelValue = 535,
  kWheelPage = 536,
  kDoubleClickTitle = 537,
  kDoubleClickSlider = 538,
  kDoubleClickValue = 539,
  kDebounceLine = 540,
  kDebounceSlider = 541,
  kStagePanel = 542,
  kDpiLine = 543,
  kFirstStage = 544,  // 544..550
  kDpiSlider = 551,
  kDpiMinimum = 552,
  kDpiMaximum = 553,
};

constexpr int kReportRateTitle = 802;
constexpr int kCurrentDpiTitle = 806;
constexpr int kDebounceTitle = 89;
constexpr int kSpeedTitleText = 807;
constexpr int kPrecisionText = 808;
constexpr int kWheelTitleText = 809;
constexpr int kWheelPageText = 810;
constexpr int kDoubleClickTitleText = 811;
constexpr int kStageColourName = 974;
// The order is that of the radios: view.report_rate_radio is an index into it, so 2 stands for
// 500Hz.
constexpr const wchar_t* kRateNames[] = {L"125Hz", L"250Hz", L"500Hz", L"1000Hz"};

// Any code but NotifyScrolled counts as a release, so callers first filter out everything except
// scrolled and clicked.
SliderEvent EventOf(unsigned code) { return code == NotifyScrolled ? SliderEvent::kMoved : SliderEvent::kReleased; }

}  // namespace

// The posting functions hold a reference to host, which must therefore outlive logic_.
DpiPage::DpiPage(PageHost& host)
    : host_(host),
      logic_(configDatabase(), TaskPosting{[&host](int code) { host.PostTask(code, false); },
                                           [&host] { return host.Worker().QueueEmpty(); }}) {}

int DpiPage::ContainerId() const { return kPage; }

// Asked anew for each message or load, so a profile switched elsewhere is picked up without
// telling this page.
int DpiPage::Profile() const { return host_.Worker().selection().current_profile; }

void DpiPage::Build(MPanel& page) {
  page_ = &page;
  TextBinder& texts = host_.Texts();
  MakeShadedPanel(page, kRatePanel);
  MakeShadedPanel(page, kStagePanel);

  texts.Title(MakeText(page, kRateTitle, L""), kReportRateTitle);
  for (int i = 0; i < 4; ++i) rates_[i] = MakeRadio(page, kFirstRate + i, kRateNames[i], L"IDC_MOUSEDPI_STC_REPORTRATE");

  // Each row's title names its slider for screen readers.
  auto row_title = [&](int id, int number) {
    MControlFont* title = MakeText(page, id, L"", kRowText);
    texts.Title(title, number);
    return title;
  };
  MControlFont* speed_title = row_title(kSpeedTitle, kSpeedTitleText);
  // Positions start at 0 but speeds at 1: position 9 is shown as 10, and the last position, 19, as
  // 20.
  speed_ = MakeSlider(page, kSpeedSlider, 0, 19, 0);
  speed_->SetLabelledBy(speed_title);
  speed_value_ = MakeText(page, kSpeedValue, L"", kRowText);
  precision_ = MakeCheck(page, kPrecision, kRowText);
  texts.Title(precision_, kPrecisionText);
  MControlFont* wheel_title = row_title(kWheelTitle, kWheelTitleText);
  wheel_ = MakeSlider(page, kWheelSlider, 0, 11, 3);
  wheel_->SetLabelledBy(wheel_title);
  wheel_value_ = MakeText(page, kWheelValue, L"3", kRowText);
  wheel_page_ = MakeCheck(page, kWheelPage, kRowText);
  texts.Title(wheel_page_, kWheelPageText);
  MControlFont* double_click_title = row_title(kDoubleClickTitle, kDoubleClickTitleText);
  double_click_ = MakeSlider(page, kDoubleClickSlider, 200, 900, 550);
  double_click_->SetLabelledBy(double_click_title);
  double_click_value_ = MakeText(page, kDoubleClickValue, L"550", kRowText);

  dpi_line_ = MakeText(page, kDpiLine, L"");
  // Creates the hidden stages too, so that ShowView can fill the whole stages_ array without
  // testing for null. Only the first kShownStageCount are visible and get a place in Size.
  for (int stage = 0; stage < kStageControlCount; ++stage) {
    auto* control = Make<DPIControl>(page, kFirstStage + stage);
    control->SetVisible(stage < kShownStageCount ? 1 : 0);
    control->SetTextColor(Gdiplus::Color(kWhiteText));
    control->SetImage(skin::kEditBox, 4);
    control->SetTitle((L"DPI " + std::to_wstring(stage + 1)).c_str());
    control->SetColor(logic_.view().stages[stage].color);
    control->SetDPIValue(logic_.view().stages[stage].dpi);
    texts.Tooltip(control->GetColorButton(), kStageColourName);
    stages_[stage] = control;
  }
  MakeText(page, kDpiMinimum, L"100");
  // Counts positions from 0 to 99, not DPI, although the labels at its ends read 100 and 10000.
  // The figure to display comes from the view's line_dpi.
  dpi_slider_ = MakeSlider(page, kDpiSlider, 0, 99, logic_.view().slider_position);
  dpi_slider_->SetLabelledBy(dpi_line_);
  MakeText(page, kDpiMaximum, L"10000");

  debounce_line_ = MakeText(page, kDebounceLine, L"");
  // Here the position is the time itself, 1 to 64 milliseconds, so it needs no conversion.
  debounce_ = MakeSlider(page, kDebounceSlider, 1, 64, logic_.view().debounce_position);
  debounce_->SetLabelledBy(debounce_line_);

  ShowDpiLine();
  // These two lines mix a translated text with a number, so a plain title binding can't renew
  // them. The DPI line is left as it is when the logic returns no value for it.
  texts.Custom([this] {
    if (const auto dpi = DpiLineAfterLanguageChange(logic_.view())) ShowDpiLine(*dpi);
    ShowDebounceLine();
  });
  // Replaces the starting values given to the pointer sliders above with the current settings.
  PointerSettings settings;
  ReadPointerSettings(&settings);
  ShowPointerRows(PointerPageOf(settings));
}

// The rate radios count down from the top and the pointer rows up from the bottom. The last radio
// ends at 294 and the speed title starts at h - 400, so they stay apart from a height of 694
// upwards.
void DpiPage::Size(CRect client) {
  const int w = client.Width();
  const int h = client.Height();
  auto place = [this](int id, CRect rect) {
    if (MControl* c = page_->GetControl(id)) c->SetRect(rect);
  };
  place(kRatePanel, CRect(60, 60, 330, h - 1));
  place(kRateTitle, CRect(80, 120, 280, 150));
  for (int i = 0; i < 4; ++i) place(kFirstRate + i, CRect(80, 150 + 36 * i, 280, 186 + 36 * i));
  place(kSpeedTitle, CRect(80, h - 400, 280, h - 370));
  place(kSpeedSlider, CRect(80, h - 370, 280, h - 340));
  place(kSpeedValue, CRect(280, h - 370, 310, h - 340));
  place(kPrecision, CRect(80, h - 335, 334, h - 305));
  place(kWheelTitle, CRect(80, h - 280, 280, h - 250));
  place(kWheelSlider, CRect(80, h - 250, 280, h - 220));
  place(kWheelValue, CRect(280, h - 250, 310, h - 220));
  place(kWheelPage, CRect(80, h - 215, 280, h - 185));
  place(kDoubleClickTitle, CRect(80, h - 160, 280, h - 130));
  place(kDoubleClickSlider, CRect(80, h - 130, 280, h - 100));
  place(kDoubleClickValue, CRect(280, h - 130, 315, h - 100));

  place(kStagePanel, CRect(350, h - 270, w - 1, h - 1));
  place(kDpiLine, CRect(380, h - 260, 580, h - 230));
  for (int stage = 0; stage < kShownStageCount; ++stage) {
    // Three stages to a row: stage 4 falls in column 1 of row 1, at left 600 and top h - 160. A
    // third row would start at h - 100 and run into the DPI slider at h - 80.
    const int left = 420 + 180 * (stage % 3);
    const int top = h - 220 + 60 * (stage / 3);
    place(kFirstStage + stage, CRect(left, top, left + 160, top + 60));
  }
  place(kDpiMinimum, CRect(420, h - 80, 460, h - 50));
  place(kDpiSlider, CRect(460, h - 80, 880, h - 50));
  place(kDpiMaximum, CRect(880, h - 80, 940, h - 50));
  // The debounce time sits beside the stages, in the panel's free column.
  place(kDebounceLine, CRect(980, h - 220, w - 20, h - 190));
  // The third stage column ends at 420 + 360 + 160 = 940, which leaves this column free from 980
  // on. The slider has a positive width only in a client area wider than 1020.
  place(kDebounceSlider, CRect(980, h - 190, w - 40, h - 160));
}

int DpiPage::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) {
  const int profile = Profile();
  switch (id) {
    case kDpiSlider:
      if (code != NotifyScrolled && code != NotifyClicked) return 0;
      // Movement and release are passed on as separate events, and the whole view is shown
      // afterwards because the stages and the slider draw on the same data.
      logic_.OnDpiSlider(profile, EventOf(code), static_cast<int>(wparam));
      ShowView();
      return 1;
    case kDebounceSlider:
      if (code != NotifyScrolled && code != NotifyClicked) return 0;
      logic_.OnAntishake(profile, EventOf(code), static_cast<int>(wparam));
      // Only the text is renewed; the slider already stands where the user put it.
      ShowDebounceLine();
      return 1;
    case kSpeedSlider:
      // The three pointer sliders act while being moved and ignore the release, unlike the two
      // above.
      if (code != NotifyScrolled) return 0;
      OnPointerSpeed(static_cast<int>(wparam));
      // Shows the speed, one more than the position.
      speed_value_->SetTitle(std::to_wstring(wparam + 1).c_str());
      return 1;
    case kWheelSlider:
      if (code != NotifyScrolled) return 0;
      OnWheelLines(static_cast<int>(wparam));
      wheel_value_->SetTitle(std::to_wstring(wparam).c_str());
      return 1;
    case kDoubleClickSlider:
      if (code != NotifyScrolled) return 0;
      OnDoubleClickTime(static_cast<int>(wparam));
      double_click_value_->SetTitle(std::to_wstring(wparam).c_str());
      return 1;
    default:
      break;
  }
  if (code != NotifyClicked) return 0;
  if (id >= kFirstRate && id < kFirstRate + 4) {
    logic_.OnReportRate(profile, static_cast<int>(id));
    return 1;
  }
  if (id >= kFirstStage && id < kFirstStage + kStageControlCount) {
    HWND window = host_.Window().GetSafeHwnd();
    // The palette is handed over as a function, so opening it is left to the logic, which supplies
    // the current colour. The answer carries both the chosen colour and the preset that the dialog
    // fills in.
    logic_.OnDpiStage(profile, static_cast<int>(id), static_cast<int>(lparam), [window](std::uint32_t current) {
      PaletteChoice choice;
      choice.color = ShowMousePalette(window, current, &choice.preset);
      return choice;
    });
    ShowView();
    return 1;
  }
  if (id == kPrecision) {
    OnPointerPrecision(precision_->GetCheck() != 0);
    return 1;
  }
  if (id == kWheelPage) {
    // The returned line count goes to both the slider and its figure, whether the box was ticked
    // or cleared, so the two agree with the setting.
    const int lines = OnWheelPage(wheel_page_->GetCheck() != 0);
    wheel_->SetProgress(lines);
    wheel_value_->SetTitle(std::to_wstring(lines).c_str());
    return 1;
  }
  return 0;
}

void DpiPage::Load() {
  logic_.LoadDpiPage(Profile());
  ShowView();
}

void DpiPage::ShowView() {
  const DpiPageView& view = logic_.view();
  // A view value outside 0 to 3 leaves all four radios unchecked.
  for (int i = 0; i < 4; ++i) rates_[i]->SetControlCheck(view.report_rate_radio == i ? 1 : 0);
  for (int stage = 0; stage < kStageControlCount; ++stage) {
    DPIControl* control = stages_[stage];
    control->SetDPIValue(view.stages[stage].dpi);
    control->SetColor(view.stages[stage].color);
    if (stage == view.checked_stage) control->SetCheckState(1);
  }
  dpi_slider_->SetProgress(view.slider_position);
  debounce_->SetProgress(view.debounce_position);
  ShowDpiLine();
  ShowDebounceLine();
  page_->UpdateControl(0, 0);
}

// Shows the view's own figure; the overload below also serves the language callback, which may be
// given a different one.
void DpiPage::ShowDpiLine() { ShowDpiLine(logic_.view().line_dpi); }

void DpiPage::ShowDpiLine(int dpi) {
  dpi_line_->SetTitle(DpiLineText(host_.Texts().Text(kCurrentDpiTitle), dpi).c_str());
}

void DpiPage::ShowDebounceLine() {
  const int ms = logic_.view().debounce_position;
  // Borrows the DPI line's formatting for title and number, then adds the unit.
  debounce_line_->SetTitle((DpiLineText(host_.Texts().Text(kDebounceTitle), ms) + L" ms").c_str());
}

// The view holds speed twice, as a slider position and as the figure to show, because the slider
// starts at 0. For the wheel and the double-click time one number serves as both.
void DpiPage::ShowPointerRows(const PointerPageView& view) {
  speed_->SetProgress(view.speed_position);
  speed_value_->SetTitle(std::to_wstring(view.speed).c_str());
  precision_->SetCheck(view.enhanced_precision ? 1 : 0);
  wheel_->SetProgress(view.wheel_lines);
  wheel_value_->SetTitle(std::to_wstring(view.wheel_lines).c_str());
  wheel_page_->SetCheck(view.one_screen_per_notch ? 1 : 0);
  double_click_->SetProgress(view.double_click_ms);
  double_click_value_->SetTitle(std::to_wstring(view.double_click_ms).c_str());
}
