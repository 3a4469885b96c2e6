/*
 * Supplies neutral defaults for the root class, null names and 0 results, so a derived class
 * overrides just what it uses.
 */
#include "lumo/core/mobject.h"

#include <cwchar>

MObject::~MObject() = default;

int MObject::IsClass(const wchar_t* name) {
  const wchar_t* mine = GetClassNameW();
  // A null on either side gives 0, so an unnamed object matches nothing.
  return mine && name && std::wcscmp(mine, name) == 0 ? 1 : 0;
}

const wchar_t* MObject::GetClassNameW() const { return nullptr; }
const wchar_t* MObject::GetObjectClass() { return nullptr; }
const wchar_t* MObject::BaseObjectClassName() { return nullptr; }
int MObject::OnBaseMessage(unsigned, unsigned, unsigned, long) { return 0; }
int MObject::OnControlUpdate(CRect, int, MControl*) { return 0; }
