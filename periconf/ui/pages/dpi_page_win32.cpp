#include "periconf/ui/pages/dpi_page_win32.h"

#include <string>

#include "lumo/controls/check_button.h"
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
constexpr int kPointerTitles[][2] = {{kSpeedTitle, 807}, {kPrecision, 808}, {kWheelTitle, 809},
                                     {kWheelPage, 810},  {kDoubleClickTitle, 811}};
constexpr const wchar_t* kRateNames[] = {L"125Hz", L"250Hz", L"500Hz", L"1000Hz"};
constexpr int kShownStages = 6;

SliderEvent EventOf(unsigned code) { return code == NotifyScrolled ? SliderEvent::kMoved : SliderEvent::kReleased; }

}  // namespace

DpiPage::DpiPage(PageHost& host)
    : host_(host),
      logic_(configDatabase(), TaskPosting{[&host](int code) { host.PostTask(code, false); },
                                           [&host] { return host.Worker().QueueEmpty(); }}) {}

int DpiPage::ContainerId() const { return kPage; }

int DpiPage::Profile() const { return host_.Worker().selection().current_profile; }

MControlFont* DpiPage::Font(int id) const { return dynamic_cast<MControlFont*>(page_->GetControl(id)); }

void DpiPage::Build(MPanel& page) {
  page_ = &page;
  TextBinder& texts = host_.Texts();
  MakeShadedPanel(page, kRatePanel);
  MakeShadedPanel(page, kStagePanel);

  texts.Title(MakeText(page, kRateTitle, L""), kReportRateTitle);
  for (int i = 0; i < 4; ++i) MakeRadio(page, kFirstRate + i, kRateNames[i], L"IDC_MOUSEDPI_STC_REPORTRATE");

  MakeText(page, kSpeedTitle, L"", kRowText);
  MakeSlider(page, kSpeedSlider, 0, 19, 0);
  MakeText(page, kSpeedValue, L"", kRowText);
  MakeCheck(page, kPrecision, kRowText);
  MakeText(page, kWheelTitle, L"", kRowText);
  MakeSlider(page, kWheelSlider, 0, 11, 3);
  MakeText(page, kWheelValue, L"3", kRowText);
  MakeCheck(page, kWheelPage, kRowText);
  MakeText(page, kDoubleClickTitle, L"", kRowText);
  MakeSlider(page, kDoubleClickSlider, 200, 900, 550);
  MakeText(page, kDoubleClickValue, L"550", kRowText);
  for (const auto& [id, number] : kPointerTitles) texts.Title(page.GetControl(id), number);

  MakeText(page, kDpiLine, L"");
  for (int stage = 0; stage < kStageControlCount; ++stage) {
    auto* control = dynamic_cast<DPIControl*>(
        page.CreateControl(L"DPIControl", kFirstStage + stage, CRect(), L"", stage < kShownStages ? 1 : 0, 1));
    control->SetTextColor(Gdiplus::Color(kWhiteText));
    control->SetImage(skin::kEditBox, 4);
    control->SetTitle((L"DPI " + std::to_wstring(stage + 1)).c_str());
    control->SetColor(logic_.view().stages[stage].color);
    control->SetDPIValue(logic_.view().stages[stage].dpi);
  }
  MakeText(page, kDpiMinimum, L"100");
  MakeSlider(page, kDpiSlider, 0, 99, logic_.view().slider_position);
  MakeText(page, kDpiMaximum, L"10000");

  MakeText(page, kDebounceLine, L"");
  MakeSlider(page, kDebounceSlider, 1, 64, logic_.view().debounce_position);

  texts.Custom([this] {
    ShowDpiLine();
    ShowDebounceLine();
  });
  PointerSettings settings;
  ReadPointerSettings(&settings);
  ShowPointerRows(PointerPageOf(settings));
}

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
  for (int stage = 0; stage < kShownStages; ++stage) {
    const int left = 420 + 180 * (stage % 3);
    const int top = h - 220 + 60 * (stage / 3);
    place(kFirstStage + stage, CRect(left, top, left + 160, top + 60));
  }
  place(kDpiMinimum, CRect(420, h - 80, 460, h - 50));
  place(kDpiSlider, CRect(460, h - 80, 880, h - 50));
  place(kDpiMaximum, CRect(880, h - 80, 940, h - 50));
  // The debounce time sits beside the stages, in the panel's free column.
  place(kDebounceLine, CRect(980, h - 220, w - 20, h - 190));
  place(kDebounceSlider, CRect(980, h - 190, w - 40, h - 160));
}

