// The key an arrow key moves to on a keyboard picture: Left and Right go
// along the row (the keys level with the key's middle), Up and Down to the
// nearest key, by their middles, wholly above or below it.
#pragma once
#include <vector>

#include "lumo/core/geometry.h"

// The index of the key beside keys[from] in the arrow's direction; -1 when
// there is none that way or for another key.
int KeyBeside(const std::vector<CRect>& keys, int from, unsigned vk);
