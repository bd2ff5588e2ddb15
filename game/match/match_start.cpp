// The start of a match: the countdown, the camera's descent and, after the start delay, the player.
#include "engine/core/object.h"
#include "game/camera/main_cam_script.h"
#include "game/match/level_organizer.h"
#include "game/player/player_script.h"

namespace game {

void LevelOrganizer::StartTheGame() {
  // A second press (two taps on the play button) must not start a second countdown.
  if (startRequested_ || !SetUpError.empty()) return;
  startRequested_ = true;
  if (engine::Object* countdown = StartCountDownObj.Get()) countdown->SetActive(true);
  if (MainCamScript* cam = MainCameraScript.Get()) cam->StartTheGame();
  Invoke([this] { StartGameNow(); }, kStartDelay);
}

void LevelOrganizer::StartGameNow() {
  if (engine::Object* controls = PlayerControlsObj.Get()) controls->SetActive(true);
  if (engine::Object* countdown = StartCountDownObj.Get()) countdown->SetActive(false);
  GameOver = false;
  if (game::PlayerScript* player = PlayerScript.Get()) player->StartTheGame();
}

}  // namespace game
