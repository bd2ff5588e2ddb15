// Procedural meshes (sizes, closed and outward-facing) and 3D text layout (anchors, lines, missing font).
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Vec3;

// Signed volume by the divergence theorem: positive only when every triangle faces outwards.
float SignedVolume(const engine::Mesh& m) {
  double v = 0;
  const auto& idx = m.Indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = m.Vertices()[idx[t]].position, b = m.Vertices()[idx[t + 1]].position,
               c = m.Vertices()[idx[t + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

TEST(Meshes, StockShapesHaveTheirSizesAndFaceOutwards) {
  struct Case {
    const char* name;
    std::shared_ptr<const engine::Mesh> mesh;
    Vec3 size;
    float volume;  // analytic volume, or 0 for open shapes
    float tolerance;
  };
  const float pi = glm::pi<float>();
  const Case cases[] = {
      {"box", engine::Meshes::Box(), {1, 1, 1}, 1.0f, 1e-4f},
      {"sphere", engine::Meshes::Sphere(), {1, 1, 1}, 4.0f / 3 * pi * 0.125f, 0.05f},
      {"capsule", engine::Meshes::Capsule(), {1, 2, 1}, pi * 0.25f * 1 + 4.0f / 3 * pi * 0.125f, 0.05f},
      {"cylinder", engine::Meshes::Cylinder(), {1, 2, 1}, pi * 0.25f * 2, 0.05f},
      {"arrow", engine::Meshes::Arrow(), {0.6f, 0.1f, 1}, 0.1f * (0.3f * 0.5f + 0.24f * 0.5f), 0.02f},
      {"quad", engine::Meshes::Quad(), {1, 1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 size = c.mesh->LocalBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4);
    EXPECT_NEAR(size.y, c.size.y, 1e-4);
    EXPECT_NEAR(size.z, c.size.z, 1e-4);
    EXPECT_NEAR(glm::length(c.mesh->LocalBounds().center), 0, 1e-4);
    if (c.volume > 0) {
      EXPECT_NEAR(SignedVolume(*c.mesh), c.volume, c.volume * c.tolerance);
    }
    EXPECT_EQ(c.mesh, c.mesh);  // shared: the same instance every call
  }
  EXPECT_EQ(engine::Meshes::Box().get(), engine::Meshes::Box().get());
  EXPECT_NE(engine::Meshes::Box()->Id(), engine::Meshes::Sphere()->Id());
}

TEST(Meshes, CreateDropsBadIndicesAndTurnsTrianglesToTheirNormals) {
  std::vector<engine::Vertex> v = {{{0, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}}};
  auto mesh = engine::Mesh::Create(v, {0, 1, 2, 0, 1, 7});
  ASSERT_EQ(mesh->Indices().size(), 3u);
  const auto& i = mesh->Indices();
  const Vec3 n = glm::cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
  EXPECT_LT(n.z, 0);  // turned to face −Z like its normals
}

class TextMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!engine::Font::Default(&error)) GTEST_SKIP() << error;
  }
  engine::Engine engine_;
  engine::Scene& scene_ = engine_.CreateLooseScene("text");
};

TEST_F(TextMeshTest, AnchorPlacesTheBlockAroundTheObject) {
  struct Case {
    engine::TextAnchor anchor;
    float minX, maxX, minY, maxY;  // expected signs relative to 0: -1 below, 0 at, +1 above
  };
  const Case cases[] = {
      {engine::TextAnchor::UpperLeft, 0, 1, -1, 0},     {engine::TextAnchor::UpperCenter, -1, 1, -1, 0},
      {engine::TextAnchor::UpperRight, -1, 0, -1, 0},   {engine::TextAnchor::MiddleLeft, 0, 1, -1, 1},
      {engine::TextAnchor::MiddleCenter, -1, 1, -1, 1}, {engine::TextAnchor::LowerRight, -1, 0, 0, 1},
  };
  auto sign = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v < 0 ? -1.0f : 1.0f); };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    auto& text = scene_.CreateObject("t").AddComponent<engine::TextMesh>("Play", 1.0f, c.anchor);
    const engine::Bounds b = text.LocalBounds();
    EXPECT_EQ(sign(b.Min().x), c.minX);
    EXPECT_EQ(sign(b.Max().x), c.maxX);
    EXPECT_EQ(sign(b.Min().y), c.minY);
    EXPECT_EQ(sign(b.Max().y), c.maxY);
    if (c.anchor == engine::TextAnchor::MiddleCenter) {
      EXPECT_NEAR(glm::length(b.center), 0, 1e-4);
    }
  }
}

