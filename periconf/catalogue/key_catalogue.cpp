/*
 * Holds the fixed tables behind the key and function vocabulary, and the small searches that read
 * them. A virtual key becomes a key code through the run table, and that code becomes a name
 * through a map built from three sources, so the two lookups can be chained. Function values lead
 * to text numbers, not to text; the caller looks the words up. The search functions answer 0 or an
 * empty result for input outside their tables. The lists returned by reference live until the
 * program ends.
 */
#include "periconf/catalogue/key_catalogue.h"

#include <map>

#include "periconf/product/language_ids.h"

namespace {

// A run of consecutive codes: `count` inputs from `first` map to the
// outputs from `to`.
struct CodeRun {
  // Example: {49, 9, 30} sends 49..57 to 30..38. The digit 0 needs its own run, because its
  // virtual key 48 comes before the other digits while its key code 39 comes after them.
  int first;
  int count;
  int to;
};

// A run of consecutive key codes named by a common prefix and a number, or
// by single letters.
struct NameRun {
  // Example: {58, 12, L"F", 1} names 58 "F1" and 69 "F12"; {104, 12, L"F", 13} continues with
  // "F13" at 104.
  int first;
  int count;
  // A null prefix selects letters and leaves first_number unused; an empty prefix still gives
  // plain numbers, so the two are not interchangeable.
  const wchar_t* prefix;  // nullptr: the letters from 'A'
  int first_number;
};

const NameRun kNameRuns[] = {
    {4, 26, nullptr, 0},   {30, 9, L"", 1},      {58, 12, L"F", 1},    {89, 9, L"Num ", 1},
    {104, 12, L"F", 13},
};

// Names that follow no pattern. Two codes may share a name, as 40 and 88 do with "Enter", so a
// name does not identify one code.
const std::pair<int, const wchar_t*> kNames[] = {
    {39, L"0"},         {40, L"Enter"},       {41, L"Esc"},       {42, L"Backspace"},  {43, L"Tab"},
    {44, L"Space"},     {45, L"-"},           {46, L"="},         {47, L"["},          {48, L"]"},
    {49, L"\\"},        {51, L";"},           {52, L"'"},         {53, L"`"},          {54, L","},
    {55, L"."},         {56, L"/"},           {57, L"Caps Lock"}, {70, L"Print Screen"}, {71, L"Scrlk"},
    {72, L"Pause"},     {73, L"Insert"},      {74, L"Home"},      {75, L"Page Up"},    {76, L"Delete"},
    {77, L"End"},       {78, L"Page Down"},   {79, L"Right"},     {80, L"Left"},       {81, L"Down"},
    {82, L"Up"},        {83, L"Num"},         {84, L"//"},        {85, L"Num *"},      {86, L"Num -"},
    {87, L"Num +"},     {88, L"Enter"},       {98, L"Num 0"},     {99, L"Num Del"},    {101, L"Application"},
    {175, L"Fn"},       {208, L"Left button"}, {209, L"Right button"}, {210, L"Middle button*"},
    {211, L"Backward"}, {212, L"Forward"},    {213, L"DPI+"},     {214, L"DPI-"},      {224, L"Ctrl"},
    {225, L"Shift"},    {226, L"Alt"},        {227, L"Windows"},  {228, L"RCtrl"},     {229, L"RShift"},
    {230, L"RAlt"},     {232, L"Palyer"},     {233, L"Volume -"}, {234, L"Volume +"},  {235, L"Mute"},
    {236, L"Stop"},     {237, L"Previous"},   {238, L"Play/Pause"}, {239, L"Next"},
};
// Codes 240..249 share the built-in name "DPI"; what tells them apart is their label text in
// kMediaFunctions.
constexpr int kFirstDpiFunction = 240;
constexpr int kDpiFunctionCount = 10;

// The map is built on the first call and is not changed afterwards, so the reference stays valid
// for later calls.
const std::map<int, std::wstring>& KeyNames() {
  static const std::map<int, std::wstring> names = [] {
    std::map<int, std::wstring> built;
    for (const NameRun& run : kNameRuns) {
      for (int i = 0; i < run.count; ++i) {
        // The null test has to come before the concatenation. With a null prefix, step i counts
        // from 'A': code 9 in the run from 4 has i = 5 and becomes "F".
        built[run.first + i] = run.prefix ? run.prefix + std::to_wstring(run.first_number + i)
                                          : std::wstring(1, static_cast<wchar_t>(L'A' + i));
      }
    }
    // Assignment replaces an entry that is already there, so a code listed both in a run and in
    // kNames takes the name from kNames.
    for (const auto& [code, name] : kNames) built[code] = name;
    for (int i = 0; i < kDpiFunctionCount; ++i) built[kFirstDpiFunction + i] = L"DPI";
    return built;
  }();
  return names;
}

// Virtual keys to key codes. 301, 302 and 666 are no Windows codes: they
// come only from imported files.
const CodeRun kVirtualKeyRuns[] = {
    {65, 26, 4},   {49, 9, 30},   {48, 1, 39},   {13, 1, 40},   {27, 1, 41},   {8, 1, 42},    {9, 1, 43},
    {32, 1, 44},   {189, 1, 45},  {187, 1, 46},  {219, 1, 47},  {221, 1, 48},  {220, 1, 49},  {666, 1, 50},
    {186, 1, 51},  {222, 1, 52},  {192, 1, 53},  {188, 1, 54},  {190, 1, 55},  {191, 1, 56},  {20, 1, 57},
    {112, 12, 58}, {124, 12, 104}, {44, 1, 70},  {145, 1, 71},  {19, 1, 72},   {45, 1, 73},   {36, 1, 74},
    {33, 1, 75},   {46, 1, 76},   {35, 1, 77},   {34, 1, 78},   {39, 1, 79},   {37, 1, 80},   {40, 1, 81},
    {38, 1, 82},   {144, 1, 83},  {111, 1, 84},  {106, 1, 85},  {109, 1, 86},  {107, 1, 87},  {108, 1, 88},
    {97, 9, 89},   {96, 1, 98},   {110, 1, 99},  {162, 1, 224}, {160, 1, 225}, {164, 1, 226}, {91, 1, 227},
    {163, 1, 228}, {161, 1, 229}, {165, 1, 230}, {92, 1, 231},  {93, 1, 101},  {254, 1, 175}, {226, 1, 100},
    {136, 4, 136}, {301, 1, 236}, {302, 1, 235},
};

const std::vector<FunctionChoice> kMouseTypes = {
    {function_type::kMouse, 207}, {function_type::kKey, 205},      {function_type::kMacro, 206},
    {function_type::kMedia, 208}, {function_type::kShortcut, 209},
};

// The values are the key codes of the mouse's own controls. The label 820 of the left button is
// kLeftClickText.
const std::vector<FunctionChoice> kMouseFunctions = {
    {208, 820}, {209, 821}, {210, 822}, {211, 823}, {212, 824}, {213, 835},
};

// These values number the functions differently from kMouseFunctions although both belong to type
// 5. FunctionValues does not return this list, so it has to be asked for through its own function.
const std::vector<FunctionChoice> kKeyboardMouseFunctions = {
    {1, 220}, {2, 222}, {3, 223}, {7, 227}, {8, 228},
};

// Key and picker key share label 205, so a label cannot be turned back into a type.
const std::vector<FunctionChoice> kTypeLabels = {
    {function_type::kDisabled, 202},   {function_type::kKey, 205},      {function_type::kMacro, 206},
    {function_type::kMouse, 207},      {function_type::kMedia, 208},    {function_type::kShortcut, 209},
    {function_type::kRunProgram, 210}, {function_type::kWebPage, 211},  {function_type::kPasteText, 212},
    {function_type::kPickerKey, 205},
};

// Values below 240 are media keys and those from 240 on are DPI functions; code that wants only
// one group has to filter by value.
const std::vector<FunctionChoice> kMediaFunctions = {
    {238, 230}, {236, 231}, {237, 232}, {239, 233}, {234, 234}, {233, 235}, {235, 236}, {232, 272}, {240, 271},
    {241, 273}, {242, 270}, {243, 276}, {244, 277}, {245, 275}, {246, 274}, {247, 279}, {248, 278}, {249, 252},
};

// Value 1 gets text 701 and value 15 gets text 715. The list is filled once, on the first call.
const std::vector<FunctionChoice>& Shortcuts() {
  static const std::vector<FunctionChoice> shortcuts = [] {
    std::vector<FunctionChoice> built;
    for (int value = 1; value <= kShortcutCount; ++value) built.push_back({value, kShortcutTextBase + value});
    return built;
  }();
  return shortcuts;
}

// The keys of each shortcut: modifiers held around the last key (or keys).
constexpr int kCtrl = 224;
constexpr int kAlt = 226;
constexpr int kWin = 227;
constexpr int kSpace = 44;
// The keys stand in press order and count says how many are used. Three keys make six events,
// exactly kMostShortcutEvents, so a longer chord needs a larger event buffer too.
struct ShortcutChord {
  int keys[3];
  int count;
};
// The entry for shortcut N stands at index N - 1, so the order here must match the shortcut values
// and their label texts. The first entry is Ctrl (224) with key code 4, the letter A.
const ShortcutChord kShortcutChords[kShortcutCount] = {
    {{kCtrl, 4}, 2},  {{kCtrl, 6}, 2},  {{kCtrl, 27}, 2},        {{kCtrl, 25}, 2},        {{kCtrl, 29}, 2},
    {{kCtrl, 22}, 2}, {{kWin, 8}, 2},   {{kWin, 15}, 2},         {{kWin, 7}, 2},          {{kAlt, 43}, 2},
    {{kWin, 16}, 2},  {{kCtrl, 26}, 2}, {{kAlt, kSpace, 27}, 3}, {{kAlt, kSpace, 17}, 3}, {{kAlt, 61}, 2},
};
// 10 ms after a press and after a release.
constexpr std::uint8_t kPressTiming = 0x01;
// Differs from the press byte only in the top bit, which marks the release.
constexpr std::uint8_t kReleaseTiming = 0x81;

const std::wstring kEnglishMacroWord = L"Macro";
const std::wstring kChineseMacroWord = L"宏";

}  // namespace

