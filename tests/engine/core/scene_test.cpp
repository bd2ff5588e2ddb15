// Scene loading: order of teardown and build, sceneLoaded listeners, persistent objects.
#include <gtest/gtest.h>

#include "tests/common/recorder.h"

using test::Log;
using test::Only;
using test::Recorder;

namespace {

// A one-instance reference kept across loads, as game components keep them.
struct Singleton : engine::Component {
  static inline engine::Handle<Singleton> Instance;
  void Awake() override { Instance = this; }
};

class Scenes : public ::testing::Test {
 protected:
  Log log;  // before the engine: its teardown still notifies the recorders
  engine::Engine engine;
  void SetUp() override {
    engine.Scenes().Register(0, "Menu", [this](engine::Scene& s) {
      s.CreateObject("m").AddComponent<Recorder>(log, "M");
      s.CreateObject("single").AddComponent<Singleton>();
    });
    engine.Scenes().Register(1, "Level", [this](engine::Scene& s) {
      s.CreateObject("l1").AddComponent<Recorder>(log, "L1");
      s.CreateObject("l2").AddComponent<Recorder>(log, "L2");
    });
  }
};

TEST_F(Scenes, LoadReplacesTheSceneInTheDocumentedOrder) {
  ASSERT_TRUE(engine.Scenes().LoadScene("Menu"));
  engine.EndFrameNow();
  engine.Frame(0.02f);
  engine.Scenes().AddSceneLoadedListener([&](engine::Scene& s) { log.push_back("loaded " + s.Name()); });
  log.clear();
  ASSERT_TRUE(engine.Scenes().LoadScene(1));
  EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Menu") << "loads happen at the end of the frame";
  engine.Frame(0.02f);
  EXPECT_EQ(Only(log, "."), (Log{"M.FixedUpdate", "M.Update", "M.LateUpdate", "M.OnDisable", "M.OnDestroy",
                                 "L1.Awake", "L1.OnEnable", "L2.Awake", "L2.OnEnable"}));
  EXPECT_EQ(log.back(), "loaded Level");
  EXPECT_EQ(engine.Scenes().ActiveScene()->BuildIndex(), 1);
  EXPECT_FALSE(Singleton::Instance) << "a one-instance reference to the old scene reads null";
  log.clear();
  engine.Frame(0.02f);
  EXPECT_EQ(Only(log, "Start"), (Log{"L1.Start", "L2.Start"}));
}

TEST_F(Scenes, DontDestroyOnLoadObjectsSurviveAndKeepRunning) {
  engine.Scenes().LoadScene("Menu");
  engine.EndFrameNow();
  engine::Object* keep = engine.Scenes().ActiveScene()->Find("single");
  engine::Object& child = engine.Scenes().ActiveScene()->CreateObject("child", keep);
  engine::DontDestroyOnLoad(child);  // moves the whole root
  engine.Scenes().LoadScene("Level");
  engine.Frame(0.02f);
  ASSERT_TRUE(Singleton::Instance);
  EXPECT_EQ(&Singleton::Instance->GetScene(), &engine.Scenes().PersistentScene());
  EXPECT_EQ(keep->FindChild("child"), &child);
  EXPECT_EQ(engine.Scenes().ActiveScene()->Find("single"), nullptr);
}

TEST_F(Scenes, ListenersCanBeRemovedAlsoFromInsideANotification) {
  int a = 0, b = 0;
  engine::SceneManager::ListenerId idB = 0;
  engine.Scenes().AddSceneLoadedListener([&](engine::Scene&) {
    ++a;
    engine.Scenes().RemoveSceneLoadedListener(idB);  // b is not called from this load on
  });
  idB = engine.Scenes().AddSceneLoadedListener([&](engine::Scene&) { ++b; });
  engine.Scenes().LoadScene(0);
  engine.EndFrameNow();
  engine.Scenes().LoadScene(1);
  engine.EndFrameNow();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
}

TEST_F(Scenes, UnknownScenesAreRefused) {
  EXPECT_FALSE(engine.Scenes().LoadScene("Nope"));
  EXPECT_FALSE(engine.Scenes().LoadScene(7));
  EXPECT_FALSE(engine.Scenes().LoadPending());
  EXPECT_EQ(engine.Scenes().BuildIndexOf("Level"), 1);
}

// A look that bursts on each show counts the requests: one of an object already on counts too (no
// second OnEnable comes), a switch-off does not.
TEST_F(Scenes, ShowRequestsCountEverySwitchOn) {
  engine::Scene& scene = engine.CreateLooseScene("shows");
  engine::Object& o = scene.CreateObject("o");
  const std::uint32_t first = o.ShowRequests();
  o.SetActive(true);  // already on
  EXPECT_EQ(o.ShowRequests(), first + 1);
  o.SetActive(false);
  EXPECT_EQ(o.ShowRequests(), first + 1);
  o.SetActive(true);
  o.SetActive(true);
  EXPECT_EQ(o.ShowRequests(), first + 3);
}

}  // namespace

namespace {

TEST_F(Scenes, SetActiveIfLiveSwitchesALiveObjectAndLeavesAGoneOne) {
  engine.Scenes().LoadScene("Level");
  engine.EndFrameNow();
  engine::Object* l1 = engine.Scenes().ActiveScene()->Find("l1");
  const engine::Handle<engine::Object> live = l1;
  engine::SetActiveIfLive(live, false);
  EXPECT_FALSE(l1->ActiveSelf());
  engine::SetActiveIfLive(live, true);
  EXPECT_TRUE(l1->ActiveSelf());
  engine::SetActiveIfLive({}, true);  // unset: nothing happens
  engine.Scenes().LoadScene("Menu");
  engine.Frame(0.02f);
  EXPECT_FALSE(live);
  engine::SetActiveIfLive(live, true);  // gone with its scene: nothing happens
}

// A list of tagged objects kept by a caller is rebuilt only when the count moves: every real change
// of a tag must move it, setting the same tag again must not.
TEST_F(Scenes, TagChangesCountMovesOnlyWhenATagChanges) {
  engine::Scene& scene = engine.CreateLooseScene("tags");
  engine::Object& o = scene.CreateObject("o");
  std::uint64_t seen = engine::Object::TagChangesCount();
  o.SetTag("Untagged");
  EXPECT_EQ(engine::Object::TagChangesCount(), seen);
  for (const char* tag : {"Runner", "Captured", "Runner"}) {
    o.SetTag(tag);
    EXPECT_GT(engine::Object::TagChangesCount(), seen) << tag;
    seen = engine::Object::TagChangesCount();
    o.SetTag(tag);
    EXPECT_EQ(engine::Object::TagChangesCount(), seen) << tag;
  }
}

}  // namespace