int DpiPage::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) {
  const int profile = Profile();
  switch (id) {
    case kDpiSlider:
      if (code != NotifyScrolled && code != NotifyClicked) return 0;
      logic_.OnDpiSlider(profile, EventOf(code), static_cast<int>(wparam));
      ShowView();
      return 1;
    case kDebounceSlider:
      if (code != NotifyScrolled && code != NotifyClicked) return 0;
      logic_.OnAntishake(profile, EventOf(code), static_cast<int>(wparam));
      ShowDebounceLine();
      return 1;
    case kSpeedSlider:
      if (code != NotifyScrolled) return 0;
      OnPointerSpeed(static_cast<int>(wparam));
      Font(kSpeedValue)->SetTitle(std::to_wstring(wparam + 1).c_str());
      return 1;
    case kWheelSlider:
      if (code != NotifyScrolled) return 0;
      OnWheelLines(static_cast<int>(wparam));
      Font(kWheelValue)->SetTitle(std::to_wstring(wparam).c_str());
      return 1;
    case kDoubleClickSlider:
      if (code != NotifyScrolled) return 0;
      OnDoubleClickTime(static_cast<int>(wparam));
      Font(kDoubleClickValue)->SetTitle(std::to_wstring(wparam).c_str());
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
    logic_.OnDpiStage(profile, static_cast<int>(id), static_cast<int>(lparam), [window](std::uint32_t current) {
      PaletteChoice choice;
      choice.color = ShowMousePalette(window, current, &choice.preset);
      return choice;
    });
    ShowView();
    return 1;
  }
  if (id == kPrecision) {
    OnPointerPrecision(dynamic_cast<CCheckButton*>(page_->GetControl(id))->GetCheck() != 0);
    return 1;
  }
  if (id == kWheelPage) {
    const int lines = OnWheelPage(dynamic_cast<CCheckButton*>(page_->GetControl(id))->GetCheck() != 0);
    dynamic_cast<MSlider*>(page_->GetControl(kWheelSlider))->SetProgress(lines);
    Font(kWheelValue)->SetTitle(std::to_wstring(lines).c_str());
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
  for (int i = 0; i < 4; ++i) {
    auto* radio = dynamic_cast<CRadioButton*>(page_->GetControl(kFirstRate + i));
    radio->SetControlCheck(view.report_rate_radio == i ? 1 : 0);
  }
  for (int stage = 0; stage < kStageControlCount; ++stage) {
    auto* control = dynamic_cast<DPIControl*>(page_->GetControl(kFirstStage + stage));
    control->SetDPIValue(view.stages[stage].dpi);
    control->SetColor(view.stages[stage].color);
    if (stage == view.checked_stage) control->SetCheckState(1);
  }
  dynamic_cast<MSlider*>(page_->GetControl(kDpiSlider))->SetProgress(view.slider_position);
  dynamic_cast<MSlider*>(page_->GetControl(kDebounceSlider))->SetProgress(view.debounce_position);
  ShowDpiLine();
  ShowDebounceLine();
  page_->UpdateControl(0, 0);
}

void DpiPage::ShowDpiLine() {
  Font(kDpiLine)->SetTitle(DpiLineText(host_.Texts().Text(kCurrentDpiTitle), logic_.view().line_dpi).c_str());
}

void DpiPage::ShowDebounceLine() {
  const int ms = logic_.view().debounce_position;
  Font(kDebounceLine)->SetTitle((DpiLineText(host_.Texts().Text(kDebounceTitle), ms) + L" ms").c_str());
}

void DpiPage::ShowPointerRows(const PointerPageView& view) {
  dynamic_cast<MSlider*>(page_->GetControl(kSpeedSlider))->SetProgress(view.speed_position);
  Font(kSpeedValue)->SetTitle(std::to_wstring(view.speed).c_str());
  dynamic_cast<CCheckButton*>(page_->GetControl(kPrecision))->SetCheck(view.enhanced_precision ? 1 : 0);
  dynamic_cast<MSlider*>(page_->GetControl(kWheelSlider))->SetProgress(view.wheel_lines);
  Font(kWheelValue)->SetTitle(std::to_wstring(view.wheel_lines).c_str());
  dynamic_cast<CCheckButton*>(page_->GetControl(kWheelPage))->SetCheck(view.one_screen_per_notch ? 1 : 0);
  dynamic_cast<MSlider*>(page_->GetControl(kDoubleClickSlider))->SetProgress(view.double_click_ms);
  Font(kDoubleClickValue)->SetTitle(std::to_wstring(view.double_click_ms).c_str());
}
