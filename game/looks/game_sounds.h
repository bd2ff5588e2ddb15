#pragma once
// The game's own sound effects, synthesised at start from the engine's tones (no binary assets).
// Each call makes the clip afresh; callers keep the one they use.
#include <memory>

#include "engine/audio/audio_clip.h"

namespace game::sounds {

std::shared_ptr<const engine::AudioClip> ButtonClick();  ///< short bright tick, 40 ms
std::shared_ptr<const engine::AudioClip> Footstep();     ///< soft thud, 90 ms; loop it for running
std::shared_ptr<const engine::AudioClip> Whistle();      ///< referee's whistle, 0.7 s
std::shared_ptr<const engine::AudioClip> Catch();        ///< rising two-note chime, 0.3 s
std::shared_ptr<const engine::AudioClip> Hit();          ///< noisy thump with a falling tone, 0.35 s
std::shared_ptr<const engine::AudioClip> Coin();         ///< two quick high notes, 0.3 s
std::shared_ptr<const engine::AudioClip> Alarm();
std::shared_ptr<const engine::AudioClip>
Panting();  ///< two soft breaths, 0.75 s; loops while tired        ///< two-tone siren, 1 s, loops cleanly

}  // namespace game::sounds
