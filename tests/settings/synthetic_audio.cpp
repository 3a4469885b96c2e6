/*
 * Builds each packet from a frame counter that also runs on through silence, so the sine keeps its
 * phase from one drain to the next.
 */
#include "tests/settings/synthetic_audio.h"

#include <cmath>
#include <vector>

bool SyntheticAudio::Start() {
  ++starts_;
  return true;
}

bool SyntheticAudio::Drain(const PacketVisitor& take) {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<float> samples(2 * kPacketFrames);
  const Sound sound = sound_;
  // A beat sounds in packets 0 to 7 and rests in 8 to 15, 120 ms each.
  const bool loud = sound == Sound::kTone || (sound == Sound::kBeat && packet_ % 16 < 8);
  for (int i = 0; i < kPacketFrames; ++i) {
    const double t = static_cast<double>(frame_ + i) / kRate;
    const float v = loud ? amplitude_ * static_cast<float>(std::sin(2 * kPi * frequency_ * t)) : 0.0f;
    samples[2 * i] = samples[2 * i + 1] = v;
  }
  frame_ += kPacketFrames;
  ++packet_;
  take(samples.data(), static_cast<int>(samples.size()), kPacketFrames);
  return true;
}
