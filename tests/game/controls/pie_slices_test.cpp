// Pie-slice rings through real trigger events: engagement and release by chasers and walls, two
// blockers in one slice, exits without entries, the shared table and its bounds.
#include "game/controls/pie_slices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "game/controls/pie_slices_table.h"
#include "game/controls/pie_trig_coll_check.h"

namespace {

using engine::Object;
using engine::Vec3;

// A figure at the origin with a ring of three 2 x 2 x 2 slices at x = 0, 10 and 20 (far apart, so
// each test object sits in one slice only), and blockers parked far away until moved in.
struct Ring {
  // Declared before the scene because members initialise in order and the scene is created from
  // this engine.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("ring");
  Object* ring = nullptr;
  std::vector<Object*> slices;

  // Physics is installed before any object exists. The one rigidbody belongs to the figure at the
  // top; the slices below it carry only trigger boxes.
  Ring() {
    engine::PhysicsSystem::Install(engine);
    Object& figure = scene.CreateObject("Figure");
    figure.SetLayer(engine::kLayerBody);
    figure.AddComponent<engine::Rigidbody>().SetKinematic(true);
    ring = &scene.CreateObject("Ring", &figure);
    for (int i = 0; i < 3; ++i) slices.push_back(&AddSlice());
  }
  // Number and place both come from the child count before the new slice is added, so a fourth
  // slice becomes "Slice3" at x = 30. The caller must append the result to `slices`, since
  // Status() reports only as many entries as that list holds.
  Object& AddSlice() {
    const int i = ring->GetTransform().ChildCount();
    Object& s = scene.CreateObject("Slice" + std::to_string(i), ring);
    s.SetLayer(engine::kLayerBody);
    s.GetTransform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
    auto& box = s.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 2, 2});
    s.AddComponent<game::PieSlices>();
    s.AddComponent<game::PieTrigCollCheck>();
    return s;
  }
  // A chaser-like mover (kinematic trigger capsule) or a wall (static box), parked at `at`.
  Object& Blocker(const char* name, const char* tag, Vec3 at, bool wall = false) {
    // The name is the handle by which Move and Retag find the object later, so it must be unique
    // within a ring.
    Object& o = scene.CreateObject(name);
    o.SetTag(tag);
    o.SetLayer(wall ? engine::kLayerLevel : engine::kLayerBody);
    o.GetTransform().SetPosition(at);
    if (wall) {
      o.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    } else {
      o.AddComponent<engine::Rigidbody>().SetKinematic(true);
      auto& c = o.AddComponent<engine::CapsuleCollider>();
      c.SetRadius(0.3f);
      c.SetHeight(1.0f);
      c.SetTrigger(true);
    }
    return o;
  }
  // The name must belong to an object already created in this scene, as the result of the search
  // is dereferenced directly.
  Object& Get(const char* name) { return *scene.Find(name); }
  void Frame() { engine.Frame(0.02f); }
  game::PieSlices& Slice(int i) { return *slices[static_cast<size_t>(i)]->GetComponent<game::PieSlices>(); }
  // Null until the ring carries a table, so callers must allow for that before the first frame.
  const game::PieSlicesTable* Table() { return ring->GetComponent<game::PieSlicesTable>(); }
  // "EFF": slice 0 engaged, 1 and 2 free (from the ring's table).
  std::string Status() {
    // A missing table reads as all free. A status of "FFF" alone therefore does not prove that a
    // table exists.
    std::string out;
    for (int i = 0; i < static_cast<int>(slices.size()); ++i)
      out += Table() && Table()->IsEngaged(i) ? 'E' : 'F';
    return out;
  }
};

// The slices reach only to z = 1, so nothing parked here touches them.
constexpr Vec3 kAway{0, 0, 100};
// `dz` moves a blocker off the slice's centre to make room for a second one; 0.5 is still inside,
// as the slice ends at 1.
Vec3 InSlice(int i, float dz = 0) { return {10.0f * static_cast<float>(i), 0, dz}; }

// The status covers the whole ring, but the count and tag are those of slice 0 even when the step
// moves a blocker into another slice.
struct Step {
  const char* what;
  std::function<void(Ring&)> act;
  std::string status;  // the table afterwards
  int counter0;        // slice 0's count afterwards
  const char* tag0;    // slice 0's tag afterwards
};
// Captures by value because the returned function runs long after this call. It only places the
// object; the trigger events follow in the next frame.
auto Move(const char* name, Vec3 to) {
  return [=](Ring& r) { r.Get(name).GetTransform().SetPosition(to); };
}
// Changes the tag where the object stands, which causes no entry or exit by itself.
auto Retag(const char* name, const char* tag) {
  return [=](Ring& r) { r.Get(name).SetTag(tag); };
}

