// Transform: world/local conversions, re-parenting, directions.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("t");
};

TEST_F(Transforms, ChildWorldPoseComposesParentTranslationRotationAndScale) {
  auto& parent = scene.CreateObject("p").GetTransform();
  auto& child = scene.CreateObject("c", &parent.GetObject()).GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +Z turns to +X
  parent.SetLocalScale(engine::Vec3(2));
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.Right(), {0, 0, -1});
  ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
  struct Case {
    bool keep;
    engine::Vec3 world;
  };
  for (const Case c : {Case{true, {1, 2, 3}}, Case{false, {6, 2, 3}}}) {
    SCOPED_TRACE(c.keep);
    auto& parent = scene.CreateObject("p").GetTransform();
    parent.SetPosition({5, 0, 0});
    auto& t = scene.CreateObject("t").GetTransform();
    t.SetPosition({1, 2, 3});
    ASSERT_TRUE(t.SetParent(&parent, c.keep));
    ExpectNear(t.Position(), c.world);
    EXPECT_EQ(parent.Child(0), &t);
  }
}

TEST_F(Transforms, RefusesCyclesAndFindsChildrenByNamePath) {
  auto& a = scene.CreateObject("a").GetTransform();
  auto& b = scene.CreateObject("b", &a.GetObject()).GetTransform();
  auto& c = scene.CreateObject("c", &b.GetObject()).GetTransform();
  EXPECT_FALSE(a.SetParent(&c));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(a.Find("b/c"), &c);
  EXPECT_EQ(a.Find("c"), nullptr);
  EXPECT_EQ(a.GetObject().FindChild("b"), &b.GetObject());
  EXPECT_EQ(a.GetObject().ChildAt(0), &b.GetObject());
  EXPECT_EQ(a.GetObject().ChildAt(1), nullptr);
}

TEST_F(Transforms, LookAtAndEulerRoundTrip) {
  auto& t = scene.CreateObject("t").GetTransform();
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, -4});
  ExpectNear(t.Forward(), {0, 0, -1});
  ExpectNear(t.Up(), {0, 1, 0});
  for (engine::Vec3 e : {engine::Vec3{10, 20, 30}, engine::Vec3{0, 270, 0}, engine::Vec3{45, 0, 350}}) {
    t.SetEulerAngles(e);
    ExpectNear(t.EulerAngles(), e, 1e-2f);
  }
}

}  // namespace
