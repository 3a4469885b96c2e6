// The music controls of the lighting page: the bar effect and the
// amplitude, stored in the current profile's music layer and handed to the
// Visualizer.
#pragma once
#include <functional>

#include "periconf/settings/visualizer.h"
#include "periconf/storage/records.h"

class ConfigDatabase;
class HidDeviceManager;

// Slider position x 5 = gain.
constexpr int kAmplitudeStep = 5;
constexpr int kAmplitudeMax = 600;

struct MusicPageView {
  int effect = music_effect::kColourRows;  // data of the chosen effect item
  int amplitude = 200;                     // slider position
};

class MusicPageLogic {
 public:
  MusicPageLogic(ConfigDatabase& db, Visualizer& visualizer) : db_(db), visualizer_(visualizer) {}

  const MusicPageView& view() const { return view_; }

  // Gives the profile a music layer when it has none, then shows it.
  void LoadMusicPage(int profile);
  // Shows the profile's layer and hands its settings to the visualizer;
  // without one the controls return to their first values.
  void ShowMusicLayer(int profile);
  void OnMusicEffect(int profile, int effect);
  void OnMusicAmplitude(int profile, int position);

 private:
  void UpdateLayer(int profile, const std::function<void(MusicLayerRecord&)>& change);

  ConfigDatabase& db_;
  Visualizer& visualizer_;
  MusicPageView view_;
};

// Worker idle pass: enables the analysis, shows the newest image's zone
// colours with `preview` and writes them as a live frame. True when written.
bool SendMusicFrame(Visualizer& visualizer, const std::function<void(const ZoneColours&)>& preview,
                    HidDeviceManager& device);
