// The gallery's sections, each drawn at a top-left corner. Together they
// show every skin image in every state and every drawing facility.
#pragma once
#include "tools/lumo-gallery/canvas.h"

void DrawWindowChrome(Canvas& c, const CRect& client);  // background, title band, tab strip
void DrawButtons(Canvas& c, int x, int y);
void DrawChecks(Canvas& c, int x, int y);
void DrawValueControls(Canvas& c, int x, int y);  // sliders, progress, scroll bars
void DrawFields(Canvas& c, int x, int y);         // combo boxes, edits, rows, labels
void DrawMouse(Canvas& c, int x, int y);
void DrawPopups(Canvas& c, int x, int y);         // dialog frame, tooltip
void DrawColours(Canvas& c, int x, int y);        // palette, swatches, status icons
void DrawPrimitives(Canvas& c, int x, int y);     // gradients, ramps, alpha, round rects
void DrawType(Canvas& c, int x, int y);
