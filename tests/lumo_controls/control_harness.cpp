/*
 * Runs the shared test window, feeds it input and reads back what it painted and which
 * notifications it sent. Constructing a harness waits out the double-click time, empties and
 * focuses the window and parks the pointer in the screen corner; the destructor empties the window
 * again. Each input method queues its events with the system and then pumps messages, since the
 * window handles them only when this thread dispatches them. The image helpers draw solid-colour
 * frames into PNG files and return names that resolve from the skin folder.
 */
#include "tests/lumo_controls/control_harness.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <memory>

#include "lumo/core/manager.h"
#include "lumo/core/render/skin_paths.h"
#include "tests/support/real_input_win32.h"

// A const at namespace scope is private to its file by default; the extern declaration in the
// header is what lets the tests link to this one.
const std::vector<unsigned> kFrameColours = {0x2040C0, 0x20C040, 0xC02040, 0x808020,
                                             0x40A0A0, 0xA040A0, 0xE0A020, 0x6020E0};

namespace {

// GDI+, COM and OLE for the whole test program, as a host would start them.
class LumoEnvironment : public testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(Manager::InitGdiplus()); }
  void TearDown() override { Manager::UnInitGdiplus(); }
};

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the object and deletes it.
testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new LumoEnvironment);

// Keeps the window off the screen corner, so the pointer parked at (0, 0) by the constructor lies
// outside it.
constexpr int kLeft = 40;
constexpr int kTop = 40;

bool PngEncoder(CLSID* clsid) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return false;
  // The size is in bytes and larger than count records, because GDI+ puts the strings the records
  // point to in the same buffer.
  std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// Test images live beside bin/ in the build folder; names reach them from
// the skin folder (bin\skins\theme1\).
std::wstring WriteImage(const std::wstring& name, int width, int height, int cell_w, int cell_h, bool rows,
                        const std::vector<unsigned>& colours) {
  const std::wstring folder = ExecutableFolder() + L"..\\lumo-controls-test\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
  {
    // The inner block ends the Graphics before the bitmap is saved.
    Gdiplus::Graphics g(&bitmap);
    for (size_t i = 0; i < colours.size(); ++i) {
      // Colours come as 0x00RRGGBB; without the alpha byte set here the brush would be fully
      // transparent.
      Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF000000 | colours[i]));
      const int x = rows ? 0 : static_cast<int>(i) * cell_w;
      const int y = rows ? static_cast<int>(i) * cell_h : 0;
      g.FillRectangle(&brush, x, y, cell_w, cell_h);
    }
  }
  CLSID png;
  if (PngEncoder(&png)) bitmap.Save((folder + name).c_str(), &png, nullptr);
  return L"..\\..\\..\\lumo-controls-test\\" + name;
}

}  // namespace

std::wstring MakeStrip(const std::wstring& name, int frame_width, int frame_height,
                       const std::vector<unsigned>& colours) {
  // The number of colours is the number of frames: three colours at 12 × 20 give an image of 36 ×
  // 20.
  const int n = static_cast<int>(colours.size());
  return WriteImage(name, frame_width * n, frame_height, frame_width, frame_height, false, colours);
}

std::wstring MakeRows(const std::wstring& name, int width, int row_height, const std::vector<unsigned>& colours) {
  const int n = static_cast<int>(colours.size());
  return WriteImage(name, width, row_height * n, width, row_height, true, colours);
}

// One window serves every test of the program: under Wine without a window
// manager, hiding or destroying an activated window waits two seconds for
// the X server, which would dominate every test. It lives until the
// process ends.
RecordingDialog& ControlHarness::SharedDialog() {
  static RecordingDialog* dialog = [] {
    auto* created = new RecordingDialog;
    CRect rect(0, 0, 640, 400);
    rect.OffsetRect(kLeft, kTop);
    created->Create(nullptr, L"Lumo control test", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                    rect);
    return created;
  }();
  return *dialog;
}

// When the last test pressed a button: a press of the next test at the same
// place must not make a double click with it.
static DWORD last_press = 0;

