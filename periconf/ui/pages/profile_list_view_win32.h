// The profile list of the key pages (mouse buttons and keyboard keys): its
// shaded panel, the list, the small image buttons above it, and the list
// mirroring a ProfileList.
#pragma once
#include "periconf/storage/profiles.h"

class DListBox;
class MPanel;
class TextBinder;

// An image button with a tooltip text, placed later by the page's Size.
void MakeImageButton(MPanel& page, TextBinder& texts, unsigned id, const wchar_t* image, int tooltip);
// A panel shaded like the others on the key pages.
void MakeShadedPanel(MPanel& page, unsigned id);
// The shaded panel and, over it, the profile list.
void MakeProfileList(MPanel& page, unsigned panel_id, unsigned list_id);
// The list shows the profiles with the selected one current.
void ShowProfileList(DListBox* list, const ProfileList& profiles);
