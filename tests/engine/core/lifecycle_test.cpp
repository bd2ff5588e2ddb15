// Component lifecycle: hook order in a frame, Start once, activation, destruction, changes mid-walk.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/common/recorder.h"

using test::Log;
using test::Only;
using test::Recorder;

namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

class Lifecycle : public ::testing::Test {
 protected:
  // Hooks of different recorders land in this one log in the order they ran, so a comparison
  // checks the order across objects as well as within one.
  Log log;  // before the engine: its teardown still notifies the recorders
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("test");
  // On an active object outside a build scope, Awake and OnEnable are already logged when this
  // returns, which is why many tests clear the log once their setup is done.
  Recorder& Add(engine::Object& o, const std::string& name) { return o.AddComponent<Recorder>(log, name); }
};

// The text is taken by value so that the routine's frame holds its own copy across the wait. The
// log is only referenced and has to outlive the routine.
engine::Routine LogAfter(Log& log, std::string what, float seconds) {
  co_await engine::Wait(seconds);
  log.push_back(what);
}

TEST_F(Lifecycle, FrameRunsHooksInTheDocumentedOrder) {
  auto& a = Add(scene.CreateObject("a"), "A");
  // A zero wait issued from Start in the first frame is due in the second, where its entry shows
  // that routines resume between Update and LateUpdate.
  a.onStart = [&](Recorder& r) { r.StartRoutine(LogAfter(log, "routine", 0)); };
  EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable"}));  // at once, outside a build scope
  log.clear();
  engine.Frame(kDt);
  // Fixed steps come before Start, so a new component's first FixedUpdate is in its second frame.
  EXPECT_EQ(log, (Log{"A.Start", "A.Update", "A.LateUpdate"}));
  log.clear();
  engine.Frame(kDt);
  EXPECT_EQ(log, (Log{"A.FixedUpdate", "A.Update", "routine", "A.LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSetAndKeepsCreationOrder) {
  // The field never holds -1, so reading 7 afterwards proves both that Awake ran and that it ran
  // after the assignment.
  int seenInAwake = -1;
  struct Field : engine::Component {
    int value = 0;
    int* seen = nullptr;
    // The pointer is null until the build lambda sets it, so an Awake run from inside AddComponent
    // would write through null.
    void Awake() override { *seen = value; }
  };
  scene.Instantiate([&](engine::Scene& s) {
    auto& f = s.CreateObject("f").AddComponent<Field>();
    f.seen = &seenInAwake;
    f.value = 7;  // set after AddComponent, before Awake
    Add(s.CreateObject("b"), "B");
    Add(s.CreateObject("c"), "C");
    // Still inside the scope: both recorders exist, yet none of their hooks has run. They have all
    // run by the time Instantiate returns.
    EXPECT_TRUE(log.empty());
    return 0;
  });
  EXPECT_EQ(seenInAwake, 7);
  EXPECT_EQ(log, (Log{"B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateEvenAcrossReenabling) {
  auto& a = Add(scene.CreateObject("a"), "A");
  a.SetEnabled(false);
  engine.Frame(kDt);
  EXPECT_TRUE(Only(log, "Start").empty()) << "a disabled component does not start";
  a.SetEnabled(true);
  engine.Frame(kDt);
  // Off and on again between two frames: the component is enabled when the next frame comes, so it
  // updates there, but its Start is already spent.
  a.SetEnabled(false);
  a.SetEnabled(true);
  engine.Frame(kDt);
  EXPECT_EQ(Only(log, "Start"), (Log{"A.Start"}));
  // The dot in the filter keeps LateUpdate and FixedUpdate out. The first frame adds no Update
  // because A is disabled, the second and third add one each, hence two.
  EXPECT_EQ(Only(log, ".Update"), (Log{"A.Update", "A.Update"}));
}

TEST_F(Lifecycle, ComponentsEndedWhileWaitingToStartLeaveTheOthersQueued) {
  // Queued in this order; B and D end before the first frame (C and D after a disable and re-enable,
  // which keeps their place), the rest start in queue order.
  Add(scene.CreateObject("a"), "A");
  engine::Object& b = scene.CreateObject("b");
  Add(b, "B");
  auto& c = Add(scene.CreateObject("c"), "C");
  auto& d = Add(scene.CreateObject("d"), "D");
  c.SetEnabled(false);
  c.SetEnabled(true);
  d.SetEnabled(false);
  d.SetEnabled(true);
  Add(scene.CreateObject("e"), "E");
  engine::Destroy(b);
  engine::Destroy(d);
  // Carries out the pending destructions without running a frame, so B and D are gone before the
  // waiting components are first walked.
  engine.EndFrameNow();
  engine.Frame(kDt);
  // C is listed once: disabling and re-enabling it while it waited must not leave it queued twice.
  EXPECT_EQ(Only(log, "Start"), (Log{"A.Start", "C.Start", "E.Start"}));
  EXPECT_EQ(Only(log, ".Update"), (Log{"A.Update", "C.Update", "E.Update"}));
}

TEST_F(Lifecycle, ActivationFollowsParentsAndAwakesOnFirstActivation) {
  engine::Object& parent = scene.CreateObject("parent");
  engine::Object& child = scene.CreateObject("child", &parent);
  // The parent goes inactive before the component is added, so that AddComponent itself has to
  // hold Awake back.
  parent.SetActive(false);
  Add(child, "C");
  EXPECT_TRUE(log.empty()) << "no Awake while inactive in the hierarchy";
  EXPECT_FALSE(child.ActiveInHierarchy());
  // ActiveSelf is the object's own flag and ignores the parent; ActiveInHierarchy needs the whole
  // chain of parents to be active.
  EXPECT_TRUE(child.ActiveSelf());
  // On, off, on: the first step wakes and enables C, the second disables it, and the third enables
  // it again without a second Awake.
  parent.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
  log.clear();
  child.SetActive(false);
  parent.SetActive(false);  // child already inactive: nothing more
  // The child's own flag is still off, so activating the parent must not enable C.
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"C.OnDisable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
  engine::Object& off = scene.CreateObject("off");
  off.SetActive(false);
  engine::Object& o = scene.CreateObject("o");
  Add(o, "O");
  // The object's own flag stays on; only its place in the hierarchy changes. No frame runs before
  // the check, so the disable has to come from SetParent itself.
  o.GetTransform().SetParent(&off.GetTransform());
  EXPECT_EQ(log, (Log{"O.Awake", "O.OnEnable", "O.OnDisable"}));
}

TEST_F(Lifecycle, HookThatFlipsActivationIsReconciledNotNotifiedTwice) {
  engine::Object& o = scene.CreateObject("o");
  // A must be added before B: A's hook then runs first and has the object active again before B's
  // turn comes.
  auto& a = Add(o, "A");
  Add(o, "B");
  // A's OnDisable re-activates the object: B must not see a disable at all, A sees one enable again.
  a.onDisable = [&](Recorder&) { o.SetActive(true); };
  log.clear();
  o.SetActive(false);
  EXPECT_TRUE(o.ActiveInHierarchy());
  EXPECT_EQ(log, (Log{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(Lifecycle, ChangesDuringUpdateWalkNeitherSkipNorRepeat) {
  engine::Object& oa = scene.CreateObject("a");
  engine::Object& ob = scene.CreateObject("b");
  engine::Object& oc = scene.CreateObject("c");
  auto& a = Add(oa, "A");
  Add(ob, "B");
  Add(oc, "C");
  // Gets Start and the first Update out of the way, so that the log below holds the changed frame
  // alone.
  engine.Frame(kDt);
  log.clear();
  // In one Update: deactivate a later object, destroy another, add a new component.
  a.onUpdate = [&](Recorder&) {
    ob.SetActive(false);
    engine::Destroy(oc);
    Add(oa, "N");
    // The changes are made once. In the next frame the object behind oc is gone, so its reference
    // must not be used again, and a second N would be added.
    a.onUpdate = nullptr;
  };
  engine.Frame(kDt);
  EXPECT_EQ(Only(log, ".Update"), (Log{"A.Update", "C.Update"})) << "destroyed objects live to the frame end";
  // N wakes at once, since it is added outside a build scope, but it joins neither Start nor
  // Update in the walk already under way.
  EXPECT_EQ(Only(log, "N."), (Log{"N.Awake", "N.OnEnable"}));
  log.clear();
  engine.Frame(kDt);
  // B is missing because its object is inactive, C because its object went at the end of the
  // previous frame.
  EXPECT_EQ(Only(log, ".Update"), (Log{"A.Update", "N.Update"}));
  EXPECT_EQ(Only(log, "Start"), (Log{"N.Start"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtFrameEndAndHandlesReadNull) {
  engine::Object& parent = scene.CreateObject("parent");
  engine::Object& child = scene.CreateObject("child", &parent);
  Add(parent, "P");
  auto& c = Add(child, "C");
  engine::Handle<engine::Object> hp = parent, hc = child;
  engine::Handle<Recorder> hr = c;
  engine.Frame(kDt);
  log.clear();
  engine::Destroy(parent);
  EXPECT_TRUE(hp && hc && hr) << "still there until the end of the frame";
  // Destroying the parent marks the child at once, although the handles to both still read as set.
  EXPECT_TRUE(child.IsDestroyed());
  engine.Frame(kDt);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  // The capital O picks out the On... hooks, as the update entries have none. Parent and child are
  // both disabled before either gets OnDestroy, and the parent comes first in each pass.
  EXPECT_EQ(Only(log, "O"), (Log{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_TRUE(scene.Objects().empty());
}

TEST_F(Lifecycle, DestroyComponentRemovesOnlyItAndHidesItAtOnce) {
  engine::Object& o = scene.CreateObject("o");
  auto& a = Add(o, "A");
  struct Other : engine::Component {};
  o.AddComponent<Other>();
  engine::Destroy(a);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr) << "a role swap must not find the removed component";
  engine.Frame(kDt);
  EXPECT_NE(o.GetComponent<Other>(), nullptr);
  EXPECT_EQ(o.Components().size(), 1u);
  // The log is not cleared in this test, so an empty result means that A did not update even in
  // the frame that removed it.
  EXPECT_EQ(Only(log, ".Update"), Log{});
}

TEST_F(Lifecycle, OnDestroyThatDestroysMoreIsFinishedInTheSameFrame) {
  engine::Object& a = scene.CreateObject("a");
  engine::Object& b = scene.CreateObject("b");
  Add(b, "B");
  Add(a, "A").onDestroy = [&](Recorder&) { engine::Destroy(b); };
  engine::Destroy(a);
  // A single frame has to do: b is added to the destructions while they are being carried out, and
  // must be gone before Frame returns.
  engine.Frame(kDt);
  EXPECT_TRUE(scene.Objects().empty());
  EXPECT_EQ(Only(log, "OnDestroy"), (Log{"A.OnDestroy", "B.OnDestroy"}));
}

// Teardown hooks that create objects: under a dying parent, or in a scene being unloaded, the new
// objects go with the rest and never wake (a routine they started would outlive them).
struct Spawner : engine::Component {
  struct Looper : engine::Component {
    void Awake() override { StartRoutine(Forever()); }
  };
  // Never ends by itself, so a Looper that woke stays visible in LiveCount for as long as its
  // object lives.
  static engine::Routine Forever() {
    for (;;) co_await engine::NextFrame();
  }
  void OnDestroy() override {
    // A root has no dying parent to go with, so its fate depends on whether the scene itself is
    // being unloaded.
    GetScene().CreateObject("late").AddComponent<Looper>();
    GetScene().CreateObject("lateChild", &GetObject()).AddComponent<Looper>();
  }
};

TEST_F(Lifecycle, ObjectsMadeUnderADyingParentNeverWake) {
  engine::Object& o = scene.CreateObject("o");
  o.AddComponent<Spawner>();
  engine::Destroy(o);
  engine.Frame(kDt);
  EXPECT_EQ(scene.Find("lateChild"), nullptr);
  ASSERT_NE(scene.Find("late"), nullptr) << "a root made in a live scene is an ordinary object";
  EXPECT_EQ(engine.Routines().LiveCount(), 1) << "only the live root's routine runs";
}

TEST_F(Lifecycle, ObjectsMadeWhileASceneUnloadsNeverWake) {
  engine.Scenes().Register(0, "a", [](engine::Scene& s) { s.CreateObject("o").AddComponent<Spawner>(); });
  engine.Scenes().Register(1, "b", [](engine::Scene&) {});
  engine.Scenes().LoadScene(0);
  engine.EndFrameNow();
  // Unloading the first scene destroys its Spawner. Here even the root it makes must not wake, so
  // the count below is 0 where the previous test has 1.
  engine.Scenes().LoadScene(1);
  engine.EndFrameNow();
  EXPECT_EQ(engine.Routines().LiveCount(), 0);
  // Also shows that the late objects did not end up in the scene that was loaded next.
  EXPECT_TRUE(engine.Scenes().ActiveScene()->Objects().empty());
}

TEST_F(Lifecycle, OnDisableTellsTeardownFromDeactivation) {
  // A panel that opens its partner when it closes must not do so while everything is ending.
  struct Case {
    const char* how;
    std::function<void(engine::Engine&, engine::Object&)> end;
    bool dying;
  };
  const Case cases[] = {
      {"deactivated", [](engine::Engine&, engine::Object& o) { o.SetActive(false); }, false},
      {"destroyed",
       [](engine::Engine& e, engine::Object& o) {
         engine::Destroy(o);
         // The destruction is carried out at the end of the frame, so the frame is ended here for
         // OnDisable to have run before the check.
         e.EndFrameNow();
       },
       true},
      {"scene unloaded",
       [](engine::Engine& e, engine::Object&) {
         e.Scenes().LoadScene(1);
         e.EndFrameNow();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // An engine for each case lets scenes 0 and 1 be registered afresh and carries no state over
    // from the case before.
    engine::Engine e;
    // Empty means that OnDisable never ran, which a plain bool could not tell from a hook that saw
    // false.
    std::optional<bool> dyingSeen;
    e.Scenes().Register(0, "a", [&](engine::Scene& s) {
      s.CreateObject("o").AddComponent<Recorder>(log, "R").onDisable = [&](Recorder& r) {
        dyingSeen = r.GetObject().IsDying();
      };
    });
    e.Scenes().Register(1, "b", [](engine::Scene&) {});
    e.Scenes().LoadScene(0);
    e.EndFrameNow();
    engine::Object* o = e.Scenes().ActiveScene()->Find("o");
    ASSERT_NE(o, nullptr);
    c.end(e, *o);
    ASSERT_TRUE(dyingSeen.has_value());
    EXPECT_EQ(*dyingSeen, c.dying);
  }
}

TEST_F(Lifecycle, ApplicationNotificationsReachActiveEnabledComponents) {
  Add(scene.CreateObject("a"), "A");
  engine::Object& off = scene.CreateObject("off");
  Add(off, "Off");
  off.SetActive(false);
  // Drops the setup entries, among them the OnDisable of Off, so that only the notifications
  // remain.
  log.clear();
  engine.NotifyApplicationPause(true);
  engine.NotifyApplicationFocus(false);
  engine.NotifyApplicationQuit();
  EXPECT_EQ(log, (Log{"A.Pause(1)", "A.Focus(0)", "A.Quit"}));
}

// Which hooks an object's components may handle is known from their types at AddComponent: a
// hook left to the base class is never waited for; an override counts whatever its access.
struct NoHooks : engine::Component {};
struct PublicStay : engine::Component {
  void OnTriggerStay(engine::Collider&) override {}
};
struct ProtectedStay : engine::Component {
 protected:
  void OnTriggerStay(engine::Collider&) override {}
};
// Access limits who may name the function, not whether it overrides: a call through the base class
// still reaches it.
struct PrivateStay : engine::Component {
 private:
  void OnTriggerStay(engine::Collider&) override {}
};
// Declares nothing itself, so the override has to be found in its base class.
struct InheritsPrivateStay : PrivateStay {};
// Handles another trigger hook but not Stay, so the answer has to be kept for each hook
// separately.
struct OtherHooksOnly : engine::Component {
  void Update() override {}
  void OnTriggerEnter(engine::Collider&) override {}
};

TEST(HookDiscovery, AnObjectMayHandleAHookOnlyIfAComponentOverridesIt) {
  struct Case {
    const char* type;
    // A plain function pointer is enough because the lambdas capture nothing. Each one fixes the
    // concrete type passed to AddComponent, from which the hooks are known.
    engine::Component& (*add)(engine::Object&);
    bool handlesStay;
  };
  const Case cases[] = {
      {"no hooks", [](engine::Object& o) -> engine::Component& { return o.AddComponent<NoHooks>(); }, false},
      {"public", [](engine::Object& o) -> engine::Component& { return o.AddComponent<PublicStay>(); }, true},
      {"protected", [](engine::Object& o) -> engine::Component& { return o.AddComponent<ProtectedStay>(); },
       true},
      {"private", [](engine::Object& o) -> engine::Component& { return o.AddComponent<PrivateStay>(); },
       true},
      {"inherited private",
       [](engine::Object& o) -> engine::Component& { return o.AddComponent<InheritsPrivateStay>(); }, true},
      {"other hooks",
       [](engine::Object& o) -> engine::Component& { return o.AddComponent<OtherHooksOnly>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    engine::Engine engine;
    engine::Object& o = engine.CreateLooseScene("s").CreateObject("o");
    engine::Component& added = c.add(o);
    EXPECT_EQ(o.MayHandle(engine::kHookTriggerStay), c.handlesStay);
    // No frame runs before the next check, so the answer has to change as soon as the component is
    // marked.
    engine::Destroy(added);
    EXPECT_FALSE(o.MayHandle(engine::kHookTriggerStay)) << "a component on its way out handles nothing";
  }
}

}  // namespace
