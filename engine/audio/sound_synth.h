#pragma once
// Sounds made from code, so a game can ship no binary assets: waves, tones with envelopes and a
// mixer. Deterministic: the same call gives the same samples. The recipes themselves are the game's.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Noise };

/// One voice: a wave whose frequency glides from `startHz` to `endHz`, shaped by an attack/decay
/// envelope, with optional vibrato.
struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440, endHz = 440;
  float seconds = 0.2f;
  float attack = 0.005f;  ///< seconds to full level
  float release = 0.05f;  ///< seconds of fade at the end
  float decay = 0;        ///< exponential decay rate per second over the whole tone (0 = flat)
  float level = 0.8f;     ///< peak amplitude 0..1
  float vibratoHz = 0, vibratoDepth = 0;  ///< depth as a fraction of the frequency
  float delay = 0;                        ///< seconds of silence before the tone within the clip
};

/// Mixes the tones (each placed at its own delay) into one clip, soft-clipped to the 16-bit range.
std::shared_ptr<const AudioClip> Mix(const char* name, std::initializer_list<Tone> tones,
                                     int sampleRate = AudioClip::kDefaultRate);

}  // namespace engine::synth