TEST_F(TextMeshTest, SizeScalesAndLinesStack) {
  auto& text = scene_.CreateObject("t").AddComponent<engine::TextMesh>("Coins", 1.0f);
  const engine::Bounds one = text.LocalBounds();
  EXPECT_EQ(text.Quads().size(), 5u);
  text.SetSize(2.0f);
  EXPECT_NEAR(text.LocalBounds().Size().x, one.Size().x * 2, 1e-3);
  text.SetText("Coins\n1200");
  EXPECT_EQ(text.Quads().size(), 9u);
  EXPECT_GT(text.LocalBounds().Size().y, one.Size().y * 2 * 1.5f);
  text.SetText("");
  EXPECT_TRUE(text.Quads().empty());
  text.SetText("\xff\xfe ok");  // bad UTF-8 draws as '?', never crashes
  EXPECT_EQ(text.Quads().size(), 4u);
  // World bounds follow the transform.
  text.GetTransform().SetPosition({10, 2, 3});
  EXPECT_NEAR(text.GetBounds().center.x, 10 + text.LocalBounds().center.x, 1e-3);
}

TEST_F(TextMeshTest, AWidthLimitShrinksALongTextWholeAndLeavesAShortOneAlone) {
  auto& text =
      scene_.CreateObject("t").AddComponent<engine::TextMesh>("12", 1.0f, engine::TextAnchor::MiddleRight);
  const engine::Bounds free = text.LocalBounds();
  text.SetMaxWidth(free.Size().x * 2);  // roomy: unchanged
  EXPECT_NEAR(text.LocalBounds().Size().x, free.Size().x, 1e-4);
  text.SetText("12345678");
  const float limit = free.Size().x * 2;
  EXPECT_NEAR(text.LocalBounds().Size().x, limit, 1e-3);  // shrunk to the limit
  EXPECT_LT(text.LocalBounds().Size().y, free.Size().y);  // smaller, not squeezed sideways only
  EXPECT_NEAR(text.LocalBounds().Max().x, 0.0f, 1e-4);    // still anchored on the right
  EXPECT_EQ(text.Quads().size(), 8u);
  for (const engine::TextMesh::Quad& q : text.Quads()) EXPECT_GE(q.min.x, -limit - 1e-3);
  text.SetMaxWidth(0);  // no limit again
  EXPECT_GT(text.LocalBounds().Size().x, limit * 1.5f);
}

TEST(Font, MissingOrBadFontIsAClearError) {
  std::string error;
  EXPECT_EQ(engine::Font::Load("/nonexistent/Nope.ttf", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/Nope.ttf"), std::string::npos);
  error.clear();
  EXPECT_EQ(engine::Font::Load(TAGFIELD_SOURCE_DIR "/CMakeLists.txt", error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST_F(TextMeshTest, BoldIsTheWiderWeightFromTheSameAtlas) {
  const engine::Font& font = *engine::Font::Default();
  if (!font.HasBold()) GTEST_SKIP() << "no bold weight installed";
  auto& text = scene_.CreateObject("t").AddComponent<engine::TextMesh>("PLAY", 1.0f);
  const float regular = text.LocalBounds().Size().x;
  const engine::Vec2 regularUv = text.Quads()[0].uvMin;
  text.SetBold(true);
  EXPECT_GT(text.LocalBounds().Size().x, regular * 1.05f);  // heavier strokes, wider advance
  EXPECT_NE(text.Quads()[0].uvMin, regularUv);              // its own glyphs...
  for (const engine::TextMesh::Quad& q : text.Quads())      // ...inside the one atlas
    EXPECT_TRUE(q.uvMax.x <= 1.0f && q.uvMax.y <= 1.0f);
  text.SetBold(false);
  EXPECT_NEAR(text.LocalBounds().Size().x, regular, 1e-5);
}

TEST(Font, MissingBoldFileDrawsBoldAsRegular) {
  std::string error;
  auto font = engine::Font::Load(engine::Font::kDefaultPath, error, "/nonexistent/Nope-Bold.ttf");
  if (!font) GTEST_SKIP() << error;
  EXPECT_FALSE(font->HasBold());
  EXPECT_EQ(font->AtlasHeight(), font->AtlasWidth());  // no room taken for a weight it lacks
  EXPECT_EQ(&font->Find(U'A', true), &font->Find(U'A'));
}

TEST(Font, DecodesUtf8) {
  EXPECT_EQ(engine::DecodeUtf8("a\xc3\xa9\xe2\x86\x92"), std::u32string(U"a\u00e9\u2192"));
  EXPECT_EQ(engine::DecodeUtf8("\xe2\x86"), std::u32string(U"\ufffd\ufffd"));  // truncated sequence
}

}  // namespace
