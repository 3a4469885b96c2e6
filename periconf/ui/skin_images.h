// Every skin image the program's windows name, relative to the skin folder.
#pragma once

namespace skin {
constexpr wchar_t kMainBackground[] = L"main_bkg.png";
// The doubled backslash is one separator in the path: logo.png inside the folder logo.
constexpr wchar_t kProductLogo[] = L"logo\\logo.png";
// Shown with the home header only; ShowPageHeader hides it.
constexpr wchar_t kEmblem[] = L"logo\\bg_logo1.png";
constexpr wchar_t kCloseButton[] = L"main_sysbtn_close.png";
constexpr wchar_t kMinimiseButton[] = L"main_sysbtn_min.png";
constexpr wchar_t kWebsiteButton[] = L"main_sysbtn_website.png";
constexpr wchar_t kBatteryFrame[] = L"icon\\icon_battery_bkg.png";
// Handed to the battery gauge together with the charging icon, while the frame is set as the
// gauge's own image.
constexpr wchar_t kBatteryFill[] = L"icon\\icon_batteryvalue.png";
constexpr wchar_t kBatteryCharging[] = L"icon\\icon_charge.png";
// The image the connection icon starts with, until SetConnectionIcon is given another.
constexpr wchar_t kCableIcon[] = L"icon\\mode_usb.png";
constexpr wchar_t kReceiverIcon[] = L"icon\\mode_24g.png";
constexpr wchar_t kDeviceState[] = L"img_device_state.png";
// This and the following page icons appear in the title band, chosen by the page_icon of the tab
// items.
constexpr wchar_t kButtonsPageIcon[] = L"icon\\icon_mousekey.png";
constexpr wchar_t kKeyboardPageIcon[] = L"icon\\icon_keyboard.png";
constexpr wchar_t kMacroPageIcon[] = L"icon\\icon_macro.png";
constexpr wchar_t kDpiPageIcon[] = L"icon\\icon_pointer.png";
constexpr wchar_t kLightingPageIcon[] = L"icon\\icon_lightmode.png";
constexpr wchar_t kSettingsPageIcon[] = L"icon\\icon_config.png";
constexpr wchar_t kSliderTrack[] = L"img_slider_back.png";
constexpr wchar_t kSliderThumb[] = L"img_thumb.png";
constexpr wchar_t kCheckBox[] = L"btn_checkbox.png";
constexpr wchar_t kRadioBox[] = L"btn_radiobox.png";
constexpr wchar_t kEditBox[] = L"img_edit.png";
constexpr wchar_t kComboBox[] = L"img_combobox.png";
// Shared by all the push buttons of the settings page, so a new image changes them together.
constexpr wchar_t kApplyButton[] = L"btn_apply.png";
}  // namespace skin
