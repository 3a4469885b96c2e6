// The root interface of controls and skinned windows: class identity and the
// two upward channels, notifications (OnBaseMessage) and repaint requests
// (OnControlUpdate).
#pragma once
#include "lumo/core/geometry.h"
#include "lumo/core/lumo_api.h"

class MControl;

class LUMO_API MObject {
 public:
  virtual ~MObject();
  // 1 when GetClassNameW() equals name exactly (case-sensitive).
  virtual int IsClass(const wchar_t* name);
  virtual const wchar_t* GetClassNameW() const;
  virtual const wchar_t* GetObjectClass();
  virtual const wchar_t* BaseObjectClassName();
  // A child's notification; the return value is ignored by senders.
  virtual int OnBaseMessage(unsigned id, unsigned code, unsigned wparam, long lparam);
  // A child's repaint request; redraw nonzero means its cache is stale.
  virtual int OnControlUpdate(CRect rect, int redraw, MControl* control);
};
