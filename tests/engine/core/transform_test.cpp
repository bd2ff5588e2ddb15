// Transform: world/local conversions, re-parenting, directions, and the kept world values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace {

// Compares component by component, so a failure names the axis that is off. The default tolerance
// of 1e-4 absorbs the rounding of quaternion and matrix steps; callers pass a wider or tighter one
// where needed.
void ExpectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The loose scene belongs to the engine, so `engine` has to be declared before the `scene`
// reference that its call initialises.
class Transforms : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("t");
};

// The child's offset (0, 0, 1) is doubled by the parent's scale to (0, 0, 2), turned by the yaw of
// 90 to (2, 0, 0), then moved by the parent's position to (12, 0, 0). With another order of steps
// the sum would differ. The same turn takes the child's +X to -Z, which is the expected `Right`.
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

// With the pose kept, the world position stays (1, 2, 3), so the local one has to become (-4, 2,
// 3). Without it the old numbers are reread as local values under the parent at x = 5, giving 5 +
// 1 = 6.
TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
  struct Case {
    bool keep;
    engine::Vec3 world;
  };
  for (const Case c : {Case{true, {1, 2, 3}}, Case{false, {6, 2, 3}}}) {
    SCOPED_TRACE(c.keep);
    // Both rounds add a "p" and a "t" to the same scene, so the objects are reached by reference
    // and not by name. The parent is new in each round, which is why `t` is its child 0.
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
  // `c` is a grandchild of `a`, so the refusal needs a look up the whole chain from the new
  // parent, not just at its direct parent. The next line is the shortest cycle, an object under
  // itself.
  EXPECT_FALSE(a.SetParent(&c));
  EXPECT_FALSE(a.SetParent(&a));
  EXPECT_EQ(a.Find("b/c"), &c);
  // A path is followed one level at a time from the transform itself: "c" is a grandchild and is
  // not found without its "b/" step.
  EXPECT_EQ(a.Find("c"), nullptr);
  EXPECT_EQ(a.GetObject().FindChild("b"), &b.GetObject());
  EXPECT_EQ(a.GetObject().ChildAt(0), &b.GetObject());
  EXPECT_EQ(a.GetObject().ChildAt(1), nullptr);
}

TEST_F(Transforms, LookAtAndEulerRoundTrip) {
  auto& t = scene.CreateObject("t").GetTransform();
  t.SetPosition({1, 0, 1});
  // The target lies at (0, 0, -5) from the transform, so +Z, the forward axis, has to make a half
  // turn about Y while up stays up.
  t.LookAt({1, 0, -4});
  ExpectNear(t.Forward(), {0, 0, -1});
  ExpectNear(t.Up(), {0, 1, 0});
  // 270 and 350 must read back as they are, not as -90 and -10. The looser tolerance is in
  // degrees, after a trip through a quaternion and back.
  for (engine::Vec3 e : {engine::Vec3{10, 20, 30}, engine::Vec3{0, 270, 0}, engine::Vec3{45, 0, 350}}) {
    t.SetEulerAngles(e);
    ExpectNear(t.EulerAngles(), e, 1e-2f);
  }
}

}  // namespace

// The world values as they are defined: the walk up the parent chain, nothing kept.
struct Uncached {
  // Takes a point from the space of `t` to the world: scale, rotate, translate, then the same in
  // the parent until there is none. Results are compared bit by bit, so the order of the float
  // operations matters here, not just the mathematics.
  static engine::Vec3 Point(const engine::Transform& t, engine::Vec3 local) {
    const engine::Vec3 p = t.LocalRotation() * (t.LocalScale() * local) + t.LocalPosition();
    return t.Parent() ? Point(*t.Parent(), p) : p;
  }
  // Starts in the parent's space, since a transform's own rotation and scale do not move its
  // origin.
  static engine::Vec3 Position(const engine::Transform& t) {
    return t.Parent() ? Point(*t.Parent(), t.LocalPosition()) : t.LocalPosition();
  }
  // The parent's rotation stands on the left, so the local one is applied first.
  static engine::Quat Rotation(const engine::Transform& t) {
    return t.Parent() ? Rotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
  }
  // A plain product per axis that leaves rotations out. Under a turned parent with uneven scale it
  // therefore differs from the true stretch held in the matrix.
  static engine::Vec3 Scale(const engine::Transform& t) {
    return t.Parent() ? Scale(*t.Parent()) * t.LocalScale() : t.LocalScale();
  }
  // With column vectors the rightmost factor acts first: scale, rotation, translation, the same
  // order as in `Point`.
  static engine::Mat4 Matrix(const engine::Transform& t) {
    const engine::Mat4 local = glm::translate(engine::Mat4(1.0f), t.LocalPosition()) *
                               glm::mat4_cast(t.LocalRotation()) *
                               glm::scale(engine::Mat4(1.0f), t.LocalScale());
    return t.Parent() ? Matrix(*t.Parent()) * local : local;
  }
};

