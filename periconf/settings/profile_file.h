// The profile exchange file: one profile's button or key assignments and
// the macros they use, as XML. Reading checks the whole file before anything
// is used; a file that is not ours or holds what no button or block can
// take is refused as a whole.
//
//   profile
//     profileinfo  name
//     keyitems
//       item       fn_layer key_code layout_value layout_desc macro_type
//                  macro_value macro_value2 macro_value3 macro_desc
//     macroinfo    name macro_id times type looptype delaytime   (one per
//       macroitems                                 type 3 item, in order)
//         item     desc type value delay_time
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "periconf/storage/profiles.h"
#include "periconf/storage/records.h"

struct ProfileFile {
  std::wstring name;
  std::vector<KeyAssignmentRecord> keys;  // profile and key_id unused
  std::vector<ImportedMacro> macros;
};

enum class ProfileFileError {
  kNone,
  kUnreadable,   // missing, unreadable, or larger than kMostProfileFileBytes
  kNotXml,
  kWrongRoot,    // no `profile` element at the top
  kTooMany,      // more items or macros than the device can use
  kTooManyEvents,  // a macro with more events than a button's block carries
  kOutOfRange,   // a number no button, key or block can take, or an overlong text
  kDocumentType,  // a document type declaration, which the format never has
};

constexpr std::size_t kMostProfileFileBytes = 1 << 20;
constexpr int kMostKeyItems = 64;
// A keyboard's keys over its function layers.
constexpr int kMostKeyboardKeyItems = 1024;
constexpr int kMostMacros = 64;
constexpr std::size_t kMostTextLength = 256;

// Numbers read like _wtoi: a missing or non-numeric attribute is 0. The
// items are checked against the family's controls: the mouse's buttons on
// layer 0, or a keyboard's keys (never the Fn key) on any layer.
ProfileFileError ParseProfileFile(const char* data, std::size_t size, DeviceFamily family, ProfileFile* file);
ProfileFileError ReadProfileFile(const std::wstring& path, DeviceFamily family, ProfileFile* file);

// The document text, declaration first.
std::string ProfileFileText(const ProfileFile& file);
// Writes beside the target and moves it into place, so that a failed write
// leaves any earlier file whole. False when the file could not be written.
bool WriteProfileFile(const std::wstring& path, const ProfileFile& file);
