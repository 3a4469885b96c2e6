#include "periconf/ui/key_capture_win32.h"

namespace {

// Posted to the capture's own window after its last key.
constexpr UINT kLastKeyTaken = WM_APP + 1;

}  // namespace

KeyCapture::KeyCapture(KeyHandler on_key, EndHandler on_last_key)
    : on_key_(std::move(on_key)),
      on_last_key_(std::move(on_last_key)),
      sink_([this](UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
        if (message == kKeyCaptureMessage) {
          *result = OnHookedKey(lparam);
          return true;
        }
        if (message == kLastKeyTaken) {
          if (last_key_.Accept(wparam) && on_last_key_) on_last_key_();
          return true;
        }
        return false;
      }) {}

bool KeyCapture::Start() {
  monitor_.reset();
  monitor_ = std::make_unique<KeyMonitor>();
  return monitor_->Install(sink_.handle());
}

void KeyCapture::End() { monitor_.reset(); }

LRESULT KeyCapture::OnHookedKey(LPARAM delivery) {
  HookedKey key;
  if (!monitor_ || !monitor_->TakeKey(delivery, &key)) return 0;
  switch (on_key_(key)) {
    case KeyAnswer::kPass:
      return 0;
    case KeyAnswer::kKeep:
      return 1;
    case KeyAnswer::kKeepLast:
      // The keyboard is given back at once; the rest follows outside the hook.
      End();
      last_key_.Post(sink_.handle(), kLastKeyTaken);
      return 1;
  }
  return 0;
}
