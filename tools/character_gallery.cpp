// A look at the animation content (not a test and not a game scene): lines up the participants in
// every state, the controller variants running, the enemy in its three states and a button mid-press,
// renders it in a window and writes a PNG.
//
//   character_gallery OUT.png [SECONDS] [ROW]     (under Xvfb when there is no display)
// ROW 0: a participant in every state; ROW 1: the variants running, the enemy, a button.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/looks/button_press.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"
#include "game/looks/enemy_look.h"

namespace {

using engine::Object;
using engine::Vec3;

void Label(engine::Scene& scene, const std::string& text, Vec3 at) {
  Object& o = scene.CreateObject("Label");
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetEulerAngles({10, 180, 0});  // read from the camera, which looks along -Z
  o.AddComponent<engine::TextMesh>(text, 0.36f).SetColor({0.05f, 0.05f, 0.08f, 1});
}

Object& Stand(engine::Scene& scene, Vec3 at, float yaw) {
  Object& o = scene.CreateObject("Figure");
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetEulerAngles({0, yaw, 0});
  return o;
}

void Build(engine::Scene& scene, int row) {
  engine::Object& cam = scene.CreateObject("Camera");
  // Far and narrow, so the figures at the edges stand as upright as those in the middle.
  cam.GetTransform().SetPosition({0, 6, 26});
  cam.GetTransform().LookAt({0, 1.0f, 0});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.SetPerspective(30);
  camera.backgroundColor = {0.55f, 0.7f, 0.85f, 1};

  Object& floor = scene.CreateObject("Floor");
  floor.GetTransform().SetPosition({0, -0.05f, 0});
  floor.GetTransform().SetLocalScale({80, 0.1f, 60});
  floor.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(),
                                           engine::Material::Opaque({0.45f, 0.62f, 0.35f}));

  const auto runner = engine::Material::Opaque({0.1f, 0.8f, 0.85f});
  const auto chaser = engine::Material::Opaque({0.85f, 0.22f, 0.2f});
  struct Pose {
    const char* label;
    const char* state;
    float speed;  // also picks the moment the picture shows
  };
  const Pose poses[] = {{"Idle", "Idle", 1},           {"Run", "Run", 1},           {"Boosted", "Run", 1.5f},
                        {"TiredIdle", "TiredIdle", 1}, {"TiredRun", "TiredRun", 1}, {"HitIdle", "HitIdle", 1},
                        {"HitRun", "HitRun", 1},       {"Caught", "Caught", 1},     {"Win", "Win", 1},
                        {"Loose", "Loose", 1}};
  // The camera looks along -Z, so +X is on the left of the picture: lay out from +X.
  const float spacing = -2.3f;
  float x = -spacing * 4.5f;
  for (const Pose& p : poses) {
    if (row != 0) break;
    Object& o = Stand(scene, {x, 0, 0}, 55);  // three-quarter view: the face and the stride show
    auto& animator = game::BuildCharacterLook(o, runner, game::CharacterControllers().front());
    animator.Play(p.state);
    animator.speed = p.speed;
    Label(scene, p.label, {x, 2.6f, 0});
    x += spacing;
  }

  if (row != 1) return;
  x = -spacing * 3.5f;
  for (std::size_t i = 0; i < game::CharacterControllers().size(); ++i) {
    Object& o = Stand(scene, {x, 0, 0}, 90);  // side on, so the stride shows
    game::BuildCharacterLook(o, chaser, game::CharacterControllers()[i]).Play("Run");
    Label(scene, std::string("run: ") + game::CharacterGaits()[i].name, {x, 2.6f, 0});
    x += spacing;
  }
  for (const Pose& p :
       {Pose{"enemy idle", "Idle", 1}, Pose{"enemy run", "Run", 1}, Pose{"enemy attack", "Attack", 0.3f}}) {
    Object& o = Stand(scene, {x, 0, 0}, 30);
    auto& animator = game::BuildEnemyLook(o);
    animator.Play(p.state);
    animator.speed = p.speed;
    Label(scene, p.label, {x, 2.6f, 0});
    x += spacing;
  }
  Object& button = scene.CreateObject("Button");
  button.GetTransform().SetPosition({x - 0.5f, 1.0f, 0});
  button.GetTransform().SetLocalScale({1.6f, 0.7f, 0.2f});
  button.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(),
                                            engine::Material::Opaque({0.95f, 0.75f, 0.2f}));
  auto& press = game::AddButtonPress(button);
  press.speed = 0.06f;  // caught at its squash
  press.Play();
  Label(scene, "button press", {x - 0.5f, 2.6f, 0});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: character_gallery OUT.png [SECONDS]\n";
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 1.2;
  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  std::string why;
  auto window = engine::Window::Open({}, why);
  if (!window || !window->Attach(engine, why)) {
    std::cerr << "character_gallery: " << why << "\n";
    return 1;
  }
  Build(engine.CreateLooseScene("Gallery"), argc > 3 ? std::atoi(argv[3]) : 0);
  engine::RunOptions run;
  run.fixedFrameTime = 1.0f / 60;
  run.frames = static_cast<long long>(seconds * 60) + 1;
  run.screenshotPath = argv[1];
  const int status = engine::RunWindowed(engine, *window, run, std::cerr);
  window->Detach();
  return status;
}
