// What the button page shows of a profile's button assignments and what its
// handlers do: the type and value boxes, the key captured for a keyboard-key
// assignment, and applying, which stores first and then posts task 13. The
// page mirrors ButtonPageView into its controls after every call.
#pragma once
#include <string>
#include <vector>

#include "periconf/catalogue/device_layout.h"
#include "periconf/settings/task_posting.h"
#include "periconf/storage/profiles.h"
#include "periconf/storage/records.h"

class ConfigDatabase;

struct ButtonLabel {
  int key_code = 0;
  std::wstring label;  // the assignment shown beside the button's name
};

struct ChoiceItem {
  std::wstring text;
  int data = 0;
};

struct ButtonPageView {
  std::vector<ButtonLabel> buttons;  // the layout's buttons in its order
  int selected_button = 0;           // index into buttons, -1 none
  int type = 0;                      // item data of the type box
  std::vector<ChoiceItem> values;    // the value box
  int selected_value = -1;
  bool key_box = false;  // the key box shows in place of the value box
  std::wstring key_text;
};

enum class ApplyOutcome {
  kStored,    // a row holds the new assignment
  kDefault,   // the button has no row: it does its factory function
  kRefused,   // the last left-click button; show texts 840 and 841
};

// Text of a stored assignment as the page lists it.
std::wstring AssignmentText(const KeyAssignmentRecord& row, int language_id, const TextLookup& text);

// Message box texts of a refused apply.
constexpr int kRefusedTitleText = 840;
constexpr int kRefusedMessageText = 841;

class ButtonPageLogic {
 public:
  ButtonPageLogic(ConfigDatabase& db, TaskPosting tasks, TextLookup text, int language_id);
  // After a language change; the labels follow with the next ShowProfileButtons.
  void SetLanguage(int language_id) { language_id_ = language_id; }

  const ButtonPageView& view() const { return view_; }
  // 0 when no button is selected.
  int selected_key_code() const;

  // The selected device's buttons and their factory functions.
  void SetLayoutKeys(const std::vector<LayoutKey>& keys);
  // Labels every button with its stored assignment or its factory label,
  // selects the first button and shows its assignment.
  void ShowProfileButtons(int profile);
  // A button picked in the list or on the picture; -1 clears the choice.
  void SelectButton(int profile, int index);
  // The type box changed: the value box gets that type's values.
  void SelectType(int type);
  void SelectValue(int index);
  // The key box took the focus: what was captured before is forgotten.
  void StartKeyCapture();
  // A key event while capturing: the last one wins.
  void CaptureKey(int virtual_key, const std::wstring& name);
  // Stores the edited assignment of the selected button for `profile` and
  // posts task 13. Giving a button its factory function removes its row.
  ApplyOutcome ApplyAssignment(int profile);

 private:
  void ShowAssignment(int profile);
  void FillValues(int type);
  void SelectValueData(int data);
  const LayoutKey* SelectedLayoutKey() const;
  std::wstring FactoryLabel(const LayoutKey& key) const;

  ConfigDatabase& db_;
  TaskPosting tasks_;
  TextLookup text_;
  int language_id_;
  std::vector<LayoutKey> keys_;
  ButtonPageView view_;
  int captured_key_code_ = 0;
};
