// A look at the hazards on a real map (not a test and not a game scene): builds the map, runs its
// obstructions, puts a runner in front of an enemy so it attacks, points a camera at one of them and
// writes a PNG.
//
//   hazard_gallery OUT.png MAP (swing|slide|turn|enemy) [SECONDS]   (under Xvfb without a display)
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/agents/enemy_script.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"
#include "game/looks/obstruction_look.h"
#include "game/maps/map_parser.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/scenes.h"

namespace {

using engine::Object;
using engine::Vec3;

// Builds the map, the camera and, for "enemy", the victim inside one Instantiate call, and passes
// back whether the wanted hazard was found. On a miss the focus stays at the origin and the camera
// is still made, but main stops before rendering.
bool Build(engine::Scene& scene, const game::MapData& map, const std::string& what) {
  return scene.Instantiate([&](engine::Scene& s) {
    const game::LevelLayout level = game::BuildLevel(s, map);
    Vec3 focus{0.0f};
    bool found = false;
    if (what == "enemy") {
      for (engine::Transform* area : level.enemyAreaSlots->GetTransform().Children()) {
        Object* enemies = nullptr;
        for (engine::Transform* c : area->Children())
          if (c->GetObject().Name() == "Enemies") enemies = &c->GetObject();
        // Areas without any enemy are passed over. The first one that has some supplies its first
        // enemy as the subject, and the search ends there.
        if (!enemies || enemies->GetTransform().ChildCount() == 0) continue;
        const Vec3 at = enemies->GetTransform().Children().front()->Position();
        // A runner's body a step in front of the enemy: it attacks on contact.
        Object& victim = s.CreateObject("Runner");
        victim.SetTag("Runner");
        victim.SetLayer(engine::kLayerBody);
        // The offset puts the runner about 1.28 units from the enemy's position (the root of 0.64
        // + 1), so with a radius of 0.5 its near side is about 0.78 away.
        victim.GetTransform().SetPosition(at + Vec3{0.8f, 0, -1.0f});
        // Kinematic, so that gravity and collisions do not move the runner from the spot the
        // camera is aimed at.
        victim.AddComponent<engine::Rigidbody>().SetKinematic(true);
        auto& body = victim.AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.5f);
        body.SetHeight(2);
        // The centre is raised by half the height, so the capsule stands on the object's origin
        // instead of being sunk halfway below it.
        body.SetCenter({0, 1, 0});
        body.SetTrigger(true);
        game::BuildCharacterLook(victim, engine::Material::Opaque({0.1f, 0.8f, 0.85f}),
                                 game::CharacterControllers().front())
            .Play("HitIdle");
        focus = at;
        found = true;
        break;
      }
    } else {
      // The turning arm is the fall-through: any word other than "enemy", "swing" and "slide"
      // searches for it.
      const char* kind = what == "swing" ? "SwingingBar" : what == "slide" ? "SlidingWall" : "TurningArm";
      for (engine::Transform* slot : level.obstructionSlots->GetTransform().Children()) {
        Object& o = slot->GetObject();
        // The slot carries the name of the kind and the hazard itself is its first child, so a
        // slot of the right name with no child does not count.
        if (o.Name() != kind || slot->ChildCount() == 0) continue;
        focus = slot->Children().front()->Position();
        found = true;
        break;
      }
    }
    // The clips are started in every filled slot, not just the chosen one, so that neighbouring
    // obstructions in view move as well.
    for (engine::Transform* slot : level.obstructionSlots->GetTransform().Children())
      if (slot->ChildCount() > 0)
        if (auto* clip = slot->Children().front()->GetObject().GetComponent<engine::ClipPlayer>())
          clip->Play();
    Object& cam = s.CreateObject("Camera");
    // 7.5 up and 6.5 along +Z gives a view from nearly 10 units away, looking down at about 49
    // degrees.
    cam.GetTransform().SetPosition(focus + Vec3{0, 7.5f, 6.5f});
    cam.GetTransform().LookAt(focus);
    cam.AddComponent<engine::Camera>().SetPerspective(55);
    return found;
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: hazard_gallery OUT.png MAP (swing|slide|turn|enemy) [SECONDS]\n";
    return 2;
  }
  // The map is parsed before the engine and window are made, so a bad map ends the run with the
  // parser's message and no window opens.
  game::MapParseResult parsed = game::LoadMapFile(
      game::MapFilePath(std::string(TAGFIELD_SOURCE_DIR) + "/data/maps", std::atoi(argv[2])));
  if (!parsed) {
    std::cerr << parsed.error.ToString() << "\n";
    return 1;
  }
  const double seconds = argc > 4 ? std::atof(argv[4]) : 1.0;
  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  // Physics, navigation and animation are installed before the scene is created, because the
  // hazards built into it rely on them to move and make contact.
  engine::PhysicsSystem::Install(engine);
  engine::NavSystem::Install(engine);
  engine::AnimationSystem::Install(engine);
  std::string why;
  auto window = engine::Window::Open({}, why);
  if (!window || !window->Attach(engine, why)) {
    std::cerr << "hazard_gallery: " << why << "\n";
    return 1;
  }
  if (!Build(engine.CreateLooseScene("Hazards"), *parsed.map, argv[3])) {
    std::cerr << "hazard_gallery: map " << argv[2] << " has no " << argv[3] << "\n";
    return 1;
  }
  engine::RunOptions run;
  run.fixedFrameTime = 1.0f / 60;
  // The extra frame means that even 0 seconds runs one frame and so has something to write. The
  // default 1.0 gives 61.
  run.frames = static_cast<long long>(seconds * 60) + 1;
  run.screenshotPath = argv[1];
  const int status = engine::RunWindowed(engine, *window, run, std::cerr);
  window->Detach();
  return status;
}
