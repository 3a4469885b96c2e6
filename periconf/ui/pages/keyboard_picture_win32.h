// The keyboard picture of a keyboard-family layout, as the keys and the
// lighting pages show it.
#pragma once

class KeyboardCtrl;
class MPanel;
class TextBinder;
struct DeviceLayout;

// The picture of a page where a click picks a key, in `mode`, with the name
// a screen reader reads for it.
KeyboardCtrl* MakeKeyboardPicture(MPanel& page, TextBinder& texts, unsigned id, int mode);

// Replaces the picture's keys by the layout's and loads its image.
void ShowKeyboardPicture(KeyboardCtrl& keyboard, const DeviceLayout& layout);
