// The Bullet world wrapper: which shapes overlap, the layer filter, ray casts, kinematic pushes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_space.h"

namespace {

using namespace engine;
using namespace engine::physics;

// Takes half extents, so Box({1, 1, 1}) is 2 units wide and two of them side by side touch when
// their centres are 2 apart.
Shape Box(Vec3 half) {
  Shape s;
  s.type = ShapeType::Box;
  s.halfExtents = half;
  return s;
}
Shape Sphere(float r) {
  Shape s;
  s.type = ShapeType::Sphere;
  s.radius = r;
  return s;
}
// The round ends come on top of the segment: Capsule(0.4f, 0.5f) stands along y and reaches 0.5 +
// 0.4 = 0.9 from its centre.
Shape Capsule(float r, float halfSegment) {
  Shape s;
  s.type = ShapeType::Capsule;
  s.radius = r;
  s.halfSegment = halfSegment;
  return s;
}
Shape Floor(float half) {  // two triangles, y = 0
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  // The two triangles share the diagonal 0-2 and are wound so that their right-hand normals both
  // point to +y; swapping two indices of one would turn that half of the floor over.
  m->indices = {0, 2, 1, 0, 3, 2};
  Shape s;
  s.type = ShapeType::Mesh;
  s.mesh = m;
  return s;
}

// Leaves owner and user as BodyDesc sets them; tests that need either fill it in on the result
// before Create.
BodyDesc Desc(Shape shape, Vec3 at, Motion motion, bool trigger, int layer = kLayerDefault) {
  BodyDesc d;
  d.shape = std::move(shape);
  d.pose.position = at;
  d.motion = motion;
  d.trigger = trigger;
  d.layer = layer;
  return d;
}

// Counts pairs, not contact points, so two bodies give 0 or 1. Call it after Step, since a contact
// that has just come about is found by stepping.
int Overlaps(Space& s) {
  std::vector<Overlap> out;
  s.CollectOverlaps(out);
  return static_cast<int>(out.size());
}

TEST(Space, OverlapsBetweenShapeKindsAndMotions) {
  struct Case {
    const char* name;
    Shape a;
    Vec3 atA;
    Motion motionA;
    bool triggerA;
    Shape b;
    Vec3 atB;
    Motion motionB;
    bool triggerB;
    bool overlap;
  };
  // Paired cases sit just either side of touching, so a shape a little too large or small fails
  // one of them. Boxes of half 1 touch at 2.0 and are tried at 1.9 and 2.1; the capsule reaches
  // 0.9 and the small box 0.5, so 1.4 lies between 1.35 and 1.45; the sphere of radius 0.5 is held
  // 0.4 and 0.6 above the floor.
  const Case cases[] = {
      {"box/box touching",
       Box({1, 1, 1}),
       {0, 0, 0},
       Motion::Kinematic,
       false,
       Box({1, 1, 1}),
       {1.9f, 0, 0},
       Motion::Static,
       true,
       true},
      {"box/box apart",
       Box({1, 1, 1}),
       {0, 0, 0},
       Motion::Kinematic,
       false,
       Box({1, 1, 1}),
       {2.1f, 0, 0},
       Motion::Static,
       true,
       false},
      {"sphere deep inside big box",
       Sphere(0.2f),
       {0, 0, 0},
       Motion::Kinematic,
       true,
       Box({5, 5, 5}),
       {0.5f, 0, 0},
       Motion::Static,
       true,
       true},
      {"capsule/box",
       Capsule(0.4f, 0.5f),
       {0, 0, 0},
       Motion::Kinematic,
       true,
       Box({0.5f, 0.5f, 0.5f}),
       {0, 1.35f, 0},
       Motion::Static,
       true,
       true},
      {"capsule/box just apart",
       Capsule(0.4f, 0.5f),
       {0, 0, 0},
       Motion::Kinematic,
       true,
       Box({0.5f, 0.5f, 0.5f}),
       {0, 1.45f, 0},
       Motion::Static,
       true,
       false},
      {"capsule/capsule",
       Capsule(0.5f, 0.5f),
       {0, 0, 0},
       Motion::Kinematic,
       true,
       Capsule(0.5f, 0.5f),
       {0.9f, 0, 0},
       Motion::Kinematic,
       true,
       true},
      {"sphere on floor mesh",
       Sphere(0.5f),
       {0, 0.4f, 0},
       Motion::Kinematic,
       true,
       Floor(5),
       {0, 0, 0},
       Motion::Static,
       false,
       true},
      {"sphere above floor mesh",
       Sphere(0.5f),
       {0, 0.6f, 0},
       Motion::Kinematic,
       true,
       Floor(5),
       {0, 0, 0},
       Motion::Static,
       false,
       false},
      // Two static volumes (e.g. an area inside a boundary) never report to each other.
      {"static/static",
       Box({1, 1, 1}),
       {0, 0, 0},
       Motion::Static,
       true,
       Box({1, 1, 1}),
       {0.5f, 0, 0},
       Motion::Static,
       true,
       false},
      // Two solids: contact, but no trigger event.
      {"solid/solid",
       Box({1, 1, 1}),
       {0, 0, 0},
       Motion::Dynamic,
       false,
       Box({1, 1, 1}),
       {0.5f, 0, 0},
       Motion::Static,
       false,
       false},
  };
  // Each case gets a space of its own, so the count can only come from its two bodies.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space s;
    // Without this the dynamic body of the solid pair would start to fall during the step.
    s.SetWorldGravity({0, 0, 0});
    s.SetInWorld(s.Create(Desc(c.a, c.atA, c.motionA, c.triggerA)), true);
    s.SetInWorld(s.Create(Desc(c.b, c.atB, c.motionB, c.triggerB)), true);
    s.Step(0.02f);
    EXPECT_EQ(Overlaps(s), c.overlap ? 1 : 0);
  }
}

