#pragma once
// The main menu scene "MainMenu": its organizer (first, so the services object exists before anything
// reads the data store), the controls camera, the main menu panel and its panels: name entry,
// achievements, upgrades, online/offline, modes and levels.
namespace engine {
class Scene;
}

namespace game {

void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
