#include "periconf/settings/custom_key_action_win32.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Another program may hold the clipboard for a moment.
constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenRetryMs = 10;
// Between V down and V up, as a key press takes.
constexpr DWORD kKeyHoldMs = 100;
// How long the target has to read the text before the clipboard is given back.
constexpr DWORD kPasteTimeMs = 500;

struct GlobalFreer {
  void operator()(void* memory) const { GlobalFree(memory); }
};
using GlobalMemory = std::unique_ptr<void, GlobalFreer>;

class OpenedClipboard {
 public:
  OpenedClipboard() {
    for (int i = 0; i < kOpenAttempts && !open_; ++i) {
      open_ = OpenClipboard(nullptr) != FALSE;
      if (!open_) Sleep(kOpenRetryMs);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

struct SavedFormat {
  UINT format = 0;
  std::vector<unsigned char> bytes;
};

// Formats whose data is a GDI or owner handle rather than memory; their
// memory twins (CF_DIB and the like) are kept instead.
bool IsHandleFormat(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
    case CF_PALETTE:
    case CF_OWNERDISPLAY:
      return true;
    default:
      return false;
  }
}

// Caller holds the clipboard open.
std::vector<SavedFormat> SaveClipboard() {
  std::vector<SavedFormat> saved;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    if (IsHandleFormat(format)) continue;
    HANDLE data = GetClipboardData(format);
    if (!data) continue;
    const SIZE_T size = GlobalSize(data);
    const void* bytes = GlobalLock(data);
    if (!bytes) continue;
    SavedFormat copy{format, std::vector<unsigned char>(size)};
    std::memcpy(copy.bytes.data(), bytes, size);
    GlobalUnlock(data);
    saved.push_back(std::move(copy));
  }
  return saved;
}

// Caller holds the clipboard open and emptied it. The clipboard owns the
// memory once SetClipboardData took it.
bool PutOnClipboard(UINT format, const void* bytes, SIZE_T size) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
  if (!memory) return false;
  void* target = GlobalLock(memory.get());
  if (!target) return false;
  if (size) std::memcpy(target, bytes, size);
  GlobalUnlock(memory.get());
  if (!SetClipboardData(format, memory.get())) return false;
  memory.release();
  return true;
}

void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
  std::vector<INPUT> inputs;
  for (const auto& [key, up] : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Keeps this thread's windows answering while the paste is read, so that a
// paste into one of them works too. A quit request is kept for the loop
// that owns it.
void PumpMessagesFor(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void PasteText(const std::wstring& text) {
  // A second key action arriving while this one waits is dropped.
  static bool pasting = false;
  if (pasting) return;
  pasting = true;
  std::vector<SavedFormat> saved;
  bool opened = false;
  bool placed = false;
  {
    OpenedClipboard clipboard;
    opened = clipboard.open();
    if (opened) {
      saved = SaveClipboard();
      placed = EmptyClipboard() && PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
  }
  const DWORD ours = GetClipboardSequenceNumber();
  if (placed) {
    SendKeys({{VK_CONTROL, false}, {'V', false}});
    Sleep(kKeyHoldMs);
    SendKeys({{'V', true}, {VK_CONTROL, true}});
    PumpMessagesFor(kPasteTimeMs);
  }
  // What someone put there meanwhile is theirs to keep.
  if (opened && GetClipboardSequenceNumber() == ours) {
    OpenedClipboard clipboard;
    if (clipboard.open() && EmptyClipboard()) {
      for (const SavedFormat& format : saved) PutOnClipboard(format.format, format.bytes.data(), format.bytes.size());
    }
  }
  pasting = false;
}

void OpenWithShell(const std::wstring& target) {
  ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void RunCustomKeyAction(const CustomKeyAction& action, const ProfileSwitch& switch_profile) {
  switch (action.kind) {
    case CustomKeyActionKind::kOpenFile:
    case CustomKeyActionKind::kOpenWebPage:
      OpenWithShell(action.target);
      break;
    case CustomKeyActionKind::kPasteText:
      PasteText(action.target);
      break;
    case CustomKeyActionKind::kSwitchProfile:
      if (switch_profile) switch_profile(action.profile);
      break;
    case CustomKeyActionKind::kNone:
      break;
  }
}
