/*
 * Builds the list of functions that one keyboard key can be given in a single mode, and stores the
 * one picked. The constructor reads all choices from the database or the catalogue once;
 * selecting, warning and saving then work on an index into that list, and only Save writes.
 */
#include "periconf/settings/custom_key.h"

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/settings/keyboard_tasks.h"
#include "periconf/settings/macro_block.h"
#include "periconf/storage/config_database.h"

namespace {


}  // namespace

CustomKeyChoice::CustomKeyChoice(ConfigDatabase& db, int key_code, int profile, int mode, const TextLookup& text,
                                 int language_id)
    : db_(db), key_code_(key_code), profile_(profile) {
  title_text_ = FunctionTypeText(mode);
  type_ = {text(title_text_), mode};
  if (mode == function_type::kMacro) {
    std::vector<MacroRecord> macros;
    db.ListMacros(&macros);
    for (const MacroRecord& macro : macros) {
      values_.push_back({MacroDisplayName(macro.name, language_id, text(kMacroWordText)), macro.macro_id});
      std::vector<MacroEventRecord> events;
      db.ListMacroEvents(macro.macro_id, &events);
      // Pushed in step with values_, so one index serves both lists. The count is of the converted
      // block events, not of the stored rows.
      macro_events_.push_back(static_cast<int>(MacroBlockEvents(events, VirtualKeyToKeyCode).size()));
    }
  } else {
    const auto& choices = mode == function_type::kMouse ? KeyboardMouseFunctions() : FunctionValues(mode);
    for (const FunctionChoice& choice : choices) values_.push_back({text(choice.label_text), choice.value});
  }
  if (!values_.empty()) selected_ = 0;
}

void CustomKeyChoice::SelectValue(int index) {
  // An index outside the list clears the choice, which makes Save refuse.
  selected_ = index >= 0 && index < static_cast<int>(values_.size()) ? index : -1;
}

int CustomKeyChoice::WarningText() const {
  // Outside macro mode macro_events_ stays empty, so this also answers 0 for shortcuts and mouse
  // functions.
  if (selected_ < 0 || selected_ >= static_cast<int>(macro_events_.size())) return 0;
  return macro_events_[selected_] > kMostSlotEvents ? kLongMacroText : 0;
}

bool CustomKeyChoice::Save() const {
  if (selected_ < 0) return false;
  KeyAssignmentRecord record;
  record.profile = profile_;
  record.key_code = key_code_;
  record.macro_type = type_.data;
  record.macro_value = values_[selected_].data;
  // The label is stored as it was built for the dialog, in the language given to the constructor.
  record.macro_desc = values_[selected_].text;
  return db_.SaveKeyAssignment(record) > 0;
}
