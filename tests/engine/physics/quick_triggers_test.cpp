// Trigger pairs' yes/no overlap tests and the world of their own for layers that meet only one
// another, against Bullet as it comes (SpaceSettings::quickTriggers off) on the same bodies.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/physics_space.h"
#include "engine/physics/primitive_overlap.h"

namespace {

using namespace engine;
using namespace engine::physics;

Shape MakeShape(ShapeType type, Vec3 half, float radius, float halfSegment) {
  Shape s;
  s.type = type;
  s.halfExtents = half;
  s.radius = radius;
  s.halfSegment = halfSegment;
  return s;
}

struct Pair {
  Shape a, b;
  Pose poseA, poseB;
  int layer;
};

std::vector<std::pair<std::uint32_t, std::uint32_t>> OverlapsOf(const std::vector<Pair>& pairs, bool quick) {
  Space space{SpaceSettings{.quickTriggers = quick}};
  space.SetWorldGravity({0, 0, 0});
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // Far apart, so that only the two bodies of one pair can meet.
    const Vec3 at(static_cast<float>(i) * 100.0f, 0, 0);
    for (int side = 0; side < 2; ++side) {
      BodyDesc d;
      d.shape = side ? pairs[i].b : pairs[i].a;
      d.pose = side ? pairs[i].poseB : pairs[i].poseA;
      d.pose.position += at;
      d.motion = Motion::Kinematic;
      d.trigger = side == 0;
      d.layer = pairs[i].layer;
      space.SetInWorld(space.Create(d), true);
    }
  }
  space.Step(0.02f);
  std::vector<Overlap> out;
  space.CollectOverlaps(out);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ids;
  for (const Overlap& o : out) ids.emplace_back(o.serialA, o.serialB);
  return ids;
}

TEST(QuickTriggers, SameOverlapsAsBulletsContactsForEveryPairOfShapes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  auto randomShape = [&](int kind) {
    const ShapeType types[] = {ShapeType::Box, ShapeType::Sphere, ShapeType::Capsule};
    return MakeShape(types[kind], {0.1f + 3 * unit(rng), 0.1f + unit(rng), 0.1f + 3 * unit(rng)},
                     0.1f + unit(rng), unit(rng));
  };
  auto randomPose = [&](float spread) {
    Pose p;
    p.position = {spread * (unit(rng) - 0.5f), spread * (unit(rng) - 0.5f), spread * (unit(rng) - 0.5f)};
    p.rotation = glm::normalize(Quat(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f));
    return p;
  };
  std::vector<Pair> pairs;
  for (int kindA = 0; kindA < 3; ++kindA)
    for (int kindB = 0; kindB < 3; ++kindB)
      for (int n = 0; n < 120; ++n) {
        // The detection layer (a world of its own) and the default one, upright and turned.
        const int layer = n % 2 ? kLayerDetection : kLayerDefault;
        Pair p{randomShape(kindA), randomShape(kindB), randomPose(0), randomPose(4.5f), layer};
        if (n % 3 == 0) p.poseA.rotation = p.poseB.rotation = Quat(1, 0, 0, 0);
        pairs.push_back(p);
      }
  const auto quick = OverlapsOf(pairs, true);
  const auto bullet = OverlapsOf(pairs, false);
  EXPECT_GT(bullet.size(), pairs.size() / 4);  // a fair share of both answers
  EXPECT_LT(bullet.size(), pairs.size() * 3 / 4);
  EXPECT_EQ(quick, bullet);
}

TEST(QuickTriggers, GapOfPrimitivesAsTable) {
  using Core = Primitive::Core;
  auto prim = [](Core core, Vec3 half, float round, Vec3 at) {
    Primitive p;
    p.core = core;
    p.half = half;
    p.round = round;
    p.origin = at;
    return p;
  };
  const Vec3 unitBox(1, 1, 1);
  struct Case {
    const char* name;
    Primitive a, b;
    float gap;
  };
  const Case cases[] = {
      {"spheres apart", prim(Core::Point, {}, 1, {0, 0, 0}), prim(Core::Point, {}, 1, {3, 0, 0}), 1},
      {"sphere in a capsule's side", prim(Core::Point, {}, 0.5f, {1, 0.5f, 0}),
       prim(Core::Segment, {0, 1, 0}, 0.5f, {}), 0},
      {"capsules crossed", prim(Core::Segment, {0, 1, 0}, 0.5f, {}),
       prim(Core::Segment, {0, 1, 0}, 0.5f, {2, 0, 0}), 1},
      {"capsule over a box's edge", prim(Core::Segment, {0, 1, 0}, 0.5f, {2, 2.5f, 0}),
       prim(Core::Box, unitBox, 0, {}), std::sqrt(1 + 0.25f) - 0.5f},
      {"boxes face to face", prim(Core::Box, unitBox, 0, {}), prim(Core::Box, unitBox, 0, {2.5f, 0, 0}),
       0.5f},
      {"boxes corner to corner", prim(Core::Box, unitBox, 0, {}), prim(Core::Box, unitBox, 0, {3, 3, 0}), 1},
      {"boxes inside each other", prim(Core::Box, unitBox, 0, {}), prim(Core::Box, unitBox, 0, {0.5f, 0, 0}),
       -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Gap(c.a, c.b), c.gap, 1e-5f);
    EXPECT_NEAR(Gap(c.b, c.a), c.gap, 1e-5f);
  }
}

