// Remembers which text number each control of a window shows, so that a
// language change gives every one of them the new language's text without
// rebuilding the window.
#pragma once
#include <functional>
#include <string>
#include <vector>

class MControl;
class MControlFont;
class MTabCtrl;

class TextBinder {
 public:
  using Lookup = std::function<std::wstring(int number)>;

  explicit TextBinder(Lookup lookup) : lookup_(std::move(lookup)) {}

  // Each gives the control its text now and again at every Apply.
  void Title(MControlFont* control, int number);
  void Tooltip(MControl* control, int number);
  void TabItem(MTabCtrl* strip, int index, int number);
  // Any other texts of a part (state-dependent ones, list entries).
  void Custom(std::function<void()> apply);

  std::wstring Text(int number) const { return lookup_(number); }
  // Applies every bound text in the current language.
  void Apply() const;

 private:
  Lookup lookup_;
  std::vector<std::function<void()>> bindings_;
};
