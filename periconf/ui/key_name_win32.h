// The name a recorded or captured key is shown and stored with.
#pragma once
#include <string>

// The keyboard layout's name of the key, or the program's fixed name for
// keys whose layout names differ between systems; empty when unknown.
std::wstring KeyName(int vk);
