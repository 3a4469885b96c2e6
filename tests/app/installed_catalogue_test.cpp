// Reads every installed catalogue file and checks that the files agree with
// each other, with the language files and with what the program assumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "periconf/catalogue/device_catalogue.h"
#include "periconf/catalogue/device_layout.h"
#include "periconf/catalogue/xml_cursor.h"
#include "tests/app/installed_texts.h"

namespace {

// The button map control is 500 x 360; the mouse picture covers x 100..300.
const int kMapWidth = 500;
const int kMapHeight = 360;
const int kPictureLeft = 100;
const int kPictureRight = 300;
const int kLabelWidth = 67;      // label box beside the line end
// Half the height, because a button's y is the middle of its label: 13 is the highest position
// that fits the control, 347 the lowest.
const int kLabelHalfHeight = 13;

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
  // A text shorter than the prefix is no error: compare takes what is there, and the lengths then
  // differ.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWithSlash(const std::wstring& text) { return !text.empty() && text.back() == L'/'; }

std::wstring UpperCase(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

TEST(InstalledCatalogueTest, ListsTheR480InBothConnectionModes) {
  DeviceCatalogue catalogue;
  ASSERT_TRUE(ReadDeviceCatalogue(WideFromUtf8(InstallPath("config.xml")), &catalogue));

  // The identities the mouse (and the simulated mouse) present.
  struct Identity {
    int mode, vid, pid;
  };
  for (const Identity& id : {Identity{0, 0x3151, 0x4011}, Identity{2, 0x3151, 0x4015}}) {
    // Finds the first item of each mode and compares that one in full; the loop over all items
    // below checks only their general form.
    auto item = std::find_if(catalogue.items.begin(), catalogue.items.end(),
                             [&](const CatalogueItem& i) { return i.mode == id.mode; });
    // Has to stop the test here, because the next lines dereference the iterator.
    ASSERT_NE(item, catalogue.items.end()) << "mode " << id.mode;
    EXPECT_EQ(item->vid, id.vid);
    EXPECT_EQ(item->pid, id.pid);
    EXPECT_EQ(item->interface_pattern, L"MI_02");
    EXPECT_EQ(item->name, L"Tolvarin R480");
  }

  ASSERT_FALSE(catalogue.devices.empty());
  for (const CatalogueDevice& mouse : catalogue.devices) {
    // Discovery selects mice as 601; lighting hides the live modes above 700.
    EXPECT_EQ(mouse.device_type, 601);
    DeviceLayout layout;
    // A device names its layout without folder or extension, so both are added here. A wrong name
    // in config.xml shows up as a failed read.
    EXPECT_TRUE(ReadDeviceLayout(
        WideFromUtf8(InstallPath("layouts/")) + mouse.layout_name + L".xml", mouse.device_type,
        &layout))
        << "no layout for the mouse";
  }
  for (const CatalogueItem& item : catalogue.items) {
    EXPECT_NE(item.vid, 0);
    EXPECT_NE(item.pid, 0);
    EXPECT_FALSE(item.interface_pattern.empty());
    // Upper-casing changes nothing only when the pattern holds no lower-case letter: "MI_02"
    // passes, "mi_02" fails.
    EXPECT_EQ(item.interface_pattern, UpperCase(item.interface_pattern));
  }

  const SoftwareInfo& software = catalogue.software;
  EXPECT_TRUE(software.present);
  EXPECT_EQ(software.caption, L"Tolvarin R480 Gaming Mouse");
  EXPECT_EQ(software.version, L"1.0.0");
  for (const std::wstring* url : {&software.website, &software.store, &software.upgrade}) {
    EXPECT_TRUE(StartsWith(*url, L"https://")) << "web addresses use https";
  }
  // The update check appends "version" to the upgrade address.
  EXPECT_TRUE(EndsWithSlash(software.upgrade));
  // Downloads are started only when signed by this publisher.
  EXPECT_FALSE(software.publisher.empty());
  EXPECT_FALSE(software.copyright.empty());
}

// Function labels the button page shows for each factory function.
const std::map<int, int>& FunctionLabels(int type) {
  // The maps lead from a function value to the number of its label text. They are static because
  // the function returns a reference to one of them.
  static const std::map<int, int> mouse = {{208, 820}, {209, 821}, {210, 822},
                                           {211, 823}, {212, 824}, {213, 835}};
  static const std::map<int, int> media = {
      {238, 230}, {236, 231}, {237, 232}, {239, 233}, {234, 234}, {233, 235},
      {235, 236}, {232, 272}, {240, 271}, {241, 273}, {242, 270}, {243, 276},
      {244, 277}, {245, 275}, {246, 274}, {247, 279}, {248, 278}, {249, 252}};
  static const std::map<int, int> none;
  // Type 5 with value 208 leads to text 820. Other types get the empty map, so the look-up in
  // CheckKeys fails and reports the pair instead of passing unnoticed.
  return type == 5 ? mouse : type == 6 ? media : none;
}

// Checks the parts of a layout against the installed language files, which the constructor reads
// once for all layouts. CheckLight and CheckKeys test the values of their part and hand each text
// number to CheckTextNumber. A failed ASSERT leaves only the method it stands in, so the calling
// test goes on with the next part or layout.
class LayoutChecker {
 public:
  LayoutChecker() {
    for (int language : InstalledLanguages()) languages_[language] = ReadInstalledLanguage(language);
  }

  void CheckTextNumber(const std::wstring& written, int number) {
    // The layout supplies the number both as written and as parsed. Comparing the two rejects a
    // spelling such as "0820" for 820, even though the value is right.
    EXPECT_EQ(written, std::to_wstring(number)) << "text numbers are plain decimal";
    for (const auto& [language, file] : languages_) {
      auto text = file.texts.find(number);
      EXPECT_TRUE(text != file.texts.end() && !text->second.empty())
          << "text " << number << " missing from " << language << ".lan";
    }
  }

  void CheckLight(const LayoutLight& light) {
    // Both maxima are dereferenced below, so a missing one must end the method here.
    ASSERT_TRUE(light.brightness_max && light.speed_max);
    EXPECT_GT(*light.brightness_max, 0);
    EXPECT_GT(*light.speed_max, 0);
    EXPECT_LE(light.default_brightness, *light.brightness_max);
    EXPECT_LE(light.default_speed, *light.speed_max);
    ASSERT_FALSE(light.modes.empty());
    std::set<int> modes;
    for (const LayoutLightMode& mode : light.modes) {
      SCOPED_TRACE("light mode " + std::to_string(mode.mode));
      EXPECT_TRUE(modes.insert(mode.mode).second) << "mode listed twice";
      // The mouse receives mode - 1; 11 there means a live colour frame.
      EXPECT_GE(mode.mode, 1);
      // Rules out mode 12, which would be sent as 11.
      EXPECT_NE(mode.mode - 1, 11);
      // 0x600 covers the two live flags. 0x200 or 0x400 passes; 0x600 has both and 0x220 adds a
      // colour group, so each of these fails.
      if (mode.attribute & 0x600) {
        EXPECT_TRUE(mode.attribute == 0x200 || mode.attribute == 0x400)
            << "a live mode carries its flag alone";
      }
      // The permitted bits are the live flags 0x600, the colour groups 0xE0 and the low three bits
      // 0x07. Others, such as 0x08 or 0x100, fail; a new flag has to be added to this mask.
      EXPECT_EQ(mode.attribute & ~0x6E7, 0) << "unknown flag";
      const int colour_groups = mode.attribute & 0xE0;
      // At most one of the three group bits may be set: 0x20 passes, 0x60 fails.
      EXPECT_TRUE(colour_groups == 0 || colour_groups == 0x20 || colour_groups == 0x40 ||
                  colour_groups == 0x80)
          << "colour groups share one place on the page";
      CheckTextNumber(mode.name, mode.name_id);
    }
    // Needs the set filled by the loop above, so it can only come after it.
    EXPECT_EQ(modes.count(light.default_mode), 1u) << "default mode is listed";
  }

  void CheckKeys(const std::vector<LayoutKey>& keys) {
    // front() in the next line needs at least one button.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front().key_value, 208) << "a shown profile selects the left button first";
    std::set<int> codes;
    std::map<int, std::vector<int>> label_rows;  // per side
    for (const LayoutKey& key : keys) {
      SCOPED_TRACE("button " + std::to_string(key.key_value));
      EXPECT_TRUE(codes.insert(key.key_value).second) << "button listed twice";
      EXPECT_GE(key.key_value, 208);
      EXPECT_LE(key.key_value, 214);
      const std::map<int, int>& labels = FunctionLabels(key.func_type);
      auto label = labels.find(key.func_value);
      // The label is dereferenced next, so an unknown function ends the method; the remaining
      // buttons and the overlap check are then skipped.
      ASSERT_NE(label, labels.end()) << "factory function " << key.func_type << "/" << key.func_value;
      EXPECT_EQ(key.func_desc_id, label->second) << "label does not name the factory function";
      CheckTextNumber(key.name, key.name_id);
      CheckTextNumber(key.func_desc, key.func_desc_id);

      EXPECT_LT(key.x1, key.x2);
      const bool right = key.direction == 1;
      // The line runs from x1 to x2, and its inner end must lie on the picture: x1 for a label on
      // the right, x2 for one on the left. With x1 280 and x2 400 on the right, 280 is within
      // 100..300 and the label ends at 467, inside the width of 500.
      const int dot = right ? key.x1 : key.x2;
      EXPECT_GE(dot, kPictureLeft);
      EXPECT_LE(dot, kPictureRight);
      if (right) {
        EXPECT_LE(key.x2 + kLabelWidth, kMapWidth);
      } else {
        // On the left the label lies before x1, so x1 must be at least 67.
        EXPECT_GE(key.x1 - kLabelWidth, 0);
      }
      EXPECT_GE(key.y - kLabelHalfHeight, 0);
      EXPECT_LE(key.y + kLabelHalfHeight, kMapHeight);
      label_rows[right].push_back(key.y);
    }
    // Each side is judged by itself, since labels at the same height on opposite sides do not
    // meet.
    for (auto& [side, rows] : label_rows) {
      std::sort(rows.begin(), rows.end());
      for (size_t i = 1; i < rows.size(); ++i) {
        // After sorting, comparing neighbours is enough. Rows 100 and 126 just touch and pass; 100
        // and 125 overlap by one and fail.
        EXPECT_GE(rows[i] - rows[i - 1], 2 * kLabelHalfHeight) << "labels overlap at y " << rows[i];
      }
    }
  }

 private:
  std::map<int, LanFile> languages_;
};

TEST(InstalledCatalogueTest, EveryLayoutIsCompleteAndConsistent) {
  const std::vector<std::string> paths = InstalledLayoutPaths();
  // Without this, an empty or unreadable folder would let the loop pass without checking a single
  // layout.
  ASSERT_FALSE(paths.empty());
  LayoutChecker checker;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    DeviceLayout layout;
    ASSERT_TRUE(ReadDeviceLayout(WideFromUtf8(path), 601, &layout));
    EXPECT_TRUE(StartsWith(layout.firmware.url, L"https://"));
    EXPECT_TRUE(EndsWithSlash(layout.firmware.url));
    EXPECT_FALSE(layout.firmware.file.empty());
    // The optional parts are dereferenced right after their ASSERT. A failure here, unlike one
    // inside the checker, ends the whole test and leaves later layouts unread.
    ASSERT_TRUE(layout.light.has_value());
    checker.CheckLight(*layout.light);
    ASSERT_TRUE(layout.mouse_image.has_value());
    // The comparison respects case, so ".PNG" fails.
    EXPECT_EQ(std::filesystem::path(*layout.mouse_image).extension(), ".png");
    ASSERT_TRUE(layout.keys.has_value());
    checker.CheckKeys(*layout.keys);
  }
}

}  // namespace
