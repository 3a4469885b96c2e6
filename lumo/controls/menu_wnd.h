// MenuWnd: the skinned context menu. Built with `new`, created at a point,
// filled with items and run modally; every item notification is posted to
// the owner window as the message `menu id` (wparam: the notification's
// wparam, lparam: the item id), and a click closes the menu. It also closes
// when it loses activation, and deletes itself once its window is gone.
#pragma once
#include <string>
#include <vector>

#include "lumo/core/mpopup_wnd.h"

class MenuItem;

class LUMO_API MenuWnd : public MPopupWnd {
 public:
  explicit MenuWnd(MObject* parent);
  const wchar_t* GetWindowClassName() const override { return L"MenuWnd"; }

  // Stores the message id, width and owner, creates the window ("Menu
  // Window") at pt, width × width, and loads the background (an empty or
  // missing file leaves the plain one). 1 when the window exists.
  int Create(HWND owner, CPoint pt, unsigned menu_id, const std::wstring& back_image, int corner, int width,
             enumBackMode mode);
  int Create(HWND owner, CPoint pt, unsigned menu_id, unsigned back_res_id, int corner, int width,
             enumBackMode mode);
  int Create(HWND owner, CPoint pt, unsigned menu_id);

  // Adds an item (its icon: a four-frame skin strip, when named); widens the
  // menu for a long text. The last two arguments are unused. Returns -1.
  int AddMenu(const std::wstring& text, unsigned id, const std::wstring& icon_file, int, int);
  int AddSeparator(unsigned id, const std::wstring& image);
  // Changes to make to the item whose id is written in key (decimal); made
  // as soon as that item exists.
  void SetItemTitle(const std::wstring& key, const std::wstring& title);
  void SetItemVisible(const std::wstring& key, int visible);
  void SetItemEnable(const std::wstring& key, int enable);
  void SetItemCheck(const std::wstring& key, int check);
  void SetFont(const std::wstring& name, int size, int style);
  // Lays the items out and fits the window around them.
  void SetMenuPoint();
  int SendMessageToParent(unsigned id, unsigned code, unsigned wparam, long lparam);
  int GetMenuWidth() const { return width_; }
  MenuItem* GetItem(unsigned id);

  void InitUI(CRect client) override;
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override;
  // The menu goes with its window.
  int PostNcDestroy() override;

 private:
  struct Change {
    std::wstring key;
    enum Kind { kTitle, kVisible, kEnable, kCheck } kind;
    std::wstring title;
    int value;
  };
  bool CreateWindowAt(HWND owner, CPoint pt, unsigned menu_id, int width);
  void ApplyChanges();
  MenuItem* AddItem(const std::wstring& text, unsigned id);

  unsigned menu_id_ = 0;
  HWND owner_ = nullptr;
  std::wstring font_name_ = L"Open Sans Semibold";
  int font_size_ = 18;
  int font_style_ = 0;
  int indent_ = 5;
  int item_height_ = 35;
  int width_ = 300;
  int hover_inset_ = 0;
  int top_margin_ = 6;
  int bottom_margin_ = 6;
  Gdiplus::Color hover_colour_{0xFFC95100};
  std::vector<Change> changes_;
};
