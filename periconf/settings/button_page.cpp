/*
 * Holds the state of the button page: the buttons with their labels, the chosen function type and
 * the values offered for it. SetLayoutKeys comes first and fills keys_ and the view's buttons in
 * the same order, so one index serves both. ShowProfileButtons then lays a profile's stored
 * assignments over the factory labels and selects a button, which fills the value boxes.
 * ApplyAssignment writes the boxes back to the database and posts a task to the worker.
 */
#include "periconf/settings/button_page.h"

#include <algorithm>
#include <utility>

#include "periconf/catalogue/key_catalogue.h"
#include "periconf/product/task_codes.h"
#include "periconf/storage/config_database.h"

namespace {


}  // namespace

std::wstring AssignmentText(const KeyAssignmentRecord& row, int language_id, const TextLookup& text) {
  switch (row.macro_type) {
    case function_type::kMacro:
      return MacroDisplayName(row.macro_desc, language_id, text(kMacroWordText));
    case function_type::kMouse:
    case function_type::kMedia: {
      const int label = FunctionValueText(row.macro_type, row.macro_value);
      // A value without a text of its own has label 0 and shows the stored description instead.
      return label ? text(label) : row.macro_desc;
    }
    case function_type::kShortcut:
      // Shortcut texts are numbered in a row, so value 3 takes the text at the base plus 3.
      return text(kShortcutTextBase + row.macro_value);
    default:
      return row.macro_desc;
  }
}

ButtonPageLogic::ButtonPageLogic(ConfigDatabase& db, TaskPosting tasks, TextLookup text, int language_id)
    : db_(db), tasks_(std::move(tasks)), text_(std::move(text)), language_id_(language_id) {}

int ButtonPageLogic::selected_key_code() const {
  const LayoutKey* key = SelectedLayoutKey();
  return key ? key->key_value : 0;
}

void ButtonPageLogic::SetLayoutKeys(const std::vector<LayoutKey>& keys) {
  keys_ = keys;
  view_ = ButtonPageView();
  for (const LayoutKey& key : keys_) view_.buttons.push_back({key.key_value, FactoryLabel(key)});
}

void ButtonPageLogic::ShowProfileButtons(int profile) {
  // Factory labels go in first, because buttons without a stored row would otherwise keep the
  // label of the profile shown before.
  for (size_t i = 0; i < keys_.size(); ++i) view_.buttons[i].label = FactoryLabel(keys_[i]);
  std::vector<KeyAssignmentRecord> rows;
  db_.ListMouseKeys(profile, &rows);
  for (const KeyAssignmentRecord& row : rows) {
    for (ButtonLabel& button : view_.buttons) {
      // A row whose key code is not in the layout changes nothing.
      if (button.key_code == row.key_code) button.label = AssignmentText(row, language_id_, text_);
    }
  }
  SelectButton(profile, keys_.empty() ? -1 : 0);
}

void ButtonPageLogic::SelectButton(int profile, int index) {
  // An index outside the layout becomes -1, no selection.
  view_.selected_button = index >= 0 && index < static_cast<int>(keys_.size()) ? index : -1;
  ShowAssignment(profile);
}

void ButtonPageLogic::ShowAssignment(int profile) {
  const LayoutKey* key = SelectedLayoutKey();
  KeyAssignmentRecord row;
  if (key && db_.GetMouseKey(profile, key->key_value, &row)) {
    // Must come before the key text and code are set, since FillValues clears both.
    FillValues(row.macro_type);
    if (row.macro_type == function_type::kKey) {
      captured_key_code_ = row.macro_value;
      view_.key_text = row.macro_desc;
    } else {
      SelectValueData(row.macro_value);
    }
    return;
  }
  // No row: the button does its factory function, which the boxes show.
  const bool offered = key && !FunctionValues(key->func_type).empty();
  FillValues(offered ? key->func_type : function_type::kMouse);
  if (offered) SelectValueData(key->func_value);
}

void ButtonPageLogic::SelectType(int type) { FillValues(type); }

