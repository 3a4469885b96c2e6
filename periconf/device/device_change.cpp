#include "periconf/device/device_change.h"

#include <cwchar>

#include "periconf/device/device_path.h"

namespace {

std::wstring Hex4(int value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%04X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

DeviceChange DecideArrival(const std::vector<CatalogueItem>& items, const std::wstring& path,
                           const CommandInterfaceCheck& is_command_interface) {
  const std::wstring upper = UpperCasePath(path);
  DeviceChange change;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::wstring& pattern = items[i].interface_pattern;
    if (!pattern.empty() && upper.find(pattern) != std::wstring::npos) {
      change.item = static_cast<int>(i);
      break;
    }
  }
  if (change.item >= 0 && is_command_interface(path)) change.action = DeviceChangeAction::kDiscoverAfterWait;
  return change;
}

DeviceChange DecideRemoval(const std::vector<CatalogueItem>& items, const std::wstring& path) {
  const std::wstring upper = UpperCasePath(path);
  DeviceChange change;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CatalogueItem& item = items[i];
    if (item.connected && upper.find(Hex4(item.vid)) != std::wstring::npos &&
        upper.find(Hex4(item.pid)) != std::wstring::npos) {
      change.item = static_cast<int>(i);
      change.action = DeviceChangeAction::kDiscover;
      break;
    }
  }
  return change;
}
