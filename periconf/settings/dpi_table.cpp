/*
 * Inverts the table by arithmetic: 800 gives index 7, 850 none.
 */
#include "periconf/settings/dpi_table.h"

int DpiTableIndex(int dpi) {
  if (dpi < kDpiStep || dpi > kDpiTableSize * kDpiStep || dpi % kDpiStep != 0) return kDpiNotInTable;
  return dpi / kDpiStep - 1;
}