template <class V>
bool SameBits(const V& a, const V& b) {
  // Stricter than ==, as 0.0 and -0.0 count as different. It suits the vectors, quaternions and
  // matrices passed here, which are plain floats; a type with padding could differ in bytes that
  // hold no value.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Transforms, KeptWorldValuesMatchTheWalkUpTheChainAfterEveryChange) {
  // root -> mid -> leaf, and a second root to re-parent under. Every value is read after each change,
  // so a kept value that a change failed to drop would show.
  auto& root = scene.CreateObject("root").GetTransform();
  auto& mid = scene.CreateObject("mid", &root.GetObject()).GetTransform();
  auto& leaf = scene.CreateObject("leaf", &mid.GetObject()).GetTransform();
  auto& other = scene.CreateObject("other").GetTransform();
  root.SetPosition({1, 2, 3});
  mid.SetLocalPosition({0, 1, 2});
  mid.SetLocalEulerAngles({10, 20, 30});
  leaf.SetLocalPosition({0.5f, 0, -1});
  other.SetPosition({-4, 0, 7});
  other.SetLocalScale({2, 1, 0.5f});

  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The steps build on each other and run on one hierarchy, so their order matters. The leaf goes
  // to the root before the middle is put under the leaf; otherwise that last re-parenting would
  // close a cycle. The chain ends as root -> leaf -> mid, the reverse of how the lower two began.
  const Case cases[] = {
      {"move the root",
       [&] {
         root.SetPosition({3, -1, 2});
       }},
      {"rotate the root",
       [&] {
         root.Rotate({0, 45, 0});
       }},
      {"scale the root",
       [&] {
         root.SetLocalScale({1.5f, 2, 0.75f});
       }},
      {"move the middle",
       [&] {
         mid.SetLocalPosition({2, 0, 1});
       }},
      {"rotate the middle in world space",
       [&] {
         mid.SetRotation(engine::FromEuler({0, 0, 60}));
       }},
      {"scale the middle",
       [&] {
         mid.SetLocalScale({0.5f, 0.5f, 3});
       }},
      {"move the leaf in world space",
       [&] {
         leaf.SetPosition({9, 9, 9});
       }},
      {"turn the leaf to a point",
       [&] {
         leaf.LookAt({0, 0, 0});
       }},
      {"re-parent the middle, keeping the world pose", [&] { mid.SetParent(&other); }},
      {"move the new parent",
       [&] {
         other.Translate({0, 3, 0});
       }},
      {"re-parent the leaf to the root, keeping local values", [&] { leaf.SetParent(&root, false); }},
      {"make the middle a root", [&] { mid.SetParent(nullptr); }},
      {"deactivate and reactivate the root",
       [&] {
         root.GetObject().SetActive(false);
         root.GetObject().SetActive(true);
       }},
      {"move the root after reactivation",
       [&] {
         root.SetLocalPosition({-2, 5, 1});
       }},
      {"re-parent the middle under the leaf", [&] { mid.SetParent(&leaf); }},
      {"rotate the root again",
       [&] {
         root.SetLocalRotation(engine::FromEuler({5, 15, 25}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    for (const engine::Transform* t : {&root, &mid, &leaf, &other}) {
      SCOPED_TRACE(t->GetObject().Name());
      for (int read = 0; read < 2; ++read) {  // computed, then kept
        // Equal bits require the engine to do its float operations in the same order as
        // `Uncached`. A rewrite that is equal on paper can fail here by one last digit.
        EXPECT_TRUE(SameBits(t->Position(), Uncached::Position(*t)));
        EXPECT_TRUE(SameBits(t->Rotation(), Uncached::Rotation(*t)));
        EXPECT_TRUE(SameBits(t->LossyScale(), Uncached::Scale(*t)));
        EXPECT_TRUE(SameBits(t->LocalToWorld(), Uncached::Matrix(*t)));
      }
    }
  }
}

TEST_F(Transforms, WorldVersionMovesWithTheWorldPoseOnly) {
  auto& parent = scene.CreateObject("p").GetTransform();
  auto& child = scene.CreateObject("c", &parent.GetObject()).GetTransform();
  auto& sibling = scene.CreateObject("s").GetTransform();
  // Reading first gets the child's world values kept, so the version taken next belongs to a pose
  // that a later change has to drop.
  child.Position();
  const auto before = child.WorldVersion();
  sibling.SetPosition({1, 0, 0});
  child.GetObject().SetActive(false);
  child.GetObject().SetActive(true);
  EXPECT_EQ(child.WorldVersion(), before) << "nothing above the child moved";
  parent.SetPosition({0, 1, 0});
  EXPECT_NE(child.WorldVersion(), before) << "a parent's move is a move of the child";
  // A root read only through its (local) world values, never through a parent's walk.
  sibling.Position();
  const auto rootBefore = sibling.WorldVersion();
  sibling.SetPosition({2, 0, 0});
  EXPECT_NE(sibling.WorldVersion(), rootBefore) << "a root's own move";
  // No position is read between the move and the turn, so two changes in a row must still show as
  // two versions.
  const auto rootAfter = sibling.WorldVersion();
  sibling.SetRotation(engine::FromEuler({0, 45, 0}));
  EXPECT_NE(sibling.WorldVersion(), rootAfter) << "a root's own turn";
}

TEST_F(Transforms, SettingTheValueAlreadyHeldIsNoMove) {
  auto& parent = scene.CreateObject("p").GetTransform();
  auto& t = scene.CreateObject("t", &parent.GetObject()).GetTransform();
  auto& child = scene.CreateObject("c", &t.GetObject()).GetTransform();
  parent.SetPosition({1, 2, 3});
  parent.SetEulerAngles({0, 30, 0});
  t.SetLocalRotation(engine::FromEuler({10, 20, 0}));
  t.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Whether `set` moved the child below t (its world caches dropped); its pose reads right either way.
  auto moves = [&](const std::function<void()>& set) {
    // Without this read there might be nothing kept for `set` to drop, and a real move could go
    // unseen.
    child.Position();  // kept from here
    const auto before = child.WorldVersion();
    set();
    ExpectNear(child.Position(), t.TransformPoint(child.LocalPosition()), 1e-5f);
    return child.WorldVersion() != before;
  };
  struct Case {
    const char* what;
    engine::Vec3 from, to;
    bool moves;
  };
  // Equal but not the same bits is a change: the pose reads back exactly as it was set.
  const Case positions[] = {
      {"same local position", {0.5f, 0, 0.25f}, {0.5f, 0, 0.25f}, false},
      {"new local position", {0.5f, 0, 0.25f}, {0.5f, 0, 0.5f}, true},
      {"minus zero after zero", {0, 0, 0}, {-0.0f, 0, 0}, true},
  };
  for (const Case& c : positions) {
    SCOPED_TRACE(c.what);
    // Set outside `moves`, so that only the step from `from` to `to` is measured.
    t.SetLocalPosition(c.from);
    EXPECT_EQ(moves([&] { t.SetLocalPosition(c.to); }), c.moves);
  }
  // Relies on the minus zero case being the last one in the table; its sign has to survive in the
  // stored position.
  EXPECT_TRUE(std::signbit(t.LocalPosition().x));
  EXPECT_FALSE(moves([&] { t.SetLocalRotation(t.LocalRotation()); }));
  EXPECT_FALSE(moves([&] { t.SetLocalScale(t.LocalScale()); }));
  EXPECT_TRUE(moves([&] { t.SetLocalRotation(engine::FromEuler({10, 25, 0})); }));
  EXPECT_TRUE(moves([&] { t.SetLocalScale({1, 2, 2}); }));
  EXPECT_TRUE(moves([&] { t.SetPosition({4, 0, 0}); }));
}
