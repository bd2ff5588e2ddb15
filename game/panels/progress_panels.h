#pragma once
// The main menu scene's progress panels: the levels list, the upgrades shop and the achievements
// list. The two lists scroll inside a window camera each, on a layer of their own.
namespace engine {
class AudioSource;
class Camera;
class Object;
class Scene;
}  // namespace engine

namespace game {

/// Layers only the lists' window cameras draw and press through.
inline constexpr int kLayerLevelsList = 13;
inline constexpr int kLayerAchievementsList = 14;
/// The levels panel's dialog and messages, drawn over its list.
inline constexpr int kLayerLevelsFront = 15;

struct PanelContext {
  engine::Scene& scene;
  engine::Object& root;  ///< parent of the panel (the menu root)
  engine::Camera& controls;
  engine::AudioSource* sound;
  float z;  ///< the panel's distance along the controls camera's view (nearer panels cover farther)
};

/// "LevelsMenu", inactive: one entry per map scene ("Map01" … "Map10").
engine::Object& BuildLevelsMenu(const PanelContext& c);
/// "StaminaBoostUpgrade", inactive, with its close button.
engine::Object& BuildStaminaBoostUpgrade(const PanelContext& c);
/// "AchievementsMenu", inactive: five blocks of two rows (3 one-match tiers, 5 lifetime tiers).
engine::Object& BuildAchievementsMenu(const PanelContext& c);

}  // namespace game
