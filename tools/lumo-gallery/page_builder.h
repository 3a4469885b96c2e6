// Building the controls page: the builder that numbers the page's controls
// and adds its headings and captions, and the posing of a control's looks
// by the events that make them. Shared by the page's section files.
#pragma once
#include <windows.h>

#include "lumo/controls/text.h"
#include "lumo/core/mdialog.h"
#include "lumo/core/paint_manager.h"

inline const wchar_t* const kLooks[] = {L"normal", L"hover", L"pressed", L"disabled"};

// Builds the page's controls; ids count up from 1000.
class Builder {
 public:
  explicit Builder(MDialog& page) : page_(page) {}

  template <typename T>
  T* Make(const wchar_t* class_name, CRect rect, const wchar_t* title = L"") {
    return dynamic_cast<T*>(page_.CreateControl(class_name, next_id_++, rect, title, 1, 1));
  }
  // A control built by its constructor (classes outside the creation tables).
  template <typename T>
  T* Add(T* control) {
    page_.GetPaintManager().AddControl(control);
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