TEST(Space, DefaultMatrixAsTable) {
  // Only one order of each pair is listed; the loop asks the matrix both ways round, since a
  // lookup must not depend on which layer comes first.
  struct Case {
    int a, b;
    bool meet;
  };
  const Case cases[] = {
      {kLayerDetection, kLayerDetection, true}, {kLayerDetection, kLayerBody, false},
      {kLayerDetection, kLayerLevel, false},    {kLayerDetection, kLayerDefault, false},
      {kLayerBody, kLayerBody, true},           {kLayerBody, kLayerLevel, true},
      {kLayerBody, kLayerDefault, true},        {kLayerLevel, kLayerDefault, true},
      {kLayerSeeker, kLayerDetection, true},    {kLayerSeeker, kLayerSeeker, false},
      {kLayerSeeker, kLayerBody, false},        {kLayerSeeker, kLayerDefault, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(LayerName(c.a)) + "/" + std::string(LayerName(c.b)));
    EXPECT_EQ(CollisionMatrix::Defaults().Collides(c.a, c.b), c.meet);
    EXPECT_EQ(CollisionMatrix::Defaults().Collides(c.b, c.a), c.meet);
    Space s;
    s.SetInWorld(s.Create(Desc(Box({1, 1, 1}), {0, 0, 0}, Motion::Kinematic, true, c.a)), true);
    // Boxes of half 1 with centres 0.5 apart are well inside each other and both are triggers, so
    // the layers alone decide whether the pair is reported.
    s.SetInWorld(s.Create(Desc(Box({1, 1, 1}), {0.5f, 0, 0}, Motion::Kinematic, true, c.b)), true);
    s.Step(0.02f);
    EXPECT_EQ(Overlaps(s), c.meet ? 1 : 0);
  }
}

TEST(Space, ChangingTheMatrixOrLayerRefilesExistingPairs) {
  Space s;
  Body* a = s.Create(Desc(Box({1, 1, 1}), {0, 0, 0}, Motion::Kinematic, true, kLayerBody));
  Body* b = s.Create(Desc(Box({1, 1, 1}), {0.5f, 0, 0}, Motion::Kinematic, true, kLayerBody));
  s.SetInWorld(a, true);
  s.SetInWorld(b, true);
  s.Step(0.02f);
  EXPECT_EQ(Overlaps(s), 1);
  // Only the layer changes: b stays in the world and keeps its place. Body and Detection don't
  // meet by default, so the pair found a step earlier has to go.
  s.SetLayer(b, kLayerDetection);
  s.Step(0.02f);
  EXPECT_EQ(Overlaps(s), 0);
  // This is a copy; the space goes on filtering by its own matrix until SetMatrix hands the
  // changed one back.
  CollisionMatrix m = s.Matrix();
  m.SetCollides(kLayerBody, kLayerDetection, true);
  s.SetMatrix(m);
  s.Step(0.02f);
  EXPECT_EQ(Overlaps(s), 1);
}

