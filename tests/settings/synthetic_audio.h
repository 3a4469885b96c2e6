// A sound source for tests and benches: silence, a steady tone or a beat,
// 48 kHz stereo, one 15 ms packet per drain.
#pragma once
#include <atomic>

#include "periconf/settings/audio_source.h"

class SyntheticAudio : public AudioSource {
 public:
  enum class Sound { kSilence, kTone, kBeat };
  static constexpr int kRate = 48000;
  static constexpr int kPacketFrames = kRate * 15 / 1000;

  // The tone's frequency and peak amplitude; a beat is the tone during the
  // first half of every 16 packets.
  SyntheticAudio(Sound sound, float frequency = 60.0f, float amplitude = 0.8f)
      : sound_(sound), frequency_(frequency), amplitude_(amplitude) {}

  void SetSound(Sound sound) { sound_ = sound; }
  bool Start() override;
  bool Drain(const PacketVisitor& take) override;
  std::wstring Problem() const override { return {}; }
  int starts() const { return starts_; }

 private:
  std::atomic<Sound> sound_;
  float frequency_;
  float amplitude_;
  long long frame_ = 0;
  long long packet_ = 0;
  std::atomic<int> starts_{0};
};
