/*
 * Describes the game's effects as short lists of synthesised tones, which synth::Mix blends into
 * one clip per call. Tones in a list sound together unless a delay moves one later, which is how
 * the two-note effects get their order.
 */
#include "game/looks/game_sounds.h"

#include "engine/audio/sound_synth.h"

namespace game::sounds {

namespace synth = engine::synth;

std::shared_ptr<const engine::AudioClip> ButtonClick() {
  return synth::Mix("click", {{synth::Wave::Sine, 2200, 1800, 0.04f, 0.001f, 0.015f, 60, 0.7f},
                              {synth::Wave::Noise, 0, 0, 0.012f, 0.0005f, 0.006f, 0, 0.25f}});
}

std::shared_ptr<const engine::AudioClip> Footstep() {
  return synth::Mix("footstep", {{synth::Wave::Sine, 140, 70, 0.09f, 0.002f, 0.04f, 30, 0.8f},
                                 {synth::Wave::Noise, 0, 0, 0.05f, 0.001f, 0.03f, 60, 0.18f}});
}

std::shared_ptr<const engine::AudioClip> Whistle() {
  synth::Tone t{synth::Wave::Sine, 2600, 2500, 0.7f, 0.02f, 0.12f, 0, 0.6f, 28, 0.03f};
  synth::Tone breath{synth::Wave::Noise, 0, 0, 0.7f, 0.02f, 0.12f, 0, 0.06f};
  return synth::Mix("whistle", {t, breath});
}

std::shared_ptr<const engine::AudioClip> Catch() {
  synth::Tone a{synth::Wave::Triangle, 660, 660, 0.14f, 0.003f, 0.04f, 4, 0.7f};
  synth::Tone b{synth::Wave::Triangle, 990, 990, 0.18f, 0.003f, 0.08f, 4, 0.7f};
  // Starts 0.03 s before the first note ends, so the chime has no gap, and ends at 0.11 + 0.18 =
  // 0.29 s.
  b.delay = 0.11f;
  return synth::Mix("catch", {a, b});
}

std::shared_ptr<const engine::AudioClip> Hit() {
  return synth::Mix("hit", {{synth::Wave::Noise, 0, 0, 0.25f, 0.001f, 0.1f, 14, 0.5f},
                            {synth::Wave::Sine, 220, 60, 0.35f, 0.002f, 0.12f, 6, 0.8f}});
}

std::shared_ptr<const engine::AudioClip> Coin() {
  synth::Tone a{synth::Wave::Square, 988, 988, 0.08f, 0.002f, 0.02f, 0, 0.7f};
  synth::Tone b{synth::Wave::Square, 1319, 1319, 0.22f, 0.002f, 0.12f, 6, 0.7f};
  b.delay = 0.075f;
  return synth::Mix("coin", {a, b});
}

std::shared_ptr<const engine::AudioClip> Alarm() {
  // Whole periods of both notes and no fades at the ends, so a looping source has no click.
  synth::Tone hi{synth::Wave::Square, 880, 880, 0.5f, 0, 0, 0, 0.8f};
  synth::Tone lo{synth::Wave::Square, 660, 660, 0.5f, 0, 0, 0, 0.8f};
  // Takes over exactly as the high note stops: 440 periods of 880 Hz, then 330 of 660 Hz, fill the
  // second.
  lo.delay = 0.5f;
  return synth::Mix("alarm", {hi, lo});
}

std::shared_ptr<const engine::AudioClip> Panting() {
  // Two soft breaths, in and out; looped while the character is tired.
  synth::Tone in{synth::Wave::Noise, 0, 0, 0.35f, 0.08f, 0.2f, 2.0f, 0.35f};
  synth::Tone out{synth::Wave::Noise, 0, 0, 0.3f, 0.06f, 0.2f, 2.0f, 0.25f};
  // The breath in ends at 0.35 s, which leaves a 0.1 s pause; the breath out then runs to the
  // clip's end at 0.75 s.
  out.delay = 0.45f;
  return synth::Mix("panting", {in, out});
}

}  // namespace game::sounds
