#pragma once
// The level's results menu on the heads-up display: the "ScoreBoardMenu" object (active from the
// start, it collects the match's points) and its board, shown after a won match: the ten best, the
// player's points, bonus and total, coins and boosters, and the home, double-reward and next-level
// buttons.
namespace engine {
class AudioSource;
class Camera;
class Scene;
}  // namespace engine

namespace game {

class LevelOrganizer;
class ScoreBoardMenu;

/// Builds the results menu next to the organizer's HUD panels. `buttonSound` may be null.
ScoreBoardMenu* BuildResultsPanel(engine::Scene& scene, LevelOrganizer& organizer,
                                  engine::Camera& controlsCamera, engine::AudioSource* buttonSound);

}  // namespace game