const std::vector<FunctionChoice>& MouseFunctionTypes() { return kMouseTypes; }

const std::vector<FunctionChoice>& KeyboardMouseFunctions() { return kKeyboardMouseFunctions; }

// Returns the first match and 0 when the type has no entry, as for kSwitchProfile.
int FunctionTypeText(int type) {
  for (const FunctionChoice& label : kTypeLabels) {
    if (label.value == type) return label.label_text;
  }
  return 0;
}

const std::vector<FunctionChoice>& FunctionValues(int type) {
  // Static, so that the default case can return a reference that outlives the call.
  static const std::vector<FunctionChoice> none;
  switch (type) {
    case function_type::kMouse:
      return kMouseFunctions;
    case function_type::kMedia:
      return kMediaFunctions;
    case function_type::kShortcut:
      return Shortcuts();
    default:
      return none;
  }
}

// Searches whatever list FunctionValues gives, so shortcut values are answered too; a type without
// a list ends at 0.
int FunctionValueText(int type, int value) {
  for (const FunctionChoice& choice : FunctionValues(type)) {
    if (choice.value == value) return choice.label_text;
  }
  return 0;
}

std::wstring KeyCodeName(int key_code) {
  const auto& names = KeyNames();
  const auto found = names.find(key_code);
  return found == names.end() ? std::wstring() : found->second;
}

