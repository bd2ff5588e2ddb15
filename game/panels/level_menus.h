#pragma once
// A level's menus on the heads-up display: the pause button (shown with the match controls), the
// pause menu it opens and the defeat menu the match flow shows after a lost match.
namespace engine {
class AudioSource;
class Camera;
class Scene;
}  // namespace engine

namespace game {

class LevelOrganizer;

/// Builds the pause button under the organizer's PlayerControlsObj, the "PauseMenu" panel next to
/// it and the "GameLostMenu" panel in the organizer's PlayerDefeatMenu object. `buttonSound` may be
/// null (no click).
void BuildLevelMenus(engine::Scene& scene, LevelOrganizer& organizer, engine::Camera& controlsCamera,
                     engine::AudioSource* buttonSound);

}  // namespace game
