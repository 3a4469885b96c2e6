// The profile list of the key pages (mouse buttons and keyboard keys): its
// shaded panel, the list, and the list mirroring a ProfileList.
#pragma once
#include "periconf/storage/profiles.h"

class DListBox;
class MPanel;
// The shaded panel and, over it, the profile list.
void MakeProfileList(MPanel& page, unsigned panel_id, unsigned list_id);
// The list shows the profiles with the selected one current.
void ShowProfileList(DListBox* list, const ProfileList& profiles);
