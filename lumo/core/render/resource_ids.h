// Ids of the resources embedded in Lumo.dll (used by the .rc file too, so
// plain macros).
#pragma once

#define LUMO_RES_SCROLL_H 101     // "PNG": 22 × 20 horizontal scroll bar strip
#define LUMO_RES_SCROLL_V 102     // "PNG": 12 × 72 vertical scroll bar strip
#define LUMO_RES_FONT_SEMIBOLD 106  // "ttf": Open Sans Semibold