TEST(QuickTriggers, LayersOfTheirOwnStillMeetThemselvesAndRays) {
  Space space;
  space.SetWorldGravity({0, 0, 0});
  auto add = [&](Vec3 at, int layer, bool trigger) {
    BodyDesc d;
    d.shape = MakeShape(ShapeType::Box, {1, 1, 1}, 0, 0);
    d.pose.position = at;
    d.motion = Motion::Kinematic;
    d.trigger = trigger;
    d.layer = layer;
    Body* b = space.Create(d);
    space.SetInWorld(b, true);
    return b;
  };
  Body* a = add({0, 0, 0}, kLayerDetection, true);
  Body* b = add({1.5f, 0, 0}, kLayerDetection, true);
  Body* body = add({1.5f, 0, 0}, kLayerBody, false);  // never meets detection
  space.Step(0.02f);
  std::vector<Overlap> out;
  space.CollectOverlaps(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].serialA, Space::Serial(a));
  EXPECT_EQ(out[0].serialB, Space::Serial(b));
  // Rays see both worlds and keep the nearest hit.
  const auto hit = space.Raycast({-5, 0, 0}, {1, 0, 0}, 20, kAllLayers, true);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4, 1e-4f);
  const auto solid = space.Raycast({-5, 0, 0}, {1, 0, 0}, 20, kAllLayers, false);
  ASSERT_TRUE(solid);
  EXPECT_NEAR(solid->distance, 5.5f, 1e-4f);
  // Moved to a layer that meets others, it goes back to the shared world and meets the body.
  space.SetLayer(b, kLayerBody);
  space.SetTrigger(body, true);
  space.SetTrigger(body, false);
  space.Step(0.02f);
  space.CollectOverlaps(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].serialA, Space::Serial(b));
  EXPECT_EQ(out[0].serialB, Space::Serial(body));
  // A body taken out leaves no overlap behind, before the next step too.
  space.SetInWorld(body, false);
  space.CollectOverlaps(out);
  EXPECT_TRUE(out.empty());
}

// Which bodies live apart from the default layer's world, for matrices of a few shapes: a group of
// layers that meet only one another goes apart, whatever the chain between them; a group that
// reaches the default layer, or a space without quick triggers, keeps everything together. Apart
// or not, the pairs are the matrix's.
TEST(QuickTriggers, LayerGroupsApartFromTheDefaultLayerAsTable) {
  constexpr int kA = 20, kB = 21, kC = 22;
  auto isolate = [](CollisionMatrix m, std::initializer_list<int> group) {
    for (int l : group)
      for (int other = 0; other < kLayerCount; ++other) m.SetCollides(l, other, false);
    return m;
  };
  CollisionMatrix chain = isolate(CollisionMatrix::Defaults(), {kA, kB, kC});
  chain.SetCollides(kA, kB, true);
  chain.SetCollides(kB, kC, true);
  CollisionMatrix reaching = CollisionMatrix::Defaults();
  reaching.SetCollides(kLayerSeeker, kLayerBody, true);
  struct Case {
    const char* name;
    CollisionMatrix matrix;
    bool quick;
    std::vector<int> apart, together;
  };
  const Case cases[] = {
      {"defaults",
       CollisionMatrix::Defaults(),
       true,
       {kLayerDetection, kLayerSeeker},
       {kLayerDefault, kLayerBody, kLayerLevel, kA}},
      {"a chain of three", chain, true, {kA, kB, kC}, {kLayerDefault, kLayerBody}},
      {"seekers meeting bodies", reaching, true, {}, {kLayerDetection, kLayerSeeker, kLayerBody}},
      {"Bullet as it comes",
       CollisionMatrix::Defaults(),
       false,
       {},
       {kLayerDetection, kLayerSeeker, kLayerBody}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space space{SpaceSettings{.quickTriggers = c.quick}};
    space.SetWorldGravity({0, 0, 0});
    space.SetMatrix(c.matrix);
    std::vector<std::pair<Body*, int>> bodies;
    auto add = [&](int layer) {
      BodyDesc d;
      d.shape = MakeShape(ShapeType::Box, {1, 1, 1}, 0, 0);
      d.pose.position = Vec3(0.1f * static_cast<float>(bodies.size()), 0, 0);  // all overlapping
      d.motion = Motion::Kinematic;
      d.trigger = true;
      d.layer = layer;
      Body* b = space.Create(d);
      space.SetInWorld(b, true);
      bodies.emplace_back(b, layer);
    };
    for (int l : c.apart) add(l);
    for (int l : c.together) add(l);
    for (std::size_t i = 0; i < bodies.size(); ++i)
      EXPECT_EQ(space.SetApart(bodies[i].first), i < c.apart.size()) << "layer " << bodies[i].second;
    space.Step(0.02f);
    std::vector<Overlap> out;
    space.CollectOverlaps(out);
    std::size_t wanted = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i)
      for (std::size_t j = i + 1; j < bodies.size(); ++j)
        wanted += c.matrix.Collides(bodies[i].second, bodies[j].second) ? 1 : 0;
    EXPECT_EQ(out.size(), wanted);
  }
}

}  // namespace

