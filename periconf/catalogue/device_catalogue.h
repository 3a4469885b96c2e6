// The device catalogue config.xml: the supported keyboards and mice with
// their USB identities per connection mode, and the software's texts and
// addresses.
#pragma once
#include <string>
#include <vector>

#include "periconf/catalogue/catalogue_item.h"
#include "periconf/catalogue/catalogue_entry.h"

// One `keyboard` or `mouse` element: one row of the home page's device list.
struct CatalogueDevice {
  std::wstring name;
  int device_type = 0;
  std::wstring layout_name;
};

// The `software` element and its children. Children that are missing read
// as empty text.
struct SoftwareInfo {
  bool present = false;  // false: the file has no `software` element
  std::wstring caption;
  std::wstring version;
  std::wstring website;
  std::wstring store;
  std::wstring upgrade;
  std::wstring publisher;  // the only signer whose downloaded programs are started
  std::wstring publisher_key;  // SHA-256 of that signer's public key, hexadecimal
  std::wstring copyright;
};

struct DeviceCatalogue {
  std::vector<CatalogueDevice> devices;  // keyboards first, then mice
  std::vector<CatalogueItem> items;      // one per `mode`, in file order
  std::vector<CatalogueEntry> entries;   // the same modes as discovery needs them
  SoftwareInfo software;
};

// Reads the catalogue at `path` into `catalogue` (replacing its content).
// False when the file is missing or is no well-formed XML; `catalogue` is
// then empty.
bool ReadDeviceCatalogue(const std::wstring& path, DeviceCatalogue* catalogue);
