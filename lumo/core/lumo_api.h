// Export and import of the toolkit's classes: the library itself is built
// with LUMO_BUILDING, every user of Lumo.dll imports.
#pragma once

#ifdef LUMO_BUILDING
#define LUMO_API __declspec(dllexport)
#else
#define LUMO_API __declspec(dllimport)
#endif
