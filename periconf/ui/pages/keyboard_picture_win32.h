// The keyboard picture of a keyboard-family layout, as the keys and the
// lighting pages show it.
#pragma once

class KeyboardCtrl;
struct DeviceLayout;

// Replaces the picture's keys by the layout's and loads its image.
void ShowKeyboardPicture(KeyboardCtrl& keyboard, const DeviceLayout& layout);
