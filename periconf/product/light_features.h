// Feature flags of a lighting mode (the layout's attribute): which groups
// of the lighting page the mode uses, and the two modes computed live.
#pragma once

constexpr int kLightFeatureBrightness = 0x001;
constexpr int kLightFeatureSpeed = 0x002;
constexpr int kLightFeatureDirection = 0x004;
constexpr int kLightFeatureFreeColour = 0x020;
constexpr int kLightFeaturePresets = 0x040;
constexpr int kLightFeatureAreas = 0x080;
constexpr int kLightFeatureMusic = 0x200;
constexpr int kLightFeatureScreen = 0x400;

// Tab item id of the lighting page.
constexpr int kLightingPageId = 9;
// The mouse's light zones.
constexpr int kLightZoneCount = 7;
