// The sound the music-reactive lighting hears on Windows: loopback capture
// of the default playback device, restarted when that device changes.
#pragma once
#include <memory>

#include "periconf/settings/audio_source.h"

using AudioSourceFactory = std::unique_ptr<AudioSource> (*)();

// The default playback device in loopback, or what a factory set with
// SetAudioSourceFactory makes (tests: generated sound, since Wine has no
// loopback capture). Call on the thread that will own the source's COM use.
std::unique_ptr<AudioSource> MakeAudioSource();
void SetAudioSourceFactory(AudioSourceFactory factory);