TEST(Space, OwnerPartsNeverMeet) {
  Space s;
  BodyDesc da = Desc(Capsule(0.5f, 0.5f), {0, 0, 0}, Motion::Kinematic, true);
  BodyDesc db = Desc(Box({2, 1, 2}), {0, 0, 0}, Motion::Kinematic, true);
  // The capsule lies inside the box, both are triggers and both are on the default layer, which
  // meets itself, so the shared owner is the one thing that keeps them apart.
  da.owner = db.owner = 7;
  s.SetInWorld(s.Create(da), true);
  s.SetInWorld(s.Create(db), true);
  s.Step(0.02f);
  EXPECT_EQ(Overlaps(s), 0);
}

TEST(Space, RaycastNearestHitMaskTriggersAndInsideStart) {
  Space s;
  // Only the addresses of these matter: they go in as user pointers and show which body a hit
  // belongs to.
  int near = 1, far = 2, volume = 3;
  BodyDesc dn = Desc(Box({0.5f, 0.5f, 0.5f}), {0, 0, 5}, Motion::Static, false, kLayerLevel);
  dn.user = &near;
  BodyDesc df = Desc(Box({0.5f, 0.5f, 0.5f}), {0, 0, 10}, Motion::Static, false, kLayerDefault);
  df.user = &far;
  BodyDesc dv = Desc(Box({2, 2, 2}), {0, 0, 0}, Motion::Static, true, kLayerDefault);
  dv.user = &volume;
  // Created far first: the nearest wins whatever the creation order.
  s.SetInWorld(s.Create(df), true);
  s.SetInWorld(s.Create(dn), true);
  s.SetInWorld(s.Create(dv), true);

  // The near box is centred at z = 5 with half 0.5, so its face stands at 4.5, and the normal
  // there points back at the ray.
  auto hit = s.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true);
  ASSERT_TRUE(hit);  // starts inside the volume: it is not hit, the wall beyond is
  EXPECT_EQ(hit->user, &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3f);

  // The mask leaves out the near box's layer, so the ray passes through it to the far one. The
  // direction has length 2 here, which must not stop the cast from finding the box.
  hit = s.Raycast({0, 0, 0}, {0, 0, 2}, 100, ~LayerBit(kLayerLevel), true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, &far);

  EXPECT_FALSE(s.Raycast({0, 0, 0}, {0, 0, 1}, 4, kAllLayers, true));    // too short
  EXPECT_FALSE(s.Raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers, true));  // no direction

  // From z = -5 the ray now starts outside the volume, whose face at z = -2 comes before both
  // walls. With triggers left out, the same ray goes through it to the near wall.
  hit = s.Raycast({0, 0, -5}, {0, 0, 1}, 100, kAllLayers, true);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, &volume);
  hit = s.Raycast({0, 0, -5}, {0, 0, 1}, 100, kAllLayers, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, &near);
}

