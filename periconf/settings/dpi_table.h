// The DPI values a stage can take: 100, 200, ... 10000. The slider position
// and the level the mouse receives are both the index into this table.
#pragma once
#include <cstdint>

constexpr int kDpiTableSize = 100;
constexpr int kDpiStep = 100;
// The level sent for a DPI outside the table; the mouse then keeps its DPI.
constexpr std::uint8_t kDpiNotInTable = 0xFF;

// Table value at `index` (0..99); callers pass a valid index.
inline int DpiTableValue(int index) { return (index + 1) * kDpiStep; }

// Index of `dpi` in the table, or kDpiNotInTable.
int DpiTableIndex(int dpi);
