// Builders for the plain controls the pages create: each makes the control
// inside a page container, without a rectangle (the page's Size places it),
// with the program's look.
#pragma once
#include <string>

class CArea;
class CCheckButton;
class CImageButton;
class CRadioButton;
class MControlFont;
class MPanel;
class MSlider;
class TextBinder;

constexpr unsigned kWhiteText = 0xFFFFFFFF;
constexpr unsigned kRowText = 0xFEFFFFFF;

MControlFont* MakeText(MPanel& page, int id, const std::wstring& title, unsigned colour = kWhiteText);
MSlider* MakeSlider(MPanel& page, int id, int minimum, int maximum, int position);
CCheckButton* MakeCheck(MPanel& page, int id, unsigned colour = kWhiteText);
CRadioButton* MakeRadio(MPanel& page, int id, const std::wstring& title, const wchar_t* group,
                        unsigned colour = kWhiteText);
// A panel shaded a little lighter than the page.
CArea* MakeShadedPanel(MPanel& page, int id);
// An image button of four looks with a tooltip text.
CImageButton* MakeImageButton(MPanel& page, TextBinder& texts, int id, const wchar_t* image, int tooltip);
