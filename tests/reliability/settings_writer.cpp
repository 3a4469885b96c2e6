// Changes a configuration database for ever, as the program's handlers do,
// and notes each change before it starts ("B <kind> ...") and after it
// returned ("D"). The kill test ends it at random moments and checks the
// file against these notes and the rules every file keeps.
//
// Kinds: L the profile list loaded (the defaults made on first use),
// C a setting, A the active profile, R the factory reset, M a macro added,
// X a macro deleted, K a button or key given a macro, I a profile file
// imported.
//
// Usage: settings_writer <data folder, ending in a separator> <seed> <note file>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/utf8_text.h"
#include "periconf/product/language_ids.h"
#include "periconf/settings/profile_exchange.h"
#include "periconf/settings/restore_defaults.h"
#include "periconf/storage/config_database.h"
#include "periconf/storage/profiles.h"

namespace {

constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";
constexpr int kMacroType = 3;

std::wstring ProfileWord(int) { return L"Profile"; }

class Writer {
 public:
  Writer(ConfigDatabase& db, std::FILE* notes, unsigned seed) : db_(db), notes_(notes), random_(seed) {}

  void Begin(const std::string& what) {
    std::fprintf(notes_, "B %s\n", what.c_str());
    std::fflush(notes_);
  }
  void Done() {
    std::fputs("D\n", notes_);
    std::fflush(notes_);
  }
  int Pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

  // A macro of the database, or 0 when there is none.
  int AnyMacro() {
    std::vector<MacroRecord> macros;
    if (db_.ListMacros(&macros) == 0) return 0;
    return macros[Pick(static_cast<int>(macros.size()))].macro_id;
  }

  void ChangeSomething(const std::wstring& file) {
    const int profile = 1 + Pick(3);
    switch (Pick(16)) {
      case 0:
        Begin("R");
        RestoreDefaultDatabase(db_, ProfileWord);
        break;
      case 1:
        Begin("A " + std::to_string(profile));
        db_.SetActiveProfile(profile);
        break;
      case 2:
      case 3: {
        Begin("M");
        std::vector<MacroEventRecord> events;
        for (int i = 0; i < 2 + Pick(40); ++i) events.push_back({0, 0, 2 + i % 2, i, L"A", 65, 10});
        db_.AddMacroWithEvents({0, 1, 1, 0, 0, 0, L"Burst"}, events);
        break;
      }
      case 4:
        Begin("X");
        db_.DeleteMacro(AnyMacro());
        break;
      case 5:
        Begin("K");
        db_.SaveMouseKey({0, profile, 0, 208 + Pick(5), 0, L"", kMacroType, AnyMacro(), 0, 0, L"Burst"});
        break;
      case 6:
        Begin("K");
        db_.SaveKeyAssignment({0, profile, 0, 4 + Pick(20), 0, L"", kMacroType, AnyMacro(), 0, 0, L"Burst"});
        break;
      case 7:
        Begin("I");
        ImportProfileFile(db_, file, profile);
        break;
      default: {
        const int stage = Pick(8);
        const int dpi = 100 * (1 + Pick(100));
        Begin("C " + std::to_string(profile) + " dpi_group" + std::to_string(stage) + "_value " + std::to_string(dpi));
        db_.SetConfigValue(profile, L"dpi_group" + std::to_wstring(stage) + L"_value", std::to_wstring(dpi));
        break;
      }
    }
    Done();
  }

 private:
  ConfigDatabase& db_;
  std::FILE* notes_;
  std::mt19937 random_;
};

// A profile file of two buttons, one of them on a macro of its own.
bool WriteImportFile(const std::wstring& path) {
  ProfileFile file;
  file.name = L"Shared";
  file.keys.push_back({0, 0, 0, 208, 0, L"", kMacroType, 77, 0, 0, L"Wave"});
  file.keys.push_back({0, 0, 0, 209, 0, L"", 5, 2, 0, 0, L"Right"});
  ImportedMacro wave{{77, 2, 1, 0, 0, 0, L"Wave"}, {}};
  for (int i = 0; i < 6; ++i) wave.events.push_back({0, 0, 2 + i % 2, i, L"W", 87, 20});
  file.macros.push_back(wave);
  return WriteProfileFile(path, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::wstring folder = WideFromUtf8(argv[1]);
  const std::wstring import = folder + L"shared-profile.xml";
  if (!WriteImportFile(import)) return 5;
  ConfigDatabase db(DatabaseKind::kConfiguration);
  if (!db.OpenForProduct(folder, kStem)) return 3;
  std::FILE* notes = std::fopen(argv[3], "w");
  if (!notes) return 4;
  Writer writer(db, notes, static_cast<unsigned>(std::stoul(argv[2])));
  // What every selection of the mouse does first.
  writer.Begin("L");
  ProfileList list;
  int wake_up = 0;
  LoadProfileList(db, DeviceFamily::kMouse, language::kEnglish, ProfileWord, &list, &wake_up);
  writer.Done();
  for (;;) writer.ChangeSomething(import);
}
