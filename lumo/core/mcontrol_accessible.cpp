// MControl: the defaults of what a screen reader is told about a control.
#include <windows.h>
#include <oleacc.h>

#include "lumo/core/mcontrol.h"
#include "lumo/core/mcontrol_font.h"
#include "lumo/core/paint_manager.h"

long MControl::AccessibleRole() const { return 0; }

std::wstring MControl::AccessibleName() const {
  // The label is asked only when the tooltip is empty. Its own AccessibleName runs, so it may pass
  // the question on to its own label; labels must not form a loop.
  if (!tooltip_.empty() || !labelled_by_) return tooltip_;
  return labelled_by_->AccessibleName();
}

long MControl::AccessibleState() const {
  long state = 0;
  if (!visible_) state |= STATE_SYSTEM_INVISIBLE;
  if (!enabled_) state |= STATE_SYSTEM_UNAVAILABLE;
  // A disabled control is not reported as focusable even when it is a tab stop.
  if (tab_stop_ && enabled_) state |= STATE_SYSTEM_FOCUSABLE;
  if (IsFocusControl()) state |= STATE_SYSTEM_FOCUSED;
  return state;
}

std::wstring MControl::AccessibleValue() const { return L""; }

void MControl::NotifyAccessible(unsigned long event) const {
  if (manager_) manager_->NotifyAccessible(event, this);
}

// The qualified call runs the base version; an unqualified one would call this function again.
std::wstring MControlFont::AccessibleName() const { return title_.empty() ? MControl::AccessibleName() : title_; }
