// The macro exchange file: one macro with its play settings and events.
//
//   <macro>
//     <macroinfo name times type looptype delaytime/>
//     <macroitems><item desc type looptype value delay_time/>…</macroitems>
//   </macro>
//
// A file is read and checked whole before anything is stored; a file that
// fails any check is refused as a whole.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "periconf/storage/records.h"

struct MacroFile {
  MacroRecord macro;  // macro_id 0
  std::vector<MacroEventRecord> events;  // macro_id 0, record_index = position
};

enum class MacroFileStatus {
  kOk,
  kUnreadable,     // missing, unreadable or larger than any macro file
  kNotMacroFile,   // not XML, or no macro root with its macroinfo
  kTooManyEvents,  // more events than the mouse's block carries
  kBadValue,       // a setting or event the program could never have written
  kDocumentType,   // a document type declaration, which the format never has
  kNotStored,      // the database refused it
};

constexpr std::size_t kMaxMacroFileBytes = 1 << 20;
// As many events as a button's block carries.
constexpr int kMaxMacroFileEvents = 67;

MacroFileStatus ParseMacroFile(const char* data, std::size_t size, MacroFile* file);
MacroFileStatus ReadMacroFile(const std::wstring& path, MacroFile* file);
// The document text: declaration, then the elements. Events in the given order.
std::string FormatMacroFile(const MacroRecord& macro, const std::vector<MacroEventRecord>& events);
// Writes beside the target and moves it into place, so that a failed write
// leaves any earlier file whole. False when the file could not be written.
bool WriteMacroFile(const std::wstring& path, const MacroRecord& macro, const std::vector<MacroEventRecord>& events);
