/*
 * Builds the picture behind the main menu: a small map made in code, its ground and scenery, five
 * running figures on a loop, and a camera to see them. The map goes through the same MapData type
 * that levels use, so BuildScenery and BuildLandscape can dress it. The figures' motion and
 * animation components are collected in one BackdropRest. The camera leaves out the controls layer
 * and draws before the menu's camera, which then clears only depth and so keeps this picture.
 */
#include "game/scenes/menu_backdrop.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "game/looks/backdrop_rest.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"
#include "game/looks/circling_figure.h"
#include "game/looks/palette.h"
#include "game/looks/scenery_look.h"
#include "game/maps/map_data.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec3;

// A meadow of 14 x 10 two-unit cells with a ring of trees, pines, bushes and rocks round it.
MapData Meadow() {
  MapData m;
  m.name = "Menu meadow";
  m.columns = 14;
  m.rows = 10;
  // 14 x 10 gives 140 cells, all floor; the factors are widened before they are multiplied.
  m.cells.assign(static_cast<std::size_t>(m.columns) * static_cast<std::size_t>(m.rows), MapCell::Floor);
  // Every piece lies outside columns 0 to 13 or rows 0 to 9, so nothing stands in the figures'
  // way. None has a row of 10 or more, which leaves one long side open.
  const SceneryItem pieces[] = {
      {SceneryKind::Pine, -1, -1, 1.3f}, {SceneryKind::Tree, 3, -2, 1.2f},  {SceneryKind::Tree, 8, -1, 1.0f},
      {SceneryKind::Pine, 12, -2, 1.4f}, {SceneryKind::Tree, 15, 2, 1.1f},  {SceneryKind::Pine, 15, 6, 1.2f},
      {SceneryKind::Bush, 14, 9, 1.0f},  {SceneryKind::Tree, -2, 4, 1.3f},  {SceneryKind::Rock, -1, 8, 1.0f},
      {SceneryKind::Bush, 5, -1, 1.0f},  {SceneryKind::Rock, 10, -1, 0.8f}, {SceneryKind::Pine, 18, 0, 1.5f},
      {SceneryKind::Tree, -4, 0, 1.4f},  {SceneryKind::Pine, 6, -4, 1.5f},  {SceneryKind::Tree, 17, -3, 1.2f},
      {SceneryKind::Fence, 1, -1, 1.0f}, {SceneryKind::Fence, 2, -1, 1.0f}, {SceneryKind::Bench, 14, 4, 1.0f},
  };
  m.scenery.assign(std::begin(pieces), std::end(pieces));
  return m;
}

// The gait wraps round the number of controllers, so any value picks a valid one as long as that
// table is not empty. The returned pair lets BackdropRest reach both the motion and the animation.
BackdropRest::Figure Figure(engine::Scene& s, Object& parent, const std::shared_ptr<engine::Material>& colour,
                            float radius, float angle, float speed, int gait) {
  Object& root = s.CreateObject("Figure", &parent);
  auto& animator = BuildCharacterLook(
      root, colour, CharacterControllers()[static_cast<std::size_t>(gait) % CharacterControllers().size()]);
  animator.Play("Run");
  auto& circle = root.AddComponent<CirclingFigure>();
  circle.Radius = radius;
  circle.Angle = angle;
  circle.Speed = speed;
  circle.Wobble = 0.6f;
  return {circle, animator};
}

}  // namespace

void BuildMenuBackdrop(engine::Scene& scene) {
  Object& root = scene.CreateObject("MenuBackdrop");
  const MapData meadow = Meadow();
  auto ground = engine::Material::Opaque({0.45f, 0.66f, 0.34f});
  ground->surface = engine::Surface::Ground;
  ground->receiveShadow = true;
  Object& floor = scene.CreateObject("Ground", &root);
  // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the figures run.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.GetTransform().SetLocalScale({meadow.Width(), 1.0f, meadow.Depth()});
  floor.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), ground);
  BuildScenery(scene, root, meadow);
  BuildLandscape(scene, root, meadow);

  auto figure = [](Vec3 rgb) {
    auto m = engine::Material::Opaque(rgb);
    MakeFigureMaterial(*m);
    return m;
  };
  // Two chasers on the heels of the player's figure and two runners, all round the same loop.
  Object& runners = scene.CreateObject("Figures", &root);
  // One material for each colour, shared by the figures that wear it.
  const auto player = figure(palette::kPlayer), chaser = figure(palette::kChasers),
             runner = figure(palette::kRunners);
  auto& rest = runners.AddComponent<BackdropRest>();
  // The chasers start at -0.9 and -1.7, behind the player's 0, and equal speeds go with that
  // order. Radii from 4.6 to 5.4 give them separate tracks, well inside the meadow's half depth of
  // 10.
  rest.Figures = {
      Figure(scene, runners, player, 5.0f, 0.0f, 3.2f, 0),
      Figure(scene, runners, chaser, 5.0f, -0.9f, 3.2f, 1),
      Figure(scene, runners, chaser, 5.4f, -1.7f, 3.2f, 2),
      Figure(scene, runners, runner, 4.6f, 2.4f, 3.2f, 3),
      Figure(scene, runners, runner, 5.2f, 3.6f, 3.2f, 4),
  };

  Object& camObject = scene.CreateObject("BackdropCamera");
  camObject.GetTransform().SetPosition({0, 8.5f, -15.0f});
  camObject.GetTransform().LookAt({0, 0.5f, 1.5f});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.SetPerspective(45.0f);
  // Lower than the menu camera's depth, so this view is drawn first.
  cam.depth = -1;
  cam.outdoor = true;
  cam.cullingMask = ~engine::LayerBit(kLayerControls);
}

}  // namespace game
