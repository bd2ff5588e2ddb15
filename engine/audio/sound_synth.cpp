/*
 * Renders a list of tones into one 16-bit clip. Each tone is added sample by sample into a shared
 * float buffer at its own delay, with frequency glide, vibrato and envelope applied, and the
 * finished sum is then squeezed into integer range.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth {

namespace {

// Phase counts cycles, not radians, and only its fraction matters. The triangle goes from -1 at 0
// to 1 at 0.5 and back; noise ignores phase and advances the caller's state instead.
float Sample(Wave wave, double phase, std::uint32_t& noise) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * frac));
    case Wave::Square:
      return frac < 0.5 ? 0.6f : -0.6f;  // squares are loud: keep them level with the sines
    case Wave::Triangle:
      return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
    case Wave::Noise:
      noise = noise * 1664525u + 1013904223u;  // fixed LCG: the same clip every run
      // The top 24 bits divided by 2^23, minus 1, give a value from -1 up to just below 1.
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

}  // namespace

std::shared_ptr<const AudioClip> Mix(const char* name, std::initializer_list<Tone> tones, int rate) {
  if (rate <= 0) rate = AudioClip::kDefaultRate;
  float total = 0;
  // The clip lasts until the latest tone end: delay 0.25 plus 0.25 s at rate 8000 gives 4000
  // samples.
  for (const Tone& t : tones) total = std::max(total, t.delay + t.seconds);
  const auto n = static_cast<size_t>(std::ceil(total * static_cast<float>(rate)));
  std::vector<float> mix(n, 0.0f);
  for (const Tone& t : tones) {
    // Reseeded per tone, so its noise does not depend on the other tones.
    std::uint32_t noise = 0x1234567u;
    double phase = 0;
    const auto first = static_cast<size_t>(t.delay * static_cast<float>(rate));
    const auto count = static_cast<size_t>(t.seconds * static_cast<float>(rate));
    for (size_t i = 0; i < count && first + i < n; ++i) {
      const float time = static_cast<float>(i) / static_cast<float>(rate);
      const float f = t.startHz + (t.endHz - t.startHz) * (time / std::max(t.seconds, 1e-6f));
      const float vib =
          t.vibratoHz > 0
              ? 1.0f + t.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * t.vibratoHz * time)
              : 1.0f;
      // Accumulating phase keeps the wave continuous while the frequency changes.
      phase += static_cast<double>(f * vib) / rate;
      float env = t.attack > 0 ? std::min(1.0f, time / t.attack) : 1.0f;
      const float left = t.seconds - time;
      // With a 0.05 s release and 0.01 s left, the factor is 0.2. It multiplies the attack, so the
      // two may overlap.
      if (t.release > 0 && left < t.release) env *= std::max(0.0f, left / t.release);
      if (t.decay > 0) env *= std::exp(-t.decay * time);
      mix[first + i] += Sample(t.wave, phase, noise) * env * t.level;
    }
  }
  std::vector<std::int16_t> pcm(n);
  // tanh stays within -1..1, so loud overlaps flatten instead of wrapping: a sum of 2 becomes
  // about 30,800.
  for (size_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(std::tanh(mix[i]) * 32000.0f);
  return AudioClip::Create(name, std::move(pcm), rate);
}

}  // namespace engine::synth
