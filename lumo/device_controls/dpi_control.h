// DPIControl: one DPI stage of the mouse: a caption ("DPI 1"), the stage's
// value in a framed box and a small swatch of its indicator colour. Stages
// of one parent with equal group names form a group in which one stage is
// selected (checked) and drawn highlighted. The owning page changes the
// value and the colour; the control reports presses on its value box (sub-
// event 3), on its check box (1) and on its swatch (2). Space or Enter on
// the focused stage is a press and release on its value box.
#pragma once
#include <memory>
#include <string>

#include "lumo/controls/panel.h"

class CCheckButton;
class CColorButton;
class CDPIEditWnd;
struct LookColumn;

class LUMO_API DPIControl : public MPanel {
 public:
  static constexpr unsigned kCheckId = 30;
  static constexpr unsigned kSwatchId = 31;
  // Second parameter of the stage's notifications: which part sent it.
  enum SubEvent : long { kFromCheck = 1, kFromSwatch = 2, kFromValue = 3 };

  DPIControl(MObject* parent, unsigned id, CRect rect, int visible);
  ~DPIControl() override;
  const wchar_t* GetClassNameW() const override { return L"DPIControl"; }

  // A GDI colour reference, shown by the swatch.
  void SetColor(unsigned long colour);
  unsigned long GetColor() const { return colour_; }
  // Also shown in the editor, when one is attached and visible.
  void SetDPIValue(int value);
  // With a visible editor, the value typed there (which becomes the stored one).
  int GetDPIValue();
  std::wstring GetTitleEx() const { return std::to_wstring(value_); }
  // Selecting unselects the other stages of the group; always 1.
  int SetCheckState(int state);
  int GetCheckState() const { return check_state_; }
  // The hidden check box's check.
  void SetCheck(int check);
  int GetCheck() const;
  // Unselects every other stage of the group in the parent's list; 0
  // without a parent.
  int ResetGroupCheck();
  // Compared exactly, case included.
  void SetGroupName(const wchar_t* name) { group_ = name ? name : L""; }
  const std::wstring& GetGroupName() const { return group_; }
  // Attaches the editor, which the stage owns from now on (null detaches
  // and destroys the one it had).
  void SetEditWindow(CDPIEditWnd* editor);
  CDPIEditWnd* GetEditWindow() const { return editor_.get(); }
  // The GDI font of caption and value: the control's face, size and style.
  HFONT GetDefaultFont();
  // The value text's rectangle in window coordinates.
  CRect GetTextRect();

  void InitControl(PaintManager* manager) override;
  void DrawControl(HDC& hdc, CRect clip) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  void SetControlRect(CRect rect) override;
  void SetControlEnabled(int enabled) override;
  int OnControlLButtonDown(unsigned flags, CPoint point) override;
  int OnControlLButtonUp(unsigned flags, CPoint point) override;
  int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
  // The swatch that opens the colour chooser, for its owner to name.
  CColorButton* GetColorButton() const { return swatch_; }
  // One selected stage of a group: read as radio buttons whose value is the DPI.
  long AccessibleRole() const override;
  long AccessibleState() const override;
  std::wstring AccessibleValue() const override;

 private:
  // The editor compares what is typed with the stored value, which reading
  // the value through GetDPIValue would replace.
  friend class CDPIEditWnd;
  static constexpr int kFontSize = 13;
  bool EditorShown() const;
  // Frame and hit area of the value, in window coordinates.
  CRect ValueBox() const;
  void RenderHalf(LookColumn& column);
  void Select();

  CCheckButton* check_ = nullptr;  // children, owned by the panel
  CColorButton* swatch_ = nullptr;
  int check_state_ = 0;
  int value_ = 500;
  unsigned long colour_ = 0x0000FF;
  std::wstring group_ = L"DPIControl";
  CRect text_rect_;
  std::unique_ptr<CDPIEditWnd> editor_;
};
