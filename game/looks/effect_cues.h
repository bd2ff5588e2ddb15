#pragma once
// What a player sees happen: the characters' effect objects, shown by the rules on each event, set
// off short bursts in the scene's effect pool as they are shown, in their team's colour. Nothing
// here feeds back into play.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/effect_pool.h"
#include "engine/render/renderer.h"

namespace game {

enum class CueKind : std::uint8_t {
  Catch,    ///< this one caught a runner: a burst, a ring and the points floating up
  Rescue,   ///< this runner freed another: the same, in the runners' colour
  Caught,   ///< this runner was caught: a ring closing in and a few sparks
  Sparkle,  ///< a gift taken: sparks rising round the head
  Hit,      ///< a hit landed: a bright flash and sparks
  Secured,  ///< this runner secured a flag or area: sparks and the points floating up
  Fill,     ///< the place secured: a ring filling it out
  Boost,    ///< boosted: a sparkle at the start, a trail while it lasts
};

/// On an effect object (child of a character): plays its cue each time the object is shown, also when
/// it is shown again while still on.
class EffectCue : public engine::Component {
 public:
  engine::Handle<engine::EffectPool> Pool;
  CueKind Kind = CueKind::Sparkle;
  /// The team colour is the colour of this renderer's material at the moment (a runner turning
  /// chaser changes it); without one, `Colour`.
  engine::Handle<engine::MeshRenderer> Team;
  engine::Vec3 Colour{1.0f};
  /// Floated up over the burst ("+50"); empty for none.
  std::string Label;
  /// Rings: how wide they grow, units.
  float Radius = 3.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vec3 TeamColour() const;
  void Burst();
  float sinceTrail_ = 0;
  std::uint32_t shown_ = 0;  // the object's show requests as of the last burst
};

/// On a character's root: small puffs at the feet while it runs (by how far it moved, so it reads
/// the same for agents and the player).
class RunningDust : public engine::Component {
 public:
  engine::Handle<engine::EffectPool> Pool;

 protected:
  void LateUpdate() override;

 private:
  bool placed_ = false;
  engine::Vec3 last_{0.0f};
  float sincePuff_ = 0;
};

/// Adds the cues to a character built by the templates: each known effect object below `root` gets its
/// cue (in the colour of the ring on `root`), the root its running dust. `points`: the label of a catch,
/// rescue or secured flag/area ("+50").
void AddCharacterCues(engine::Object& root, const engine::Handle<engine::EffectPool>& pool,
                      const std::string& points);

/// The bursts themselves, for the cues and for anything else that shows an event.
namespace bursts {
void Catch(engine::EffectPool& pool, engine::Vec3 at, engine::Vec3 colour);
void Sparkle(engine::EffectPool& pool, engine::Vec3 at, engine::Vec3 colour);
void Flash(engine::EffectPool& pool, engine::Vec3 at, engine::Vec3 colour);
void Ring(engine::EffectPool& pool, engine::Vec3 ground, engine::Vec3 colour, float radius, bool closing);
void Points(engine::EffectPool& pool, engine::Vec3 at, engine::Vec3 colour, const std::string& label);
void Dust(engine::EffectPool& pool, engine::Vec3 feet);
void Trail(engine::EffectPool& pool, engine::Vec3 at, engine::Vec3 colour);
}  // namespace bursts

}  // namespace game
