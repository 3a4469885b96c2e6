// What the custom key dialog offers for one key of a keyboard profile and
// what its OK stores: a macro (mode 3), a mouse function (mode 5) or a
// shortcut (mode 7). The dialog mirrors CustomKeyChoice into its boxes.
#pragma once
#include <string>
#include <vector>

#include "periconf/settings/button_page.h"
#include "periconf/storage/profiles.h"

class ConfigDatabase;

// Shown while the chosen macro has more events than a key's slot holds.
constexpr int kLongMacroText = 380;

class CustomKeyChoice {
 public:
  CustomKeyChoice(ConfigDatabase& db, int key_code, int profile, int mode, const TextLookup& text, int language_id);

  int title_text() const { return title_text_; }
  // The type box's single entry: the mode's label and the mode.
  const ChoiceItem& type() const { return type_; }
  const std::vector<ChoiceItem>& values() const { return values_; }
  int selected_value() const { return selected_; }

  void SelectValue(int index);
  // kLongMacroText while the chosen macro is longer than a slot, else 0.
  int WarningText() const;
  // OK: the key's row becomes the chosen function. False, with nothing
  // stored, when nothing is chosen (the key keeps what it had).
  bool Save() const;

 private:
  ConfigDatabase& db_;
  int key_code_;
  int profile_;
  int title_text_ = 0;
  ChoiceItem type_;
  std::vector<ChoiceItem> values_;
  std::vector<int> macro_events_;  // per value, macros only
  int selected_ = -1;
};
