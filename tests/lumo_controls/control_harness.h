// The harness of the toolkit's tests: GDI+, COM and OLE started for the
// whole test program as a host starts them, a dialog that records every
// notification, message pumping, and a shared real skinned window with real
// mouse and keyboard input through the system's input queue (SendInput) and
// the window's back buffer to read the looks from. Test skins are
// solid-colour strips written at run time, one colour per frame, so a pixel
// tells which frame a control shows.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "lumo/core/mdialog.h"

struct Note {
  unsigned id;
  unsigned code;
  unsigned wparam;
  long lparam;
  bool operator==(const Note& o) const {
    return id == o.id && code == o.code && wparam == o.wparam && lparam == o.lparam;
  }
};

// Messages from WM_APP on (menus post their choices that way) are recorded too.
class RecordingDialog : public MDialog {
 public:
  void ClearNotes() { notes.clear(); }
  int OnMessage(unsigned id, unsigned code, unsigned wparam, long lparam) override {
    notes.push_back(Note{id, code, wparam, lparam});
    return 0;
  }
  LRESULT OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    if (msg >= WM_APP && msg < 0xC000) menu_messages.emplace_back(static_cast<unsigned>(wparam), lparam);
    return MDialog::OnWindowMessage(msg, wparam, lparam);
  }
  std::vector<Note> notes;
  std::vector<std::pair<unsigned, LPARAM>> menu_messages;
};

// Dispatches the messages waiting for this thread (for at most 100 ms),
// through the dialog's pre-translation (Tab keys) when one is given.
void PumpMessages(MDialog* dialog = nullptr);
// Pumps messages for about ms milliseconds.
void PumpFor(int ms, MDialog* dialog = nullptr);
// Pumps until done() or the time is up; returns done().
template <typename F>
bool PumpUntil(F done, int ms = 2000) {
  for (int waited = 0; waited < ms; waited += 5) {
    PumpMessages();
    if (done()) return true;
    Sleep(5);
  }
  PumpMessages();
  return done();
}

// The test window (640 × 400, shared by all tests and emptied between
// them) on screen, in the foreground, with GDI+ running.
class ControlHarness {
 public:
  ControlHarness();
  ~ControlHarness();
  ControlHarness(const ControlHarness&) = delete;
  ControlHarness& operator=(const ControlHarness&) = delete;

  RecordingDialog& Dialog() { return dialog_; }
  PaintManager& Manager() { return dialog_.GetPaintManager(); }
  HWND Window() const { return dialog_.GetSafeHwnd(); }
  template <typename T>
  T* Create(const wchar_t* class_name, unsigned id, CRect rect, const wchar_t* title = L"") {
    return dynamic_cast<T*>(dialog_.CreateControl(class_name, id, rect, title, 1, 1));
  }

  // Input at client coordinates of the window, through the system queue;
  // each call waits until the window has handled what it caused.
  void MoveTo(CPoint point);
  void Press();
  void Release();
  void PressRight();
  void ReleaseRight();
  void Click(CPoint point);
  void Drag(CPoint from, CPoint to);
  void Wheel(CPoint point, int delta);
  void Key(WORD vk, bool shift = false);
  // Types the text key by key (the keyboard layout's keys for each character).
  void Type(const std::wstring& text);
  // Handles pending messages for at least ms milliseconds.
  void Pump(int ms = 30) { PumpFor(ms, &dialog_); }

  // Paints the window into its back buffer and returns it.
  const Surface& PaintedBuffer();
  // Paints the window into its back buffer and returns the pixel (0xAARRGGBB).
  unsigned Pixel(CPoint point);
  // Opaque RGB of a pixel, alpha dropped.
  unsigned Rgb(CPoint point) { return Pixel(point) & 0xFFFFFF; }

  std::vector<Note>& Notes() { return dialog_.notes; }
  // Notes with the given code only.
  std::vector<Note> NotesWithCode(unsigned code) const;

 private:
  static RecordingDialog& SharedDialog();
  // No controls, timers, focus or capture left from an earlier test.
  void Reset();

  RecordingDialog& dialog_;
};

// Writes a strip of frames, each filled with one opaque colour
// (0x00RRGGBB), and returns its name relative to the skin folder.
std::wstring MakeStrip(const std::wstring& name, int frame_width, int frame_height,
                       const std::vector<unsigned>& colours);
// The same with frames stacked as rows.
std::wstring MakeRows(const std::wstring& name, int width, int row_height, const std::vector<unsigned>& colours);

// Eight distinct, easily told apart colours for the frames of a strip.
extern const std::vector<unsigned> kFrameColours;
