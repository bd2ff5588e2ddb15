#pragma once
// Two small pieces the levels may place anywhere: a switch for a group of flag submission markers,
// and scenery that turns see-through while the player is inside its trigger volume.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Collider;
class MeshRenderer;
struct Material;
}  // namespace engine

namespace game {

class IfFlagSubmissionVisible;

/// Enabled: the submission markers of its children follow visibility; disabled: they do not.
class FlagSubmitPoints : public engine::Component {
 public:
  /// The marker of each child, in child order; filled on the first frame (a child without one
  /// leaves an empty entry).
  std::vector<engine::Handle<IfFlagSubmissionVisible>> AllVisibilityScripts;

 protected:
  void Start() override;
  void OnEnable() override { SetDetect(true); }
  void OnDisable() override { SetDetect(false); }

 private:
  void SetDetect(bool on);
};

/// Scenery the player can stand behind: see-through while the player's volume is inside.
class ChangeMaterial : public engine::Component {
 public:
  std::shared_ptr<engine::Material> NormalMaterial;       ///< level
  std::shared_ptr<engine::Material> TransparentMaterial;  ///< level
  engine::Handle<engine::MeshRenderer> ThisRenderer;      ///< level

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
