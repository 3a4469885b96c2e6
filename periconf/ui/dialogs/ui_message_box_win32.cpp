/*
 * Builds a modal prompt with one or two buttons and reduces the way it ended to 1 or 2.
 * ShowMessageBox creates the window and runs its loop; a button click arrives in OnMessage, which
 * ends the loop with OK or cancel. The box holds the title and message itself, because InitUI
 * makes the text controls from them.
 */
#include "periconf/ui/dialogs/ui_message_box.h"

#include <utility>

#include "lumo/controls/button.h"
#include "lumo/controls/make_control.h"
#include "lumo/controls/text.h"
#include "lumo/core/notify_codes.h"
#include "periconf/ui/dialogs/dialog_window.h"
#include "periconf/ui/lang_text_win32.h"

namespace {
constexpr int kTextSize = 16;
constexpr int kButtonTextSize = 14;
constexpr int kFrameCorner = 30;
const Gdiplus::Color kWhite(0xFFFFFFFF);
}  // namespace

CUIMessageBox::CUIMessageBox(std::wstring title, std::wstring message, int style)
    : title_(std::move(title)), message_(std::move(message)), style_(style) {}

bool CUIMessageBox::Create(HWND parent) {
  return MDialog::Create(parent, L"MessageBox", kDialogStyle, WS_EX_TOOLWINDOW,
                         CentredRect(nullptr, kWidth, kHeight)) != nullptr;
}

void CUIMessageBox::InitUI(CRect client) {
  LoadBKImage(L"bk_prompt.png");
  SetBackMode(BackModeNineSlice, kFrameCorner);
  SetLayeredWindow(1);
  const int w = client.Width();
  const int h = client.Height();
  auto* title = Make<MText>(*this, kTitle, CRect(20, 15, w - 20, 40), title_.c_str());
  title->SetFontWidth(kTextSize);
  title->SetAlignment(1);
  title->SetTextColor(kWhite);
  auto* message = Make<MText>(*this, kMessage, CRect(20, h / 2 - 30, w - 20, h / 2 + 30), message_.c_str());
  message->SetFontWidth(kTextSize);
  message->SetAlignment(1, 4);
  message->EnableMultiLine(1);
  message->SetTextColor(kWhite);
  // At a client width of 380 the buttons span 70 to 170 and 210 to 310, mirrored about the centre.
  // Any style other than 4 gets the single wide button.
  if (style_ == kTwoButtons) {
    AddButton(kFirstButton, CRect(w / 2 - 120, h - 40, w / 2 - 20, h - 10), 23);
    AddButton(kSecondButton, CRect(w / 2 + 20, h - 40, w / 2 + 120, h - 10), 25);
  } else {
    AddButton(kFirstButton, CRect(60, h - 40, w - 60, h - 10), 20);
  }
}

void CUIMessageBox::AddButton(unsigned id, CRect rect, int text) {
  auto* button = Make<MButton>(*this, id, rect, GetLangText(text).c_str());
  button->SetFontWidth(kButtonTextSize);
  button->SetImage(L"btn_apply.png", 4);
  button->SetTextColor(kWhite);
  button->SetFrameSize(8);
}

int CUIMessageBox::OnInitDialog() {
  MDialog::OnInitDialog();
  MakeTopmost(*this);
  return 1;
}

// Every click returns 1, even one whose id matches neither button and so ends nothing.
int CUIMessageBox::OnMessage(unsigned id, unsigned code, unsigned, long) {
  if (code != NotifyClicked) return 0;
  if (id == kFirstButton) DoOK();
  if (id == kSecondButton) DoCancel();
  return 1;
}

int ShowMessageBox(const std::wstring& message, HWND parent, const std::wstring& title, int style) {
  CUIMessageBox box(title, message, style);
  // A window that could not be created gives the same answer as a cancel, so callers acting only
  // on 1 do nothing.
  if (!box.Create(parent)) return 2;
  return box.ShowModal(SW_SHOWNORMAL) == IDOK ? 1 : 2;
}
