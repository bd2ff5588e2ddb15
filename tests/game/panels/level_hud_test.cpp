// The level HUD in a real level scene at phone, tablet and desktop sizes: no two elements overlap,
// each stays on screen, buttons keep a finger's size at the screen's density, words stay legible,
// the mini-map is a framed square, a resize lays it out again before the next frame is drawn, and
// the counters show the level's real values from the start.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/base/variable_holder.h"
#include "game/camera/hud_layout.h"
#include "game/match/level_organizer.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/save_load_data.h"
#include "game/scenes/scenes.h"

namespace {

using engine::Vec2;

class LevelHud : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    engine_ = std::make_unique<engine::Engine>();
    render_ = &engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    std::ostringstream err;
    ASSERT_TRUE(game::SetUpPlayerData(*engine_, dir_.Path(), err)) << err.str();
    prefs_ = &engine::Persistence::Find(*engine_)->GetPrefs();
    std::string error;
    ASSERT_TRUE(game::RegisterGameScenes(*engine_, &error)) << error;
    engine::Random::Seed(1);
    prefs_->SetInt(game::kPrefLevelSettingsSeq, kLevel);
    ASSERT_TRUE(engine_->Scenes().LoadScene(game::MapOfLevel(kLevel)));
    engine_->EndFrameNow();
    engine_->Frame(0.02f);
    layout_ = engine_->Scenes().ActiveScene()->Find("HUD")->GetComponent<game::HudLayout>();
    ASSERT_NE(layout_, nullptr);
  }

  engine::Camera& Controls() const { return *layout_->ControlsCam.Get(); }

  // An element's box: every renderer below it, through the controls camera.
  game::ScreenBox Box(const engine::Object& o) const {
    std::vector<engine::Renderer*> renderers;
    o.GetComponentsInChildren(renderers, true);
    game::ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const engine::Renderer* r : renderers) {
      const engine::Bounds b = r->GetBounds();
      const engine::Vec3 a = Controls().WorldToScreenPoint(b.Min()),
                         c = Controls().WorldToScreenPoint(b.Max());
      box.min = glm::min(box.min, Vec2(glm::min(a, c)));
      box.max = glm::max(box.max, Vec2(glm::max(a, c)));
    }
    return box;
  }

  static constexpr int kLevel = 37;
  engine::ScratchDataDir dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
  game::HudLayout* layout_ = nullptr;
};

TEST_F(LevelHud, NothingOverlapsAndButtonsKeepAFingersSizeAtEveryScreen) {
  struct Case {
    int width, height;
    float pixelsPerInch;  // 0: the platform does not say
  };
  const Case cases[] = {
      {2340, 1080, 401}, {1920, 1080, 0}, {1600, 1200, 132}, {1280, 720, 96},
      {720, 1280, 320},  {960, 540, 240}, {960, 540, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.pixelsPerInch << " ppi");
    render_->SetScreenSize(c.width, c.height);
    render_->SetScreenDensity(c.pixelsPerInch);
    engine_->Frame(0.02f);  // laid out at the start of this frame, before it is drawn
    const Vec2 screen(c.width, c.height);
    const float finger = game::FingerPixels(c.pixelsPerInch);

    struct Placed {
      std::string name;
      game::ScreenBox box;
      game::HudSlot slot;
      int level;
    };
    std::vector<Placed> placed;
    const game::ScreenBox map = game::MiniMapBox(screen, layout_->Metrics());
    placed.push_back({"MiniMap", map, game::HudSlot::TopRight, -1});
    for (const game::HudLayout::Item& item : layout_->Items()) {
      if (item.slot == game::HudSlot::Centre || !item.object) continue;
      const game::ScreenBox box = Box(*item.object);
      placed.push_back({item.object->Name(), box, item.slot, item.level});
      if (item.button) {
        SCOPED_TRACE(item.object->Name());
        EXPECT_GE(std::min(box.Size().x, box.Size().y) + 0.5f, finger);
      }
    }
    ASSERT_GE(placed.size(), 12u);  // map, coins, three mode counters, runners, two timers, four buttons
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(placed[i].name);
      EXPECT_TRUE(placed[i].box.Inside(screen)) << placed[i].box.min.x << "," << placed[i].box.min.y << " "
                                                << placed[i].box.max.x << "," << placed[i].box.max.y;
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        // The mode counters share one place: a level shows one of them.
        if (placed[i].slot == placed[j].slot && placed[i].level == placed[j].level) continue;
        EXPECT_FALSE(placed[i].box.Overlaps(placed[j].box)) << "overlaps " << placed[j].name;
      }
    }

    // The mini-map: a square where its box says, framed.
    const engine::Rect view = layout_->MiniMapCam->PixelRect();
    EXPECT_NEAR(view.x, map.min.x, 1.0f);
    EXPECT_NEAR(view.width, view.height, 1.0f);
    const game::ScreenBox frame = Box(*layout_->MiniMapFrame);
    EXPECT_LT(frame.min.x, map.min.x);
    EXPECT_GT(frame.max.y, map.max.y);

    // Every word and number of the counters and the timer is at least 14 pixels high.
    for (const char* name : {"CoinsCounter", "TotalRunnersBar", "NormalModeTimer"}) {
      SCOPED_TRACE(name);
      const engine::Object* element = engine_->Scenes().ActiveScene()->Find(name);
      ASSERT_NE(element, nullptr);
      std::vector<engine::TextMesh*> texts;
      element->GetComponentsInChildren(texts, true);
      for (const engine::TextMesh* t : texts) {
        if (t->Text().empty()) continue;
        EXPECT_GE(Box(t->GetObject()).Size().y, 14.0f) << t->Text();
      }
    }
  }
}

