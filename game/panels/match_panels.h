#pragma once
// The match's own panels on the heads-up display: the level start panel with its play button and
// one description per level, the countdown, the last-runner message and the victory and defeat
// banners. They fill the (empty, inactive) panel objects the organizer was wired with.

namespace engine {
class AudioSource;
class Camera;
class Scene;
}  // namespace engine

namespace game {

class LevelOrganizer;

/// Builds the panels under the organizer's StartMenu, StartCountDownObj, LastRunnerMsg,
/// PlayerVictory and PlayerDefeat objects. `buttonSound` may be null (no click).
void BuildMatchPanels(engine::Scene& scene, LevelOrganizer& organizer, engine::Camera& controlsCamera,
                      engine::AudioSource* buttonSound);

}  // namespace game
