// Draw-list building (headless): objects sharing a mesh become one instanced batch per camera,
// transparent ones and text are sorted back to front together.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Vec3;

// Draws 61 capsules with heads and 20 walls through two cameras. The counts hold only if both
// cameras see every object, so the field and the camera poses have to be changed together.
TEST(Batching, SixtyOneCharactersAreAFewBatchesPerCamera) {
  engine::Engine engine;
  auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("field");
  // Capsules alternate between the two materials and still end up in one batch of 61: a different
  // colour does not split a batch.
  auto red = engine::Material::Opaque({0.9f, 0.2f, 0.2f}),
       blue = engine::Material::Opaque({0.2f, 0.4f, 0.9f});
  for (int i = 0; i < 61; ++i) {
    engine::Object& p = scene.CreateObject("p");
    // Eight to a row, two units apart: x and z run from -8 to 6, and the last one, i = 60, stands
    // at x 0, z 6.
    p.GetTransform().SetPosition({static_cast<float>(i % 8) * 2 - 8, 1, static_cast<float>(i / 8) * 2 - 8});
    auto& r = p.AddComponent<engine::MeshRenderer>(engine::Meshes::Capsule(), i % 2 ? red : blue);
    // Only the body asks for a shadow, not the head, so 61 shadows are expected rather than 122.
    r.castBlobShadow = true;
    engine::Object& head = scene.CreateObject("head", &p);
    head.GetTransform().SetLocalPosition({0, 1.2f, 0});
    head.AddComponent<engine::MeshRenderer>(engine::Meshes::Sphere(), red);
  }
  for (int w = 0; w < 20; ++w) {
    engine::Object& wall = scene.CreateObject("wall");
    wall.GetTransform().SetPosition({static_cast<float>(w) - 10, 1, 10});
    wall.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), blue);
  }
  engine::Object& mainCam = scene.CreateObject("main");
  mainCam.GetTransform().SetPosition({0, 30, -20});
  mainCam.GetTransform().LookAt({0, 0, 0});
  mainCam.AddComponent<engine::Camera>();
  engine::Object& mini = scene.CreateObject("mini");
  mini.GetTransform().SetPosition({0, 60, 0});
  mini.GetTransform().SetEulerAngles({90, 0, 0});
  auto& miniCam = mini.AddComponent<engine::Camera>();
  miniCam.SetOrthographic(20);
  miniCam.SetViewport({0.75f, 0.02f, 0.23f, 0.3f});
  miniCam.clearFlags = engine::ClearFlags::DepthOnly;
  // The higher depth puts this camera second in the pass list, which the check on passes[1] relies
  // on.
  miniCam.depth = 1;

  const engine::FrameDraw& f = render.BuildFrame();
  ASSERT_EQ(f.passes.size(), 2u);
  for (const engine::CameraPass& pass : f.passes) {
    // ASSERT rather than EXPECT, because the lines below index three batches and must not run with
    // fewer.
    ASSERT_EQ(pass.opaque.size(), 3u);  // capsules, spheres, boxes
    EXPECT_EQ(pass.opaque[0].mesh, engine::Meshes::Capsule().get());
    EXPECT_EQ(pass.opaque[0].count, 61u);
    EXPECT_EQ(pass.opaque[1].count, 61u);
    EXPECT_EQ(pass.opaque[2].count, 20u);
    EXPECT_EQ(pass.shadows.count, 61u);
    EXPECT_TRUE(pass.transparent.empty());
  }
  EXPECT_EQ(f.passes[1].clearFlags, engine::ClearFlags::DepthOnly);  // drawn after the main camera
  // Each character counts three times, as body, head and shadow: 61 × 3 + 20 = 203 instances for a
  // camera, 406 for both.
  EXPECT_EQ(render.Stats().instances, 2 * (61 * 3 + 20));
}

TEST(Batching, TransparentAndTextBackToFront) {
  engine::Engine engine;
  auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("t");
  scene.CreateObject("cam").AddComponent<engine::Camera>();  // at the origin, looking along +Z
  auto glass = engine::Material::Transparent({1, 1, 1, 0.5f});
  // Created in neither ascending nor descending order, so creation order cannot pass for sorting.
  // With the camera at the origin, z is the depth.
  for (float z : {5.0f, 20.0f, 10.0f}) {
    engine::Object& o = scene.CreateObject("glass");
    o.GetTransform().SetPosition({0, 0, z});
    o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), glass);
  }
  // The default font may be missing where the test runs. There is then no text batch to split the
  // panes, and all three fall into one.
  const bool haveFont = engine::Font::Default() != nullptr;
  for (int i = 0; i < 3; ++i) {  // between the middle and the nearest pane
    engine::Object& o = scene.CreateObject("label");
    o.GetTransform().SetPosition({static_cast<float>(i), 0, 8});
    o.AddComponent<engine::TextMesh>("ab");
  }
  const engine::FrameDraw& f = render.BuildFrame();
  ASSERT_EQ(f.passes.size(), 1u);
  const engine::CameraPass& pass = f.passes[0];
  std::vector<float> paneDepths;
  // Text batches have no mesh and are skipped, since their first and count refer to vertices, not
  // instances. Column 3 of the model matrix holds the position, so its z is the pane's depth.
  for (const engine::DrawBatch& b : pass.transparent)
    for (std::uint32_t k = 0; b.mesh && k < b.count; ++k)
      paneDepths.push_back(f.instances[b.first + k].model[3].z);
  EXPECT_EQ(paneDepths, (std::vector<float>{20, 10, 5}));
  if (!haveFont) {
    ASSERT_EQ(pass.transparent.size(), 1u);
    return;
  }
  // Far panes, then the three labels as one run of vertices, then the near pane over them.
  ASSERT_EQ(pass.transparent.size(), 3u);
  EXPECT_EQ(pass.transparent[0].count, 2u);
  EXPECT_EQ(pass.transparent[1].mesh, nullptr);
  // Three labels of two letters, six vertices a letter: 36. Labels next to each other in depth
  // order share one run.
  EXPECT_EQ(pass.transparent[1].count, 3u * 2 * 6);
  EXPECT_EQ(pass.transparent[1].first, pass.textFirst);
  EXPECT_EQ(pass.transparent[2].count, 1u);
  EXPECT_EQ(pass.textCount, 3u * 2 * 6);
}

TEST(Materials, UniqueMaterialNeverChangesASharedOne) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("m");
  auto shared = engine::Material::Opaque({1, 0, 0});
  auto& a = scene.CreateObject("a").AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), shared);
  auto& b = scene.CreateObject("b").AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), shared);
  // The first call gives this renderer a copy of its own, so the write reaches neither the shared
  // material nor b.
  a.UniqueMaterial().color = {0, 1, 0, 1};
  EXPECT_EQ(shared->color, engine::Vec4(1, 0, 0, 1));
  EXPECT_EQ(b.GetMaterial(), shared);
  EXPECT_EQ(&a.UniqueMaterial(), a.GetMaterial().get());  // the same copy on later calls
  a.SetMaterial(shared);                                  // back to the shared one (see-through scenery)
  // SetMaterial must also forget that a had its own copy. If it did not, this call would return
  // the shared material and turn it blue for b too.
  a.UniqueMaterial().color = {0, 0, 1, 1};                // a fresh copy, not the shared material
  EXPECT_EQ(shared->color, engine::Vec4(1, 0, 0, 1));
}

}  // namespace