TEST(PieSlices, EngagementAndReleaseStepByStep) {
  struct Case {
    const char* name;
    std::function<void(Ring&)> setup;
    std::vector<Step> steps;
  };
  // Parked 5 units apart so that the two capsules do not overlap each other.
  auto twoChasers = [](Ring& r) {
    r.Blocker("C1", "Chaser", kAway);
    r.Blocker("C2", "Chaser", kAway + Vec3{5, 0, 0});
  };
  // After "first out" the count falls from 2 to 1 and the table still says engaged, yet the tag
  // already reads "Free": table and tag follow different rules. In the third case the last step
  // proves the count stopped at 0. Had the unmatched exit taken it to -1, coming back would give 0
  // and "FFF" instead of 1 and "EFF".
  const Case cases[] = {
      {"two chasers in one slice: it stays engaged until the second leaves; the tag does not count",
       twoChasers,
       {{"first in", Move("C1", InSlice(0)), "EFF", 1, "Engd"},
        {"second in", Move("C2", InSlice(0, 0.5f)), "EFF", 2, "Engd"},
        {"first out", Move("C1", kAway), "EFF", 1, "Free"},
        {"second out", Move("C2", kAway + Vec3{5, 0, 0}), "FFF", 0, "Free"}}},
      {"a wall keeps its slice engaged while chasers come and go; walls leave the tag alone",
       [](Ring& r) {
         r.Blocker("W", "Wall", InSlice(0, 0.5f), true);
         r.Blocker("C1", "Chaser", kAway);
       },
       {{"wall inside from the start", [](Ring&) {}, "EFF", 1, "Untagged"},
        {"chaser in", Move("C1", InSlice(0)), "EFF", 2, "Engd"},
        {"chaser out", Move("C1", kAway), "EFF", 1, "Free"},
        {"chaser into another slice", Move("C1", InSlice(2)), "EFE", 1, "Free"}}},
      {"an exit without its entry leaves the count at 0 and the slice free",
       [](Ring& r) { r.Blocker("R", "Runner", kAway); },
       {{"runner in: not a blocker", Move("R", InSlice(0)), "FFF", 0, "Untagged"},
        {"turns chaser inside", Retag("R", "Chaser"), "FFF", 0, "Untagged"},
        {"leaves", Move("R", kAway), "FFF", 0, "Free"},
        {"comes back", Move("R", InSlice(0)), "EFF", 1, "Engd"}}},
      {"blockers in different slices engage each its own",
       twoChasers,
       {{"one in slice 1", Move("C1", InSlice(1)), "FEF", 0, "Untagged"},
        {"one in slice 2", Move("C2", InSlice(2)), "FEE", 0, "Untagged"},
        {"slice 1 left", Move("C1", kAway), "FFE", 0, "Untagged"}}},
  };
  // Each case starts with a new ring, but its steps share that ring, so every expected value
  // builds on the steps before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ring r;
    c.setup(r);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.what);
      s.act(r);
      // Exactly one frame follows each act, so the contact events and the table must both be up to
      // date within it.
      r.Frame();
      EXPECT_EQ(r.Status(), s.status);
      EXPECT_EQ(r.Slice(0).EngagedCounter, s.counter0);
      EXPECT_EQ(r.slices[0]->Tag(), s.tag0);
    }
  }
}

TEST(PieSlices, OneTableOnTheRingFromTheFirstFrameOrTheFirstContact) {
  Ring r;
  // Spawned inside a wall: the first step's contact comes before the slices' first frame.
  r.Blocker("W", "Wall", InSlice(1), true);
  // A single frame has to yield both the table and the wall's engagement, whichever of the two
  // comes first.
  r.Frame();
  // Checked before the status, and fatal, because the next line dereferences the table.
  ASSERT_NE(r.Table(), nullptr);
  EXPECT_EQ(r.Table()->Count(), 3);
  EXPECT_EQ(r.Status(), "FEF");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Slice(i).ThisSliceIndex, i);
    EXPECT_EQ(r.Slice(i).PieSlicesStatus.Get(), r.Table()) << "one table, shared";
  }
  // A slice added later grows the table rather than writing past it.
  r.slices.push_back(&r.AddSlice());
  // Slice 3 is at x = 30, so the chaser starts inside it and touches no other slice.
  r.Blocker("C", "Chaser", InSlice(3));
  r.Frame();
  EXPECT_EQ(r.Table()->Count(), 4);
  // Slice 1 is still engaged by the wall, so growing the table kept the entries it had.
  EXPECT_EQ(r.Status(), "FEFE");

  // Writes outside the table change nothing.
  game::PieSlicesTable& table = *r.ring->GetComponent<game::PieSlicesTable>();
  // With four entries the valid indices are 0 to 3, so -1 and 4 lie just outside at either end.
  EXPECT_FALSE(table.Set(-1, true));
  EXPECT_FALSE(table.Set(4, true));
  EXPECT_FALSE(table.IsEngaged(4));
  EXPECT_EQ(table.Count(), 4);
  EXPECT_TRUE(table.Set(0, true));
  // Only slice 0 differs from the status before, so the refused writes left no trace. This entry
  // was set directly, with no blocker in the slice.
  EXPECT_EQ(r.Status(), "EEFE");
}

// The slice is a root object here, so it needs a rigidbody of its own, and the table is expected
// on the slice itself. Wall and slice both stay at the origin and overlap from the first step,
// which should engage index 0.
TEST(PieSlices, ASliceWithoutAParentKeepsItsOwnTable) {
  engine::Engine engine;
  engine::PhysicsSystem::Install(engine);
  engine::Scene& scene = engine.CreateLooseScene("s");
  Object& slice = scene.CreateObject("Slice");
  slice.SetLayer(engine::kLayerBody);
  slice.AddComponent<engine::Rigidbody>().SetKinematic(true);
  slice.AddComponent<engine::BoxCollider>().SetTrigger(true);
  auto& pie = slice.AddComponent<game::PieSlices>();
  Object& wall = scene.CreateObject("Wall");
  wall.SetTag("Wall");
  wall.AddComponent<engine::BoxCollider>();
  engine.Frame(0.02f);
  // Fatal, because the last line reads through the slice's reference to this table.
  ASSERT_NE(slice.GetComponent<game::PieSlicesTable>(), nullptr);
  EXPECT_EQ(pie.PieSlicesStatus.Get(), slice.GetComponent<game::PieSlicesTable>());
  EXPECT_TRUE(pie.PieSlicesStatus->IsEngaged(0));
}

}  // namespace