ControlHarness::ControlHarness() : dialog_(SharedDialog()) {
  while (GetTickCount() - last_press <= GetDoubleClickTime()) Pump(20);
  Reset();
  SetForegroundWindow(Window());
  SetFocus(Window());
  // Start outside the window, so the first move into it is a real move.
  INPUT corner{};
  corner.type = INPUT_MOUSE;
  corner.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &corner, sizeof(corner));
  Pump(30);
  // Cleared last, because the focus change and the pointer move above may themselves have caused
  // notes.
  dialog_.notes.clear();
  dialog_.menu_messages.clear();
}

ControlHarness::~ControlHarness() {
  Reset();
  Pump(10);
}

void ControlHarness::Reset() {
  PaintManager& manager = Manager();
  manager.KillMTimer();
  manager.ClearAllControls();
  manager.SetFocusControl(nullptr);
  // The window outlives the test, so a fixture that turned dragging off must not leave it off for
  // the next one.
  manager.EnableWndDrag(1);
  manager.ReleaseCapture();
}

void PumpMessages(MDialog* dialog) {
  // Bounded: an animating window never runs out of timer and paint messages.
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < 100 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A message the dialog has taken is not dispatched as well, or it would be handled twice.
    if (dialog && dialog->PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PumpFor(int ms, MDialog* dialog) {
  const DWORD end = GetTickCount() + ms;
  // The signed difference stays right when the tick count wraps: end 5 and now 0xFFFFFFFB still
  // leave 10 ms.
  while (static_cast<int>(end - GetTickCount()) > 0) {
    PumpMessages(dialog);
    Sleep(1);
  }
  // Handles what arrived during the last sleep, and pumps once even when ms is 0.
  PumpMessages(dialog);
}

void ControlHarness::MoveTo(CPoint point) {
  realinput::MoveTo(Window(), point);
  Pump();
}

void ControlHarness::Press() {
  last_press = GetTickCount();
  realinput::Press();
  Pump();
}

void ControlHarness::Release() {
  realinput::Release();
  Pump();
}

void ControlHarness::PressRight() {
  last_press = GetTickCount();
  realinput::PressRight();
  Pump();
}

void ControlHarness::ReleaseRight() {
  realinput::ReleaseRight();
  Pump();
}

void ControlHarness::Click(CPoint point) {
  MoveTo(point);
  Press();
  Release();
}

void ControlHarness::Drag(CPoint from, CPoint to) {
  MoveTo(from);
  Press();
  // A stop halfway gives the window a move with the button held before the final one.
  MoveTo(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  MoveTo(to);
  Release();
}

void ControlHarness::Wheel(CPoint point, int delta) {
  MoveTo(point);
  realinput::Wheel(delta);
  Pump();
}

void ControlHarness::Key(WORD vk, bool shift) {
  std::vector<INPUT> inputs;
  auto key = [&](WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (shift) key(VK_SHIFT, false);
  key(vk, false);
  key(vk, true);
  if (shift) key(VK_SHIFT, true);
  // The whole chord goes in one call, so no other input can fall between Shift and the key.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Pump();
}

void ControlHarness::Type(const std::wstring& text) {
  for (wchar_t c : text) {
    const SHORT key = VkKeyScanW(c);
    if (key == -1) continue;
    // The low byte is the virtual key and bit 0 of the high byte is Shift, so on a US layout 'J'
    // becomes Shift with the J key.
    Key(LOBYTE(key), (HIBYTE(key) & 1) != 0);
  }
}

const Surface& ControlHarness::PaintedBuffer() {
  CRect client;
  dialog_.GetClientRect(client);
  // Painted here and now, so a pixel read does not depend on a pending paint message.
  Manager().PaintBuffer(client);
  return Manager().GetBackBuffer();
}

unsigned ControlHarness::Pixel(CPoint point) { return PaintedBuffer().Pixel(point.x, point.y); }

std::vector<Note> ControlHarness::NotesWithCode(unsigned code) const {
  std::vector<Note> found;
  for (const Note& note : dialog_.notes) {
    if (note.code == code) found.push_back(note);
  }
  return found;
}
