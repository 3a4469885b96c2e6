/*
 * Makes the keyboard picture control and fills it from a device layout. The control starts without
 * keys, and each later call with a layout replaces the keys and loads the layout's image.
 */
#include "periconf/ui/pages/keyboard_picture_win32.h"

#include <string>

#include "lumo/controls/make_control.h"
#include "lumo/controls/panel.h"
#include "lumo/device_controls/keyboard_ctrl.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/ui/window/text_binder.h"

namespace {
constexpr int kPictureName = 978;
}  // namespace

KeyboardCtrl* MakeKeyboardPicture(MPanel& page, TextBinder& texts, unsigned id, int mode) {
  auto* keyboard = Make<KeyboardCtrl>(page, id);
  keyboard->SetKeyboardCtrlMode(mode);
  // The picture draws no title: this one is its name for a reader alone.
  texts.Title(keyboard, kPictureName);
  return keyboard;
}

void ShowKeyboardPicture(KeyboardCtrl& keyboard, const DeviceLayout& layout) {
  keyboard.ClearItem();
  const KeyboardImage& image = layout.keyboard_image;
  // Without an image file neither image nor size is set here, yet the keys are still added.
  if (!image.file.empty()) {
    keyboard.SetKeyboardImage((L"keyboard\\" + image.file).c_str());
    keyboard.SetWidthAndHeight(image.width, image.height);
  }
  for (const KeyboardKey& key : layout.keyboard_keys) {
    const KeyboardKeyRect& r = key.rect;
    // The layout gives a corner and a size, CRect takes two corners: x 10 with width 30 ends at
    // 40.
    keyboard.AddKeyItem(key.caption.c_str(), key.caption.c_str(), static_cast<unsigned long>(key.key_value),
                        CRect(r.x, r.y, r.x + r.width, r.y + r.height));
  }
}
