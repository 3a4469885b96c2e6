// Writes settings into a configuration database for ever, as the program's
// handlers do, and notes each write before it starts ("B ...") and after it
// returned ("D"). The kill test ends it at random moments and checks the
// file against these notes.
//
// Usage: settings_writer <data folder, ending in a separator> <seed> <note file>
#include <cstdio>
#include <random>
#include <string>

#include "base/utf8_text.h"
#include "periconf/storage/config_database.h"

namespace {

constexpr wchar_t kStem[] = L"Tolvarin R480 Gaming Mouse_V2";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ConfigDatabase db(DatabaseKind::kConfiguration);
  if (!db.OpenForProduct(WideFromUtf8(argv[1]), kStem)) return 3;
  std::FILE* notes = std::fopen(argv[3], "w");
  if (!notes) return 4;
  std::mt19937 random(static_cast<unsigned>(std::stoul(argv[2])));
  for (;;) {
    const int profile = 1 + static_cast<int>(random() % 3);
    if (random() % 8 == 0) {
      std::fprintf(notes, "B A %d\n", profile);
      std::fflush(notes);
      db.SetActiveProfile(profile);
    } else {
      const int stage = static_cast<int>(random() % 8);
      const int dpi = 100 * (1 + static_cast<int>(random() % 100));
      std::fprintf(notes, "B C %d dpi_group%d_value %d\n", profile, stage, dpi);
      std::fflush(notes);
      db.SetConfigValue(profile, L"dpi_group" + std::to_wstring(stage) + L"_value", std::to_wstring(dpi));
    }
    std::fputs("D\n", notes);
    std::fflush(notes);
  }
}
