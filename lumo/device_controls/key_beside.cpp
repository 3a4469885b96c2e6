/*
 * Scans the keys once and keeps the nearest one that passes the arrow's direction test, measuring
 * from centre to centre.
 */
#include "lumo/device_controls/key_beside.h"

#include <windows.h>

#include <climits>

int KeyBeside(const std::vector<CRect>& keys, int from, unsigned vk) {
  if (from < 0 || from >= static_cast<int>(keys.size())) return -1;
  const CRect& key = keys[from];
  const CPoint middle = key.CenterPoint();
  int best = -1;
  long long best_distance = LLONG_MAX;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    const CPoint other = keys[i].CenterPoint();
    const long long dx = other.x - middle.x, dy = other.y - middle.y;
    bool beside = false;
    long long distance = 0;
    if (vk == VK_LEFT || vk == VK_RIGHT) {
      const bool level = keys[i].top <= middle.y && middle.y < keys[i].bottom;
      beside = level && (vk == VK_RIGHT ? dx > 0 : dx < 0);
      distance = dx < 0 ? -dx : dx;
    } else if (vk == VK_UP || vk == VK_DOWN) {
      beside = vk == VK_DOWN ? other.y >= key.bottom : other.y < key.top;
      // The square orders distances as the root would, and 64 bits hold it.
      distance = dx * dx + dy * dy;
    }
    // On equal distances the lower index stays. Other key codes leave beside false, which gives
    // -1.
    if (beside && distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}
