// Where the music-reactive lighting hears the PC's sound: the default
// playback device in loopback on Windows, a generated signal in tests.
#pragma once
#include <functional>
#include <string>

class AudioSource {
 public:
  // One packet: `count` float samples (all channels interleaved) holding
  // `frames` frames.
  using PacketVisitor = std::function<void(const float* samples, int count, int frames)>;

  virtual ~AudioSource() = default;
  // (Re)starts capture; false when there is nothing to capture.
  virtual bool Start() = 0;
  // Hands every waiting packet to `take`. False when the stream was lost:
  // capture then stays stopped until Start.
  virtual bool Drain(const PacketVisitor& take) = 0;
  // Why nothing is captured, for the log; empty while capturing.
  virtual std::wstring Problem() const = 0;
};
