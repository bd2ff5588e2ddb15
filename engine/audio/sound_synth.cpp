#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth {

namespace {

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
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

}  // namespace

std::shared_ptr<const AudioClip> Mix(const char* name, std::initializer_list<Tone> tones, int rate) {
  if (rate <= 0) rate = AudioClip::kDefaultRate;
  float total = 0;
  for (const Tone& t : tones) total = std::max(total, t.delay + t.seconds);
  const auto n = static_cast<size_t>(std::ceil(total * static_cast<float>(rate)));
  std::vector<float> mix(n, 0.0f);
  for (const Tone& t : tones) {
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
      phase += static_cast<double>(f * vib) / rate;
      float env = t.attack > 0 ? std::min(1.0f, time / t.attack) : 1.0f;
      const float left = t.seconds - time;
      if (t.release > 0 && left < t.release) env *= std::max(0.0f, left / t.release);
      if (t.decay > 0) env *= std::exp(-t.decay * time);
      mix[first + i] += Sample(t.wave, phase, noise) * env * t.level;
    }
  }
  std::vector<std::int16_t> pcm(n);
  for (size_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(std::tanh(mix[i]) * 32000.0f);
  return AudioClip::Create(name, std::move(pcm), rate);
}

std::shared_ptr<const AudioClip> ButtonClick() {
  return Mix("click", {{Wave::Sine, 2200, 1800, 0.04f, 0.001f, 0.015f, 60, 0.7f},
                       {Wave::Noise, 0, 0, 0.012f, 0.0005f, 0.006f, 0, 0.25f}});
}

std::shared_ptr<const AudioClip> Footstep() {
  return Mix("footstep", {{Wave::Sine, 140, 70, 0.09f, 0.002f, 0.04f, 30, 0.8f},
                          {Wave::Noise, 0, 0, 0.05f, 0.001f, 0.03f, 60, 0.18f}});
}

std::shared_ptr<const AudioClip> Whistle() {
  Tone t{Wave::Sine, 2600, 2500, 0.7f, 0.02f, 0.12f, 0, 0.6f, 28, 0.03f};
  Tone breath{Wave::Noise, 0, 0, 0.7f, 0.02f, 0.12f, 0, 0.06f};
  return Mix("whistle", {t, breath});
}

std::shared_ptr<const AudioClip> Catch() {
  Tone a{Wave::Triangle, 660, 660, 0.14f, 0.003f, 0.04f, 4, 0.7f};
  Tone b{Wave::Triangle, 990, 990, 0.18f, 0.003f, 0.08f, 4, 0.7f};
  b.delay = 0.11f;
  return Mix("catch", {a, b});
}

std::shared_ptr<const AudioClip> Hit() {
  return Mix("hit", {{Wave::Noise, 0, 0, 0.25f, 0.001f, 0.1f, 14, 0.5f},
                     {Wave::Sine, 220, 60, 0.35f, 0.002f, 0.12f, 6, 0.8f}});
}

std::shared_ptr<const AudioClip> Coin() {
  Tone a{Wave::Square, 988, 988, 0.08f, 0.002f, 0.02f, 0, 0.7f};
  Tone b{Wave::Square, 1319, 1319, 0.22f, 0.002f, 0.12f, 6, 0.7f};
  b.delay = 0.075f;
  return Mix("coin", {a, b});
}

std::shared_ptr<const AudioClip> Alarm() {
  // Whole periods of both notes and no fades at the ends, so a looping source has no click.
  Tone hi{Wave::Square, 880, 880, 0.5f, 0, 0, 0, 0.8f};
  Tone lo{Wave::Square, 660, 660, 0.5f, 0, 0, 0, 0.8f};
  lo.delay = 0.5f;
  return Mix("alarm", {hi, lo});
}

}  // namespace engine::synth
