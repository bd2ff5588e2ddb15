#include "game/camera/main_cam_script.h"

#include <algorithm>

#include "engine/core/time.h"

namespace game {

void MainCamScript::Place(float height) {
  engine::Object* cam = ThisTransform.Get();
  const engine::Object* target = Target.Get();
  if (!cam || !target) return;
  const engine::Vec3 at = target->GetTransform().Position();
  engine::Transform& t = cam->GetTransform();
  t.SetPosition(PlaceFor(at, height));
  t.LookAt(at, engine::kUp);
}

void MainCamScript::StartTheGame() {
  if (descending_ || GameStarted) return;  // one descent per match
  StartRoutine(StartGame());
}

engine::Routine MainCamScript::StartGame() {
  descending_ = true;
  const engine::Object* cam = ThisTransform.Get();
  float height = cam ? cam->GetTransform().Position().y : NormalHeight;
  while (height > NormalHeight) {
    if (Target) {
      height = std::max(NormalHeight, height - engine::Time::DeltaTime() * kDescentSpeed);
      Place(height);
    }
    co_await engine::NextFrame();
  }
  descending_ = false;
  GameStarted = true;
  Place(NormalHeight);
}

void MainCamScript::LateUpdate() {
  if (GameStarted) {
    Place(NormalHeight);
  } else if (!descending_) {
    // Before the start the camera keeps its height but frames the player, so the player sees where
    // it stands from the level's set-up on.
    if (const engine::Object* cam = ThisTransform.Get()) Place(cam->GetTransform().Position().y);
  }
}

}  // namespace game
