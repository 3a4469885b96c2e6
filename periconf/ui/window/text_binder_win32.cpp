/*
 * Turns each binding into a function that looks its text up when run, so the language current at
 * that moment counts. Custom runs it at once and stores it; Apply reruns them all in binding
 * order. Controls are held by plain pointer and bindings are not removed, so both controls and
 * binder must outlive the last Apply.
 */
#include "periconf/ui/window/text_binder.h"

#include "lumo/controls/tab_ctrl.h"
#include "lumo/core/mcontrol_font.h"

void TextBinder::Title(MControlFont* control, int number) {
  if (!control) return;
  Custom([this, control, number] { control->SetTitle(lookup_(number).c_str()); });
}

void TextBinder::Tooltip(MControl* control, int number) {
  if (!control) return;
  Custom([this, control, number] { control->SetTooltip(lookup_(number).c_str()); });
}

void TextBinder::TabItem(MTabCtrl* strip, int index, int number) {
  if (!strip) return;
  Custom([this, strip, index, number] { strip->SetItemText(index, lookup_(number).c_str()); });
}

void TextBinder::Custom(std::function<void()> apply) {
  apply();
  bindings_.push_back(std::move(apply));
}

void TextBinder::Apply() const {
  for (const auto& apply : bindings_) apply();
}
