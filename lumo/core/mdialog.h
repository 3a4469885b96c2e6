// MDialog: the skinned application dialog. Derived dialogs build their
// controls in InitUI, lay them out in UISize and receive every control
// notification in OnMessage. DoOK and friends close the dialog with a
// result that ShowModal returns.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "lumo/core/mskin_window.h"

class LUMO_API MDialog : public MSkinWindow {
 public:
  MDialog();
  ~MDialog() override;

  const wchar_t* GetClassNameW() const override;
  const wchar_t* GetWindowClassName() const override;

  // ---- controls ----------------------------------------------------------------
  const std::vector<MControl*>& GetControls() const { return manager_.GetControls(); }
  void SetFocusControl(MControl* control) { manager_.SetFocusControl(control); }
  void EnableWndDrag(int enable) { manager_.EnableWndDrag(enable); }

  // ---- tooltip and overlay ---------------------------------------------------------
  void SetTooltip(const std::wstring& text, CRect rect) { manager_.SetTooltip(text.c_str(), rect); }
  void ClearTooltip() { manager_.ClearTooltip(); }
  void SetTooltipCtrlID(int id) { manager_.SetTooltipCtrlID(id); }
  int GetTooltipCtrlID() const { return manager_.GetTooltipCtrlID(); }
  // An empty or all-zero rect becomes a 200 × 58 box centred near the bottom.
  void SetMessage(const std::wstring& text, CRect rect, MsgLevel level);
  void SetProgress(int percent, const std::wstring& text, CRect rect) { manager_.SetProgress(percent, text, rect); }

  // ---- timers --------------------------------------------------------------------
  unsigned SetMTimer(unsigned ms) { return manager_.SetMTimer(ms); }
  void KillMTimer(unsigned id) { manager_.KillMTimer(id); }

  // ---- bubble --------------------------------------------------------------------
  // Screen point on the control's bottom edge: left (0), centre (1), right (2).
  virtual POINT GetAirBladderPoint(MControl* control, unsigned type);
  // 0 when either coordinate is 0; else shows the bubble below the point.
  int SetAirBladderMsg(const wchar_t* text, POINT point, AIRBLADDER_TYPE type);

  // ---- closing with a result --------------------------------------------------------
  void DoOK() { PostMessageW(kUserCloseMessage, IDOK); }
  void DoCancel() { PostMessageW(kUserCloseMessage, IDCANCEL); }
  void DoClose() { PostMessageW(kUserCloseMessage, IDCANCEL); }
  void DoYes() { PostMessageW(kUserCloseMessage, IDYES); }
  void DoNo() { PostMessageW(kUserCloseMessage, IDNO); }

  // ---- shadow --------------------------------------------------------------------
  void CreateShadow(int show, bool reinit) { manager_.CreateShadow(show, reinit); }
  int SetSize(int size) { return manager_.SetSize(size); }
  int SetSharpness(unsigned sharpness) { return manager_.SetSharpness(sharpness); }
  int SetDarkness(unsigned darkness) { return manager_.SetDarkness(darkness); }
  int SetPosition(int x, int y) { return manager_.SetPosition(x, y); }
  int SetShadowColor(unsigned long colour) { return manager_.SetShadowColor(colour); }
  int SetShadowImage(const wchar_t* file, CRect corners) { return manager_.SetShadowImage(file, corners); }
  int SetShadowImage(unsigned res_id, CRect corners) { return manager_.SetShadowImage(res_id, corners); }
  void SetShadowShow(int show) { manager_.SetShadowShow(show); }

  // ---- window state ----------------------------------------------------------------
  virtual void OnMinimize();
  // Restores when maximised, else maximises.
  virtual void OnMaximize();

 protected:
  int message_offset_ = 0;  // moves the default overlay box down
};
