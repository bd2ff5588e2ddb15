#pragma once
// The level HUD's own displays (the coin, runner and mode counters, each with the word for what it
// counts, a number and a bar; the timers; the mini-map's frame) and their layout: which corner each
// element of the HUD takes (HudLayout).
#include "engine/core/math.h"

namespace engine {
class Camera;
class Object;
class Scene;
class TextMesh;
}  // namespace engine

namespace game {

class HudLayout;
class LevelOrganizer;
class VariableHolder;

/// A counter: the object the organizer shows or hides, the bar's fill (scaled along x from its left
/// end) and the number.
struct HudCounter {
  engine::Object* bar;
  engine::Object* fill;
  engine::TextMesh* text;
};

/// A counter named `name` under `hud`, labelled `word` ("RUNNERS"), inactive.
HudCounter MakeHudCounter(engine::Scene& scene, engine::Object& hud, const char* name, const char* word,
                          engine::Vec4 colour);
/// The coin total: a plate with the word and the number (returned for the holder's coin texts).
engine::TextMesh& MakeCoinsCounter(engine::Scene& scene, engine::Object& hud);
/// A timer display named `name` under `hud` (inactive) with the word above its time; returns its text.
engine::TextMesh& MakeTimer(engine::Scene& scene, engine::Object& hud, const char* name,
                            engine::Object*& timer);

/// Adds the layout to the HUD root `hud`, with the mini-map's frame, and takes every element of the
/// level's HUD into it: `counters` for the top-left stack below the coins, `runners` under the
/// mini-map, the timers at the top's middle, the player's buttons in the bottom corners, panels in
/// the centre. Call at the end of the scene's build.
HudLayout& LayOutLevelHud(engine::Scene& scene, engine::Object& hud, engine::Camera& controls,
                          engine::Camera& miniMap, const VariableHolder& holder, const LevelOrganizer& org);

}  // namespace game
