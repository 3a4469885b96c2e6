/*
 * Flattens the XML catalogue into lists of devices and connection modes, plus the software's
 * details. ReadDeviceCatalogue opens the document and passes cursors down to the section readers.
 * Because lookups only move forward, the order of the Find calls is part of the file format.
 */
#include "periconf/catalogue/device_catalogue.h"

#include "periconf/catalogue/xml_cursor.h"

namespace {

CatalogueEntry EntryFor(const CatalogueItem& item) {
  CatalogueEntry entry;
  entry.vid = item.vid;
  entry.pid = item.pid;
  entry.rev = item.rev;
  entry.name = item.name;
  entry.device_type = item.device_type;
  entry.mode = item.mode;
  entry.interface_pattern = item.interface_pattern;
  return entry;
}

// `devices` stands on a keyboard or mouse element.
void ReadDevice(const XmlCursor& devices, DeviceCatalogue* catalogue) {
  CatalogueDevice device;
  device.name = devices.Text("name");
  device.device_type = devices.Decimal("device_type");
  device.layout_name = devices.Text("device_info");
  XmlCursor modes = devices.Enter();
  // A device with a cable and a receiver mode adds one device but two items and two entries. Both
  // are pushed together, so the same index in either list means the same mode.
  while (modes.Find("mode")) {
    CatalogueItem item;
    item.name = device.name;
    item.device_type = device.device_type;
    item.layout_name = device.layout_name;
    item.mode = modes.Decimal("value");
    item.description = modes.Text("desc");
    // The USB numbers are hexadecimal, unlike the decimal type and mode: the text "10" gives 16
    // here.
    item.vid = modes.Hexadecimal("vid");
    item.pid = modes.Hexadecimal("pid");
    item.rev = modes.Hexadecimal("rev");
    item.interface_pattern = modes.Text("hid_interface");
    catalogue->items.push_back(item);
    catalogue->entries.push_back(EntryFor(item));
  }
  catalogue->devices.push_back(device);
}

void ReadDevices(XmlCursor devices, DeviceCatalogue* catalogue) {
  // Lookups only move forward: keyboards are read first, and a mouse listed
  // before the last keyboard is passed over.
  while (devices.Find("keyboard")) ReadDevice(devices, catalogue);
  while (devices.Find("mouse")) ReadDevice(devices, catalogue);
}

void ReadSoftware(XmlCursor config, SoftwareInfo* software) {
  if (!config.Find("software")) return;
  // Set before the children are read, so an element without children still counts as present.
  software->present = true;
  software->caption = config.Text("caption");
  software->version = config.Text("version");
  XmlCursor children = config.Enter();
  if (children.Find("website")) software->website = children.Text("url");
  if (children.Find("store")) software->store = children.Text("url");
  if (children.Find("upgrade")) {
    software->upgrade = children.Text("url");
    software->publisher = children.Text("publisher");
    software->publisher_key = children.Text("publisher_key");
  }
  if (children.Find("copyright")) software->copyright = children.Text("info");
}

}  // namespace

bool ReadDeviceCatalogue(const std::wstring& path, DeviceCatalogue* catalogue) {
  *catalogue = DeviceCatalogue();
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return false;
  XmlCursor top(document);
  // Well-formed XML without this element is a successful read of an empty catalogue.
  if (!top.Find("config")) return true;
  XmlCursor config = top.Enter();
  if (config.Find("device.info")) ReadDevices(config.Enter(), catalogue);
  ReadSoftware(config, &catalogue->software);
  return true;
}
