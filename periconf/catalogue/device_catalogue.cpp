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

void ReadMice(XmlCursor devices, DeviceCatalogue* catalogue) {
  // Keyboards are another product family's; skipping them forward also
  // passes over any mouse listed before the last of them.
  while (devices.Find("keyboard")) {
  }
  while (devices.Find("mouse")) {
    CatalogueMouse mouse;
    mouse.name = devices.Text("name");
    mouse.device_type = devices.Decimal("device_type");
    mouse.layout_name = devices.Text("device_info");
    XmlCursor modes = devices.Enter();
    while (modes.Find("mode")) {
      CatalogueItem item;
      item.name = mouse.name;
      item.device_type = mouse.device_type;
      item.layout_name = mouse.layout_name;
      item.mode = modes.Decimal("value");
      item.description = modes.Text("desc");
      item.vid = modes.Hexadecimal("vid");
      item.pid = modes.Hexadecimal("pid");
      item.rev = modes.Hexadecimal("rev");
      item.interface_pattern = modes.Text("hid_interface");
      catalogue->items.push_back(item);
      catalogue->entries.push_back(EntryFor(item));
    }
    catalogue->mice.push_back(mouse);
  }
}

void ReadSoftware(XmlCursor config, SoftwareInfo* software) {
  if (!config.Find("software")) return;
  software->present = true;
  software->caption = config.Text("caption");
  software->version = config.Text("version");
  XmlCursor children = config.Enter();
  if (children.Find("website")) software->website = children.Text("url");
  if (children.Find("store")) software->store = children.Text("url");
  if (children.Find("upgrade")) {
    software->upgrade = children.Text("url");
    software->publisher = children.Text("publisher");
  }
  if (children.Find("copyright")) software->copyright = children.Text("info");
}

}  // namespace

bool ReadDeviceCatalogue(const std::wstring& path, DeviceCatalogue* catalogue) {
  *catalogue = DeviceCatalogue();
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) return false;
  XmlCursor top(document);
  if (!top.Find("config")) return true;
  XmlCursor config = top.Enter();
  if (config.Find("device.info")) ReadMice(config.Enter(), catalogue);
  ReadSoftware(config, &catalogue->software);
  return true;
}
