// The list of lighting modes that the mouse's and the keyboard's lighting
// pages show: the program's entry list with its circle icons.
#pragma once

class DListBox;
class MPanel;
class TextBinder;
struct LightPageView;

DListBox* MakeLightModeList(MPanel& page, TextBinder& texts, int id);
// One row per mode of the view, its data the mode (after a load).
void FillLightModeList(DListBox& list, const LightPageView& view, TextBinder& texts);
// The rows' names in the current language, and the view's mode selected.
void ShowLightModeList(DListBox& list, const LightPageView& view, TextBinder& texts);
