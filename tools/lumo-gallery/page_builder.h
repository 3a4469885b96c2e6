// Building the controls page: the builder that numbers the page's controls
// and adds its headings and captions, and the posing of a control's looks
// by the events that make them. Shared by the page's section files.
#pragma once
#include <windows.h>

#include <vector>

#include "lumo/controls/panel.h"
#include "lumo/controls/text.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/paint_manager.h"

class CDPIEditWnd;
class KeyboardCtrl;

inline const wchar_t* const kLooks[] = {L"normal", L"hover", L"pressed", L"disabled"};

// Builds the page's controls, or those of a sheet (a panel over the page)
// while one is set; ids count up from 1000.
class Builder {
 public:
  explicit Builder(MDialog& page) : page_(page) {}

  void SetSheet(MPanel* sheet) { sheet_ = sheet; }
  template <typename T>
  T* Make(const wchar_t* class_name, CRect rect, const wchar_t* title = L"") {
    const unsigned id = next_id_++;
    MControl* made = sheet_ ? sheet_->CreateControl(class_name, id, rect, title, 1, 1)
                            : page_.CreateControl(class_name, id, rect, title, 1, 1);
    return dynamic_cast<T*>(made);
  }
  // A control built by its constructor (classes outside the creation tables).
  template <typename T>
  T* Add(T* control) {
    if (sheet_) {
      sheet_->AddControl(control);
    } else {
      page_.GetPaintManager().AddControl(control);
    }
    return control;
  }
  unsigned NextId() { return next_id_++; }
  MObject* Face() { return page_.GetObjectFace(); }

  void Heading(const wchar_t* text, int x, int y) {
    auto* label = Make<MText>(L"MText", CRect(x, y, x + 400, y + 22), text);
    label->SetFont(L"Open Sans Semibold", 15, 0);
    label->SetTextColor(Gdiplus::Color(0xFF10A8FD));
  }
  void Caption(const wchar_t* text, int x, int y, int width) {
    auto* label = Make<MText>(L"MText", CRect(x, y, x + width, y + 16), text);
    label->SetFont(L"Open Sans", 11, 0);
    label->SetTextColor(Gdiplus::Color(0xFF8A93A0));
    label->SetAlignment(1);
  }

 private:
  MDialog& page_;
  MPanel* sheet_ = nullptr;
  unsigned next_id_ = 1000;
};

// Holds a posed hover look: a control that no longer responds to the mouse
// keeps it when the real pointer moves over the page.
inline void HoldHover(MControl* control, CPoint point) {
  control->OnControlMouseMove(0, point);
  control->SetRresponse(0);
}

// The looks of a push-button-like control, posed by the events that make them.
inline void Pose(MControl* control, int look) {
  const CPoint centre = control->GetRect().CenterPoint();
  if (look == 1) HoldHover(control, centre);
  if (look == 2) control->OnControlLButtonDown(0, centre);
  if (look == 3) control->SetEnabled(0);
}

// Sections kept in files of their own.
void DeviceControls(Builder& b, int x, int y);  // device_section.cpp
// The keyboard pictures and the key-function pickers on a sheet of their own
// over the page (keyboard_section.cpp); the builder fills `sheet`. Returns
// the keyboard whose tip PoseKeyboardTip shows.
KeyboardCtrl* KeyboardControls(Builder& b, MPanel* sheet);
// Shows (or hides) that keyboard's tip over its hovered key; the window must exist.
void PoseKeyboardTip(KeyboardCtrl* keyboard, bool show);
// Levels, download buttons, colour pickers and DPI stages with their editors
// on a sheet of their own (picker_section.cpp). Returns the editors, native
// windows the page shows and hides with the sheet.
std::vector<CDPIEditWnd*> PickerControls(Builder& b, MPanel* sheet);
