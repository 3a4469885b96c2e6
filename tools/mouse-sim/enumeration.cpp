/*
 * Builds the linked list handed out for an enumeration from the collections of the plugged
 * devices. PluggedCollections fixes the order, and BuildEnumeration filters by id and fills one
 * heap node per collection. Each node owns its path and strings as separate arrays, and
 * FreeEnumeration releases exactly those, so a text field filled in one must be released in the
 * other.
 */
#include "tools/mouse-sim/enumeration.h"

#include <cstring>
#include <cwchar>

#include "tools/mouse-sim/link_state.h"

namespace mousesim {
namespace {

char* CopyText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

wchar_t* CopyText(const wchar_t* text) {
  const size_t length = std::wcslen(text);
  wchar_t* copy = new wchar_t[length + 1];
  std::wmemcpy(copy, text, length + 1);
  return copy;
}

}  // namespace

std::vector<CollectionInfo> PluggedCollections(const ControlSettings& control) {
  std::vector<CollectionInfo> all;
  for (DeviceKind device : kAllDevices) {
    if (!IsPlugged(control, device)) continue;
    for (const CollectionInfo& info : DeviceCollections(device)) all.push_back(info);
  }
  return all;
}

hid_device_info* BuildEnumeration(const ControlSettings& control, uint16_t vendor_id,
                                  uint16_t product_id) {
  hid_device_info* first = nullptr;
  // next points at the link to fill, first the list head and then the last node's own next field,
  // so appending keeps the order without a special case.
  hid_device_info** next = &first;
  for (const CollectionInfo& info : PluggedCollections(control)) {
    const uint16_t pid = ProductId(info.device);
    if ((vendor_id != 0 && vendor_id != kVendorId) || (product_id != 0 && product_id != pid)) {
      continue;
    }
    // The braces zero every field, so the last node's next stays null and ends the list.
    hid_device_info* item = new hid_device_info{};
    item->path = CopyText(info.path);
    item->vendor_id = kVendorId;
    item->product_id = pid;
    item->serial_number = CopyText(L"");
    item->release_number = ReleaseNumber(control, info.device);
    item->manufacturer_string = CopyText(ManufacturerString());
    item->product_string = CopyText(ProductString(info.device));
    item->usage_page = info.usage_page;
    item->usage = info.usage;
    item->interface_number = info.interface_number;
    item->bus_type = HID_API_BUS_USB;
    *next = item;
    next = &item->next;
  }
  return first;
}

void FreeEnumeration(hid_device_info* list) {
  while (list != nullptr) {
    // Read before the delete, as the node is gone afterwards.
    hid_device_info* following = list->next;
    delete[] list->path;
    delete[] list->serial_number;
    delete[] list->manufacturer_string;
    delete[] list->product_string;
    delete list;
    list = following;
  }
}

}  // namespace mousesim