// Answers kept for pairs that stand still must follow every move: the same bodies in both kinds of
// space, stepped 60 times, some moved each step (kinematic and static, back and forth across
// touching, some placed exactly where they were, boxes exactly face to face for Bullet to decide).
TEST(QuickTriggers, StandingPairsKeepTheirAnswerUntilOneMoves) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0, 1);
  const ShapeType types[] = {ShapeType::Box, ShapeType::Sphere, ShapeType::Capsule};
  struct PlacedBody {
    BodyDesc desc;
    Vec3 home;
  };
  std::vector<PlacedBody> placed;
  for (int cluster = 0; cluster < 30; ++cluster) {
    const Vec3 centre(static_cast<float>(cluster) * 50.0f, 0, 0);
    for (int k = 0; k < 4; ++k) {
      BodyDesc d;
      d.shape = MakeShape(types[(cluster + k) % 3], {1, 0.5f, 1}, 0.6f, 0.5f);
      d.motion = k == 3 ? Motion::Static : Motion::Kinematic;
      d.trigger = k != 2;
      d.layer = cluster % 2 ? kLayerDetection : kLayerDefault;
      // Boxes on a 2-unit grid touch face to face, and capsules and spheres stand on boxes'
      // tops or beside their sides at touching distance (Bullet decides those); the rest stand
      // within reach of each other.
      Vec3 offset(3 * unit(rng), 0, 3 * unit(rng));
      if (cluster % 5 == 0) {
        d.shape = MakeShape(ShapeType::Box, {1, 0.5f, 1}, 0, 0);
        offset = Vec3(2.0f * static_cast<float>(k), 0, 0);
      } else if (cluster % 5 == 1) {
        const bool box = k % 2 == 0;
        d.shape = box ? MakeShape(ShapeType::Box, {1, 0.5f, 1}, 0, 0)
                      : MakeShape(k == 1 ? ShapeType::Capsule : ShapeType::Sphere, {}, 0.6f, 0.5f);
        const float reach =
            k == 1 ? 1.1f : 0.6f;  // the capsule's half length with its end, the sphere's radius
        offset = box      ? Vec3(3.0f * static_cast<float>(k), 0, 0)
                 : k == 1 ? Vec3(0, 0.5f + reach, 0)       // on the first box's top
                          : Vec3(6.0f - 1 - reach, 0, 0);  // beside the second box's side
      }
      d.pose.position = centre + offset;
      placed.push_back({d, centre + offset});
    }
  }
  Space quick{SpaceSettings{.quickTriggers = true}}, bullet{SpaceSettings{.quickTriggers = false}};
  std::vector<Body*> inQuick, inBullet;
  for (Space* s : {&quick, &bullet}) {
    s->SetWorldGravity({0, 0, 0});
    for (const PlacedBody& p : placed) {
      Body* b = s->Create(p.desc);
      s->SetInWorld(b, true);
      (s == &quick ? inQuick : inBullet).push_back(b);
    }
  }
  std::vector<Overlap> a, b;
  std::size_t seen = 0, changes = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> last;
  for (int step = 0; step < 60; ++step) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const float roll = unit(rng);
      if (roll > 0.3f) continue;  // most stand still
      Pose p = quick.GetPose(inQuick[i]);
      if (roll > 0.05f) p.position = placed[i].home + Vec3(2 * unit(rng) - 1, 0, 2 * unit(rng) - 1);
      quick.SetPose(inQuick[i], p, false);
      bullet.SetPose(inBullet[i], p, false);
    }
    quick.Step(0.02f);
    bullet.Step(0.02f);
    quick.CollectOverlaps(a);
    bullet.CollectOverlaps(b);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ids, expected;
    for (const Overlap& o : a) ids.emplace_back(o.serialA, o.serialB);
    for (const Overlap& o : b) expected.emplace_back(o.serialA, o.serialB);
    ASSERT_EQ(ids, expected) << "step " << step;
    seen += ids.size();
    if (ids != last) ++changes;
    last = ids;
  }
  EXPECT_GT(seen, 60u * 10);  // overlaps to keep...
  EXPECT_GT(changes, 30u);    // ...and moves that change them
}