TEST_F(LevelHud, CountersSayWhatTheyCountAndShowTheLevelsValuesFromTheStart) {
  const game::LevelOrganizer& org = *game::LevelOrganizer::LevOrgScript.Get();
  const game::SaveLoadData* store = game::SaveLoadData::SaveLoadDataScript.Get();
  auto words = [&](const engine::Handle<engine::Object>& counter) {
    const engine::Object* o = counter.Get();
    for (int i = 0; o && i < o->GetTransform().ChildCount(); ++i)
      if (const engine::Object* child = o->ChildAt(i); child && child->Name() == "Word")
        if (const auto* t = child->GetComponent<engine::TextMesh>()) return t->Text();
    return std::string();
  };
  EXPECT_EQ(words(org.TotalRunnersBar), "RUNNERS");
  EXPECT_EQ(org.TotalRunnersText->Text(), std::to_string(org.TotalRunnersLeft));
  EXPECT_GT(org.TotalRunnersLeft, 0);
  const engine::Object* mode = org.DisplayBar.Get();
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->ActiveSelf());
  EXPECT_FALSE(words(org.DisplayBar).empty());
  EXPECT_EQ(org.DisplayBarText->Text(), std::to_string(org.DisplayBarCounter));
  const game::VariableHolder& holder = *game::VariableHolder::VariableHolderScript.Get();
  ASSERT_FALSE(holder.TotalCoinsTexts.empty());
  ASSERT_NE(store, nullptr);
  EXPECT_GT(store->DataToFromDisk.PlayerCoins, 0);  // a first run's coins: not the placeholder 0
  EXPECT_EQ(holder.TotalCoinsTexts.front()->Text(), std::to_string(store->DataToFromDisk.PlayerCoins));
}

// Totals of any length stay clear of their plate's word: a coin total from 1000 up used to run into
// "COINS", a count of the biggest level into its bar.
TEST_F(LevelHud, NumbersNeverRunIntoTheirWords) {
  const game::VariableHolder& holder = *game::VariableHolder::VariableHolderScript.Get();
  const game::LevelOrganizer& org = *game::LevelOrganizer::LevOrgScript.Get();
  ASSERT_FALSE(holder.TotalCoinsTexts.empty());
  struct Case {
    engine::TextMesh* number;
    const char* value;
  };
  for (const Case& c : {Case{holder.TotalCoinsTexts.front().Get(), "1458"},
                        Case{holder.TotalCoinsTexts.front().Get(), "99999999"},
                        Case{org.TotalRunnersText.Get(), "2147483647"}}) {
    SCOPED_TRACE(c.value);
    ASSERT_NE(c.number, nullptr);
    c.number->SetText(c.value);
    const engine::Object* plate = &c.number->GetObject().GetTransform().Parent()->GetObject();  // the counter
    const engine::TextMesh* word =
        plate->GetTransform().Find("Word")->GetObject().GetComponent<engine::TextMesh>();
    const engine::Bounds n = c.number->GetBounds(), w = word->GetBounds();
    EXPECT_GT(n.Min().x, w.Max().x) << "the number starts left of the word's end";
    const engine::Bounds p =
        plate->GetTransform().Find("Plate")->GetObject().GetComponent<engine::Renderer>()->GetBounds();
    EXPECT_GE(n.Min().x, p.Min().x);
  }
}

}  // namespace
