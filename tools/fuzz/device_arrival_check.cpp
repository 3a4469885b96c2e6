/*
 * Runs one device message from its raw block to its effects. HidInterfacePathOf takes the path
 * from the block, and CheckPathAgainstBlock compares it with the bytes. A DeviceLink over the
 * simulated catalogue and the fake HID table then handles the change, and the check counts the
 * tasks it posts and the paths it leaves. TakeCommandArrival has to come after HandleDeviceChange,
 * since it hands over what that call left.
 */
#include "tools/fuzz/device_arrival_check.h"

#include <vector>

#include "periconf/device/device_broadcast.h"
#include "periconf/device/device_link.h"
#include "periconf/device/device_path.h"
#include "tests/device/fake_hid.h"
#include "tools/mouse-sim/sim_catalogue.h"

namespace {

class QuietHost : public DeviceSelectionHost {
 public:
  void DeviceSelected(const CatalogueItem*) override {}
};

std::uint32_t Word32(const std::uint8_t* bytes) {
  // Puts the bytes together lowest first, which works at any alignment. The top byte is widened to
  // unsigned before the shift, as its high bit would not fit an int.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The block's own name, read by a reference as plain as it can be.
std::string CheckPathAgainstBlock(const std::wstring& path, const std::uint8_t* block, std::size_t size) {
  if (size < device_broadcast::kHeaderBytes) return "a path from a block without a header";
  const std::size_t claimed = Word32(block);
  // This bound comes before the name is read: with the terminator test below, it keeps the loop
  // inside the readable bytes.
  if (claimed > size) return "a path from a block that claims more than there is";
  if (Word32(block + 4) != device_broadcast::kInterfaceType) return "a path from another type of block";
  // Each character takes two bytes, so a path of three ends six bytes after the name's start, and
  // the two bytes of the terminator must also lie within the claimed size.
  const std::size_t end = device_broadcast::kNameOffset + 2 * path.size();
  if (end + 2 > claimed) return "a path whose terminator lies past the block";
  for (std::size_t i = 0; i < path.size(); ++i) {
    const std::uint8_t* unit = block + device_broadcast::kNameOffset + 2 * i;
    if (path[i] == 0 || path[i] != static_cast<wchar_t>(unit[0] | unit[1] << 8)) return "a path that is not the name";
  }
  if (block[end] != 0 || block[end + 1] != 0) return "a path that stops before the name's end";
  return {};
}

bool CarriesIds(const std::wstring& path, const CatalogueItem& item) {
  int vid = 0;
  int pid = 0;
  // An empty pattern is ruled out first because find would report it in any path. Only the path is
  // put in upper case, so a pattern with lower case letters does not match.
  return ReadHidPathIds(path, &vid, &pid) && vid == item.vid && pid == item.pid &&
         !item.interface_pattern.empty() && UpperCasePath(path).find(item.interface_pattern) != std::wstring::npos;
}

}  // namespace

std::string CheckDeviceArrival(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return {};
  const bool removal = data[0] & 1;
  const std::uint8_t* block = data + 1;
  const std::size_t readable = size - 1;

  const std::wstring path = HidInterfacePathOf(block, readable);
  // An empty path means the block gave no name. That is no fault, and the message still goes
  // through the link below.
  if (!path.empty()) {
    const std::string fault = CheckPathAgainstBlock(path, block, readable);
    if (!fault.empty()) return fault;
  }

  const DeviceCatalogue catalogue = SimulatedCatalogue();
  std::vector<CatalogueItem> items = catalogue.items;
  for (CatalogueItem& item : items) item.connected = true;
  // The fake library is reset before the manager is built on it, so that state from an earlier
  // input does not carry over.
  fakehid::Reset();
  HidDeviceManager manager(HidLibrary::FromTable(fakehid::Table()));
  QuietHost host;
  DeviceLink link(manager, items, {}, host);

  int posted = 0;
  const DeviceChange arrival = DecideArrival(items, path);
  if (arrival.item >= 0 && !CarriesIds(path, items[arrival.item])) return "an arrival concerns an item it does not name";
  link.HandleDeviceChange(removal ? kDeviceRemoveCompleteEvent : kDeviceArrivalEvent, path,
                          [&posted](DeviceChangeAction action) {
                            if (action == DeviceChangeAction::kDiscover) ++posted;
                          });
  if (!removal && posted != 0) return "an arrival posted a task from the window";
  // A removal posts one discovery if it concerns an item of the catalogue, and none otherwise.
  if (removal && posted != (DecideRemoval(items, path).item >= 0 ? 1 : 0)) return "a removal posted the wrong tasks";

  std::vector<std::wstring> checked;
  // The callback only records the path and answers false, so nothing is opened here.
  link.TakeCommandArrival([&checked](const std::wstring& opened) {
    checked.push_back(opened);
    return false;
  });
  if (removal && !checked.empty()) return "a removal left a path to open";
  if (!removal && checked.size() != (arrival.item >= 0 ? 1u : 0u)) return "an arrival left the wrong paths to open";
  for (const std::wstring& opened : checked) {
    if (opened != path) return "the worker opened a path that did not arrive";
  }
  return {};
}
