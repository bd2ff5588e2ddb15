// Outdoor passes (headless draw lists): the sun's shadows are the casters flattened onto the ground,
// only for outdoor cameras; shadow receivers batch apart; the see-through focus is found even when
// it stands outside the view.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::Vec3;

struct Field {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("field");
  engine::Camera* camera = nullptr;

  Field() {
    engine::Object& cam = scene.CreateObject("main");
    cam.GetTransform().SetPosition({0, 20, -15});
    cam.GetTransform().LookAt({0, 0, 0});
    camera = &cam.AddComponent<engine::Camera>();
  }
  engine::MeshRenderer& Add(Vec3 at, const std::shared_ptr<engine::Material>& m) {
    engine::Object& o = scene.CreateObject("thing");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), m);
  }
};

TEST(OutdoorFrame, CastersAreFlattenedOntoTheGroundAlongTheLight) {
  struct Case {
    bool outdoor;
    engine::ClearFlags clear;
    bool orthographic;
    size_t shadowBatches;
  };
  const Case cases[] = {
      {true, engine::ClearFlags::SolidColor, false, 1},
      {false, engine::ClearFlags::SolidColor, false, 0},  // flat layers draw no sun shadows
      {true, engine::ClearFlags::DepthOnly, false, 0},    // an overlay camera is not outdoors
      {true, engine::ClearFlags::SolidColor, true, 0},    // nor is a map seen from straight above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outdoor << " " << static_cast<int>(c.clear) << " "
                                    << c.orthographic);
    Field field;
    field.camera->outdoor = c.outdoor;
    field.camera->clearFlags = c.clear;
    if (c.orthographic) field.camera->SetOrthographic(20);
    auto wall = engine::Material::Opaque({0.5f, 0.5f, 0.5f});
    wall->castShadow = true;
    field.Add({2, 1, 3}, wall);
    field.Add({-2, 1, 3}, engine::Material::Opaque({0.5f, 0.5f, 0.5f}));  // casts nothing
    field.render.Settings().lightDirection = {-0.5f, -1.0f, 0.25f};
    const engine::FrameDraw& f = field.render.BuildFrame();
    ASSERT_EQ(f.passes.size(), 1u);
    const engine::CameraPass& pass = f.passes[0];
    EXPECT_EQ(pass.outdoor, c.shadowBatches > 0);
    ASSERT_EQ(pass.castShadows.size(), c.shadowBatches);
    if (c.shadowBatches == 0) continue;
    ASSERT_EQ(pass.castShadows[0].count, 1u);
    // The box's top corner (2.5, 1.5, 3.5) lands on the ground 1.5 units down the light's path.
    const engine::Mat4& m = f.instances[pass.castShadows[0].first].model;
    const Vec3 p = Vec3(m * engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const Vec3 l = glm::normalize(Vec3(-0.5f, -1.0f, 0.25f));
    const float down = (1.5f - 0.015f) / -l.y;
    EXPECT_NEAR(p.y, 0.015f, 1e-4f);
    EXPECT_NEAR(p.x, 2.5f + l.x * down, 1e-4f);
    EXPECT_NEAR(p.z, 3.5f + l.z * down, 1e-4f);
  }
}

TEST(OutdoorFrame, ShadowReceiversBatchApartFromTheRest) {
  Field field;
  field.camera->outdoor = true;
  auto ground = engine::Material::Opaque({0.3f, 0.6f, 0.3f});
  ground->receiveShadow = true;
  auto wall = engine::Material::Opaque({0.5f, 0.5f, 0.5f});
  field.Add({0, -0.5f, 0}, ground);
  field.Add({1, 1, 0}, wall);
  field.Add({-1, 1, 0}, wall);
  field.Add({0, -0.5f, 2}, ground);
  const engine::FrameDraw& f = field.render.BuildFrame();
  const engine::CameraPass& pass = f.passes[0];
  ASSERT_EQ(pass.opaque.size(), 2u);
  EXPECT_TRUE(pass.opaque[0].receiveShadow);
  EXPECT_EQ(pass.opaque[0].count, 2u);
  EXPECT_FALSE(pass.opaque[1].receiveShadow);
  EXPECT_EQ(pass.opaque[1].count, 2u);
}

TEST(OutdoorFrame, TheFocusIsFoundInViewOrNot) {
  for (const Vec3 at : {Vec3{1, 1, 1}, Vec3{500, 1, 500}}) {
    Field field;
    field.Add({0, 1, 0}, engine::Material::Opaque({1, 1, 1}));
    EXPECT_EQ(field.render.BuildFrame().focus.w, 0.0f);  // nobody to keep in sight
    field.Add(at, engine::Material::Opaque({1, 0, 1})).seeThroughFocus = true;
    const engine::FrameDraw& f = field.render.BuildFrame();
    EXPECT_EQ(f.focus.w, 1.0f);
    EXPECT_NEAR(glm::length(Vec3(f.focus) - at), 0.0f, 1e-4f);
  }
}

}  // namespace
