/*
 * Builds the names by plain joining; Stem is shared, so archive and program differ only in their
 * ending: firmware "1.2" gives "FirmwareUpdateTool-1.2.zip" and "FirmwareUpdateTool-1.2.exe". The
 * version is not checked here, so callers must do that first.
 */
#include "periconf/update/update_names.h"

namespace {

std::wstring Stem(UpdateKind kind, const std::wstring& version) {
  return (kind == UpdateKind::kSoftware ? L"Mouse-Software-" : L"FirmwareUpdateTool-") + version;
}

}  // namespace

std::wstring VersionAddress(const std::wstring& base) { return base + L"version"; }

std::wstring ArchiveName(UpdateKind kind, const std::wstring& version) { return Stem(kind, version) + L".zip"; }

std::wstring ProgramName(UpdateKind kind, const std::wstring& version) { return Stem(kind, version) + L".exe"; }

std::wstring ArchiveAddress(const std::wstring& base, const std::wstring& archive) { return base + L"//" + archive; }