// Rebuilds the boxes for a type and forgets any captured key. The first value ends up selected;
// callers that know the stored value select it afterwards.
void ButtonPageLogic::FillValues(int type) {
  view_.type = type;
  view_.values.clear();
  view_.selected_value = -1;
  view_.key_box = type == function_type::kKey;
  view_.key_text.clear();
  captured_key_code_ = 0;
  if (type == function_type::kMacro) {
    std::vector<MacroRecord> macros;
    db_.ListMacros(&macros);
    for (const MacroRecord& macro : macros) {
      view_.values.push_back({MacroDisplayName(macro.name, language_id_, text_(kMacroWordText)), macro.macro_id});
    }
  } else {
    for (const FunctionChoice& choice : FunctionValues(type)) {
      view_.values.push_back({text_(choice.label_text), choice.value});
    }
  }
  if (!view_.values.empty()) view_.selected_value = 0;
}

void ButtonPageLogic::SelectValue(int index) {
  view_.selected_value = index >= 0 && index < static_cast<int>(view_.values.size()) ? index : -1;
}

// Data not found in the list leaves nothing selected rather than the first value.
void ButtonPageLogic::SelectValueData(int data) {
  view_.selected_value = -1;
  for (size_t i = 0; i < view_.values.size(); ++i) {
    if (view_.values[i].data == data) {
      view_.selected_value = static_cast<int>(i);
      return;
    }
  }
}

void ButtonPageLogic::StartKeyCapture() {
  captured_key_code_ = 0;
  view_.key_text.clear();
}

void ButtonPageLogic::CaptureKey(int virtual_key, const std::wstring& name) {
  captured_key_code_ = VirtualKeyToKeyCode(virtual_key);
  view_.key_text = name;
}

// Saves what the boxes show for the selected button. The profile should be the one whose labels
// are on view, since the left click check reads those labels, not the database.
ApplyOutcome ButtonPageLogic::ApplyAssignment(int profile) {
  const LayoutKey* key = SelectedLayoutKey();
  if (!key) return ApplyOutcome::kDefault;
  const std::wstring left_click = text_(kLeftClickText);
  const auto left_clicks = std::count_if(view_.buttons.begin(), view_.buttons.end(),
                                         [&](const ButtonLabel& b) { return b.label == left_click; });
  ButtonLabel& shown = view_.buttons[view_.selected_button];
  // Keeps at least one left click on the mouse. With two such buttons the count is 2 and either
  // may change; with one, the selected button is refused, even if left click is chosen again.
  if (shown.label == left_click && left_clicks <= 1) return ApplyOutcome::kRefused;

  KeyAssignmentRecord row;
  row.profile = profile;
  row.key_code = key->key_value;
  row.macro_type = view_.type;
  if (view_.type == function_type::kKey) {
    row.macro_value = captured_key_code_;
    row.macro_desc = view_.key_text;
  } else if (view_.selected_value >= 0) {
    row.macro_value = view_.values[view_.selected_value].data;
    row.macro_desc = view_.values[view_.selected_value].text;
  }
  // The factory function is no assignment: the row goes, the mouse is told
  // its default by task 13.
  if (row.macro_type == key->func_type && row.macro_value == key->func_value) row.macro_value = 0;
  const bool stored = db_.SaveMouseKey(row) > 0;
  // When no row was stored, the label returns to the factory function, in step with what the page
  // would show on reload.
  shown.label = stored ? row.macro_desc : FactoryLabel(*key);
  // Posted whether or not a row was stored, and only after the save.
  tasks_.post(task::kSendButton);
  return stored ? ApplyOutcome::kStored : ApplyOutcome::kDefault;
}

// The pointer leads into keys_, so it is good only until the next SetLayoutKeys.
const LayoutKey* ButtonPageLogic::SelectedLayoutKey() const {
  const int index = view_.selected_button;
  return index >= 0 && index < static_cast<int>(keys_.size()) ? &keys_[index] : nullptr;
}

std::wstring ButtonPageLogic::FactoryLabel(const LayoutKey& key) const { return text_(key.func_desc_id); }