// Virtual key 70 falls in {65, 26, 4} and gives 4 + 70 - 65 = 9, which KeyCodeName calls "F". The
// runs do not overlap, so their order does not affect the result.
int VirtualKeyToKeyCode(int virtual_key) {
  for (const CodeRun& run : kVirtualKeyRuns) {
    if (virtual_key >= run.first && virtual_key < run.first + run.count) return run.to + virtual_key - run.first;
  }
  return 0;
}

// Presses the keys in order, then releases them in reverse, so the modifiers stay down around the
// last key. Shortcut 13 holds 226, 44, 27 and gives six events: press 226, 44, 27, release 27, 44,
// 226.
ShortcutKeys ShortcutEvents(int shortcut) {
  ShortcutKeys out;
  // Must come before the table access, since 0 would index entry -1; the result then keeps its
  // count of 0.
  if (shortcut < 1 || shortcut > kShortcutCount) return out;
  const ShortcutChord& chord = kShortcutChords[shortcut - 1];
  // Event n fills bytes 2n and 2n + 1; count is both the write position and the final number of
  // events.
  auto put = [&out](int key, std::uint8_t timing) {
    out.bytes[2 * out.count] = static_cast<std::uint8_t>(key);
    out.bytes[2 * out.count + 1] = timing;
    ++out.count;
  };
  for (int i = 0; i < chord.count; ++i) put(chord.keys[i], kPressTiming);
  for (int i = chord.count - 1; i >= 0; --i) put(chord.keys[i], kReleaseTiming);
  return out;
}

// With English selected, "宏3" and the macro word "Macro" give "Macro3". Languages other than these
// two leave the name unchanged.
std::wstring MacroDisplayName(const std::wstring& name, int language_id, const std::wstring& macro_word) {
  const std::wstring* foreign = language_id == language::kChinese   ? &kEnglishMacroWord
                                : language_id == language::kEnglish ? &kChineseMacroWord
                                                                    : nullptr;
  // compare stops at the end of the name, so a name shorter than the foreign word, even an empty
  // one, just counts as different.
  if (!foreign || name.compare(0, foreign->size(), *foreign) != 0) return name;
  return macro_word + name.substr(foreign->size());
}
