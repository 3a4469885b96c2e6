// What the keyboard lighting page shows and stores: the lighting modes as on
// the mouse's page (t_light_data rows, sent by task 7 instead of 15), and the
// shown mode's own key colours. The page mirrors the views after every call.
#pragma once
#include <cstdint>
#include <map>

#include "periconf/settings/light_page.h"

// Keyboard layouts name no slider maxima: these are the keyboard's.
constexpr int kKeyboardBrightnessMax = 4;
constexpr int kKeyboardSpeedMax = 3;  // the picture's four animation speeds

class KeyboardLightPageLogic {
 public:
  KeyboardLightPageLogic(ConfigDatabase& db, LightTaskPosting tasks);

  // The modes' handlers (brightness, speed, colour).
  LightPageLogic& modes() { return modes_; }
  const LightPageView& view() const { return modes_.view(); }
  // The colour the picture shows on `key`: its own, else the mode's.
  std::uint32_t KeyColour(int key) const;
  const std::map<int, std::uint32_t>& key_colours() const { return key_colours_; }

  void Load(int profile, int device_type, const LayoutLight& layout);
  void OnLightModeSelect(int profile, int mode);
  // Gives `key` the mode's colour, or takes its own colour away when it has
  // that one already; stores, then sends when the queue is empty. Only in a
  // mode with a free colour.
  void OnKey(int profile, int key);

 private:
  // The shown mode's record id; 0 without one.
  int LightId(int profile) const;
  void ReadKeyColours(int profile);

  ConfigDatabase& db_;
  LightTaskPosting tasks_;
  LightPageLogic modes_;
  std::map<int, std::uint32_t> key_colours_;
};