TEST(Space, KinematicMovePushesDynamicBodyWhichWallsStop) {
  Space s;
  s.SetWorldGravity({0, 0, 0});
  Body* pusher = s.Create(Desc(Box({0.5f, 1, 1}), {-2, 0, 0}, Motion::Kinematic, false));
  Body* crate = s.Create(Desc(Sphere(0.5f), {0, 0, 0}, Motion::Dynamic, false));
  Body* wall = s.Create(Desc(Box({0.5f, 3, 3}), {4, 0, 0}, Motion::Static, false));
  for (Body* b : {pusher, crate, wall}) s.SetInWorld(b, true);
  float x = -2;
  // The pusher needs 100 steps of 0.04 to get from -2 to 2 and stands still for the other 100. At
  // x = 2 its front is at 2.5, which leaves 1 unit before the wall, the crate's own diameter;
  // without the std::min it would go on and crush the crate against the wall.
  for (int i = 0; i < 200; ++i) {  // 2 units/s for 4 s: the pusher passes where the crate stood
    x += 2 * 0.02f;
    s.SetPose(pusher, Pose{{std::min(x, 2.0f), 0, 0}}, false);
    s.Step(0.02f);
  }
  const Vec3 p = s.GetPose(crate).position;
  EXPECT_GT(p.x, 1.0f);          // shoved along
  // A crate resting on the wall has its centre at 3.5 - 0.5 = 3.0, so this bound lets it sink in
  // by 0.05 at most.
  EXPECT_LT(p.x, 3.5f - 0.45f);  // but not into the wall (its face is at x = 3.5)
}

TEST(Space, TeleportedKinematicDoesNotShove) {
  Space s;
  s.SetWorldGravity({0, 0, 0});
  Body* mover = s.Create(Desc(Box({0.5f, 0.5f, 0.5f}), {-5, 0, 0}, Motion::Kinematic, false));
  Body* crate = s.Create(Desc(Box({0.5f, 0.5f, 0.5f}), {3, 0, 0}, Motion::Dynamic, false));
  s.SetInWorld(mover, true);
  s.SetInWorld(crate, true);
  s.Step(0.02f);
  // Five units in one step of 0.02 s would be 250 units/s if taken as movement. The last argument
  // marks a teleport, so the body must come out with no velocity at all.
  s.SetPose(mover, Pose{{0, 0, 0}}, true);
  s.Step(0.02f);
  EXPECT_EQ(s.Velocity(mover), Vec3(0));
  // An ordinary move right after the teleport is measured from the new place: 0.1 / 0.02 = 5
  // units/s.
  s.SetPose(mover, Pose{{0.1f, 0, 0}}, false);
  s.Step(0.02f);
  EXPECT_NEAR(s.Velocity(mover).x, 5.0f, 1e-3f);
}

TEST(Space, ClosestPointOnEachShape) {
  struct Case {
    const char* name;
    Shape shape;
    Pose pose;
    Vec3 point, expect;
  };
  // A quarter turn about y lays the box's long x side along z, so in the turned case the face
  // towards the point is at z = 2, not 1.
  const Quat turn = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  const Case cases[] = {
      {"box outside", Box({1, 1, 1}), {}, {3, 0.5f, 0}, {1, 0.5f, 0}},
      {"box inside is the point", Box({1, 1, 1}), {}, {0.3f, 0.2f, 0.1f}, {0.3f, 0.2f, 0.1f}},
      {"turned box", Box({2, 1, 1}), {{0, 0, 0}, turn}, {0, 0, 5}, {0, 0, 2}},
      {"sphere", Sphere(1), {{1, 0, 0}}, {1, 0, 4}, {1, 0, 1}},
      {"capsule side", Capsule(0.5f, 1), {}, {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
      {"capsule cap", Capsule(0.5f, 1), {}, {0, 5, 0}, {0, 1.5f, 0}},
      {"mesh", Floor(1), {}, {0.5f, 2, 3}, {0.5f, 0, 1}},
  };
  // Expected points can be worked out by hand. For the capsule's side, (2, 0.5, 0) is nearest to
  // (0, 0.5, 0) on the segment, and 0.5 of radius towards the point gives (0.5, 0.5, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 got = ClosestPoint(c.shape, c.pose, c.point);
    EXPECT_NEAR(got.x, c.expect.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expect.y, 1e-5f);
    EXPECT_NEAR(got.z, c.expect.z, 1e-5f);
  }
  // A point inside comes back bit for bit: callers compare it with ==.
  const Vec3 inside{0.123456f, -0.3f, 0.7f};
  // The offset and the turn are there on purpose: taking the point into the box's space and back
  // would round its last bits, so only handing back the input itself passes this exact comparison.
  EXPECT_EQ(ClosestPoint(Box({1, 1, 1}), Pose{{0.01f, 0, 0}, turn}, inside), inside);
}

}  // namespace
