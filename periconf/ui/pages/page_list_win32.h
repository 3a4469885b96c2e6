// The pages of the main window, in the order they are built.
#pragma once
#include <memory>
#include <vector>

#include "periconf/catalogue/device_catalogue.h"
#include "periconf/ui/pages/page.h"

std::vector<std::unique_ptr<Page>> CreatePages(PageHost& host, const DeviceCatalogue& catalogue);
