/*
 * Connects the music controls to the stored layer and the visualizer. Loading reads the layer into
 * the view and the visualizer, and each control change updates both before it is stored.
 * SendMusicFrame stands apart and carries the visualizer's colours to the preview and the device.
 */
#include "periconf/settings/music_page.h"

#include <algorithm>

#include "periconf/device/hid_device_manager.h"
#include "periconf/storage/config_database.h"

namespace {

constexpr wchar_t kLayerName[] = L"Music";

}  // namespace

void MusicPageLogic::LoadMusicPage(int profile) {
  if (db_.FindMusicLayer(profile) == 0) db_.AddMusicLayer(profile, kLayerName);
  ShowMusicLayer(profile);
}

void MusicPageLogic::ShowMusicLayer(int profile) {
  // Reset first, so a profile without a readable layer shows the defaults; the visualizer is then
  // left as it was.
  view_ = MusicPageView{};
  MusicLayerRecord layer;
  const int id = db_.FindMusicLayer(profile);
  if (id == 0 || !db_.GetMusicLayer(id, &layer)) return;
  view_.effect = layer.foremode;
  // A stored gain of 1000 gives position 200. Only the slider position is clamped; the visualizer
  // gets the gain as stored.
  view_.amplitude = std::clamp(layer.fore_amplitude / kAmplitudeStep, 0, kAmplitudeMax);
  visualizer_.StartCapture();
  visualizer_.SetBarEffect(layer.foremode);
  visualizer_.SetGain(layer.fore_amplitude);
  visualizer_.SetBackground(music_effect::kBlack, 0);
}

void MusicPageLogic::OnMusicEffect(int profile, int effect) {
  view_.effect = effect;
  visualizer_.SetBarEffect(effect);
  UpdateLayer(profile, [effect](MusicLayerRecord& layer) { layer.foremode = effect; });
}

void MusicPageLogic::OnMusicAmplitude(int profile, int position) {
  view_.amplitude = position;
  const int gain = position * kAmplitudeStep;
  visualizer_.SetGain(gain);
  UpdateLayer(profile, [gain](MusicLayerRecord& layer) { layer.fore_amplitude = gain; });
}

void MusicPageLogic::UpdateLayer(int profile, const std::function<void(MusicLayerRecord&)>& change) {
  MusicLayerRecord layer;
  const int id = db_.FindMusicLayer(profile);
  // The whole record is read before one field is changed, so writing it back keeps the other
  // fields.
  if (id == 0 || !db_.GetMusicLayer(id, &layer)) return;
  change(layer);
  db_.UpdateMusicLayer(layer);
}

bool SendMusicFrame(Visualizer& visualizer, const std::function<void(const ZoneColours&)>& preview,
                    HidDeviceManager& device) {
  visualizer.SetEnabled(true);
  const ZoneColours colours = visualizer.ZoneColoursNow();
  // The preview comes before the device check, so it also runs with no device connected.
  if (preview) preview(colours);
  if (!device.CurrentHandle()) return false;
  device.WriteRaw(BuildLiveColourFrame(colours));
  return true;
}
