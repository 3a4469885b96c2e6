/*
 * Writes one log line per exchange from an action word, a file name and an outcome text. The two
 * OutcomeName overloads turn the status enums of profile and macro files into that text, and they
 * return string literals, so the pointers stay valid for the whole run.
 */
#include "periconf/settings/exchange_trail.h"

#include "base/file_path.h"
#include "base/log_file.h"
#include "base/utf8_text.h"

void LogExchange(const char* what, const std::wstring& path, const char* outcome) {
  const std::wstring name = NativePath(path).filename().wstring();
  ProgramLog().Write(std::string(what) + " " + Utf8FromWide(name) + ": " + outcome);
}

const char* OutcomeName(ProfileFileError error) {
  // There is no default label, so compilers that check enum switches can report an enumerator left
  // out; any other value falls through to "?".
  switch (error) {
    case ProfileFileError::kNone:
      return "read";
    case ProfileFileError::kUnreadable:
      return "unreadable";
    case ProfileFileError::kNotXml:
      return "not XML";
    case ProfileFileError::kWrongRoot:
      return "not a profile file";
    case ProfileFileError::kTooMany:
      return "too many items";
    case ProfileFileError::kTooManyEvents:
      return "too many events";
    case ProfileFileError::kOutOfRange:
      return "a value out of range";
    case ProfileFileError::kDocumentType:
      return "a document type declaration";
  }
  return "?";
}

// Success reads "stored" here but "read" for profiles, because this status also covers the saving
// step, with kNotStored as its failure.
const char* OutcomeName(MacroFileStatus status) {
  switch (status) {
    case MacroFileStatus::kOk:
      return "stored";
    case MacroFileStatus::kUnreadable:
      return "unreadable";
    case MacroFileStatus::kNotMacroFile:
      return "not a macro file";
    case MacroFileStatus::kTooManyEvents:
      return "too many events";
    case MacroFileStatus::kBadValue:
      return "a value out of range";
    case MacroFileStatus::kDocumentType:
      return "a document type declaration";
    case MacroFileStatus::kNotStored:
      return "not stored";
  }
  return "?";
}
