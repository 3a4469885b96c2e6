/*
 * Builds the pages of the window and hands them over as one list, whose order counts because later
 * pages read state that earlier ones set while loading. The caller owns the pages.
 */
#include "periconf/ui/pages/page_list_win32.h"

#include "periconf/app/device_worker.h"
#include "periconf/ui/pages/button_page_win32.h"
#include "periconf/ui/pages/dpi_page_win32.h"
#include "periconf/ui/pages/home_page_win32.h"
#include "periconf/ui/pages/keyboard_light_page_win32.h"
#include "periconf/ui/pages/keyboard_page_win32.h"
#include "periconf/ui/pages/light_page_win32.h"
#include "periconf/ui/pages/macro_page_win32.h"
#include "periconf/ui/pages/settings_page_win32.h"

// The pages keep a reference to the host, so it must outlive the returned vector.
std::vector<std::unique_ptr<Page>> CreatePages(PageHost& host, const DeviceCatalogue& catalogue) {
  std::vector<std::unique_ptr<Page>> pages;
  // The device list comes from a snapshot taken here, so the worker must already be reachable
  // through the host.
  pages.push_back(std::make_unique<HomePage>(host, host.Worker().link().Snapshot().devices, catalogue.software.version,
                                             catalogue.software.copyright));
  // Pages load in this order: the button page's profile list (the keyboard
  // page's for a keyboard) gives the current profile the later pages read.
  pages.push_back(std::make_unique<ButtonPage>(host));
  pages.push_back(std::make_unique<KeyboardPage>(host));
  pages.push_back(std::make_unique<MacroPage>(host));
  pages.push_back(std::make_unique<DpiPage>(host));
  pages.push_back(std::make_unique<LightPage>(host));
  pages.push_back(std::make_unique<KeyboardLightPage>(host));
  // One class serves both families; the family argument tells the two instances apart.
  pages.push_back(std::make_unique<SettingsPage>(host, DeviceFamily::kMouse));
  pages.push_back(std::make_unique<SettingsPage>(host, DeviceFamily::kKeyboard));
  return pages;
}
