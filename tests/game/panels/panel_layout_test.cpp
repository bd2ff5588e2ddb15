// Every menu panel at phone, tablet and desktop shapes, upright and sideways: each part of a panel is
// on screen, no part lies over another, buttons keep a finger's size at the screen's density and
// every word is at least 14 pixels high. The panels are the real ones of the main menu and of a level.
#include "game/camera/panel_layout.h"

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
#include "game/camera/hud_layout.h"
#include "game/camera/panel_flow.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

namespace {

using engine::Vec2;

struct Size {
  int width, height;
  float pixelsPerInch;  // 0: the platform does not say
};
// A small old phone, a desktop window, a wide phone both ways, two tablets and a square window.
constexpr Size kSizes[] = {{960, 540, 240},  {1280, 720, 96},   {2340, 1080, 401}, {1080, 2340, 401},
                           {1024, 768, 132}, {1536, 2048, 264}, {1000, 1000, 0}};

class PanelShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    engine_ = std::make_unique<engine::Engine>();
    render_ = &engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    std::ostringstream err;
    ASSERT_TRUE(game::SetUpPlayerData(*engine_, dir_.Path(), err)) << err.str();
    prefs_ = &engine::Persistence::Find(*engine_)->GetPrefs();
    prefs_->SetString(game::kPrefPlayerName, "Ana");
    std::string error;
    ASSERT_TRUE(game::RegisterGameScenes(*engine_, &error)) << error;
    engine::Random::Seed(1);
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine_->Scenes().LoadScene(scene));
    engine_->EndFrameNow();
    engine_->Frame(0.02f);
  }
  void LoadLevel(int level) {
    prefs_->SetInt(game::kPrefLevelSettingsSeq, level);
    ASSERT_TRUE(engine_->Scenes().LoadScene(game::MapOfLevel(level)));
    engine_->EndFrameNow();
    engine_->Frame(0.02f);
  }

  engine::Object* Find(const std::string& name) const {
    for (engine::Scene* s : {&engine_->Scenes().PersistentScene(), engine_->Scenes().ActiveScene()})
      for (const auto& o : s->Objects())
        if (o->Name() == name && !o->IsDestroyed()) return o.get();
    return nullptr;
  }

  // Every renderer below `o` (shown or not: a message's room is kept while it is hidden), through `cam`.
  static game::ScreenBox Box(const engine::Object& o, const engine::Camera& cam) {
    std::vector<engine::Renderer*> renderers;
    o.GetComponentsInChildren(renderers, true);
    game::ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const engine::Renderer* r : renderers) {
      if (const auto* t = dynamic_cast<const engine::TextMesh*>(r); t && t->Text().empty()) continue;
      const engine::Bounds b = r->GetBounds();
      const engine::Vec3 a = cam.WorldToScreenPoint(b.Min()), c = cam.WorldToScreenPoint(b.Max());
      box.min = glm::min(box.min, Vec2(glm::min(a, c)));
      box.max = glm::max(box.max, Vec2(glm::max(a, c)));
    }
    return box;
  }
  // A list's window is its plate: what scrolls behind it is clipped.
  static game::ScreenBox PartBox(const engine::Object& o, const engine::Camera& cam) {
    if (o.Name() == "ListWindow")
      if (const engine::Transform* plate = o.GetTransform().Find("Plate"))
        return Box(plate->GetObject(), cam);
    return Box(o, cam);
  }

  struct Placed {
    std::string name;
    game::ScreenBox box;
  };
  // `others`: what the panel must leave uncovered (the HUD around the level start panel).
  void Check(const std::string& name, const engine::Camera& cam, const Size& size,
             const std::vector<Placed>& others = {}) {
    SCOPED_TRACE(name);
    engine::Object* panel = Find(name);
    ASSERT_NE(panel, nullptr);
    const bool wasActive = panel->ActiveSelf();
    panel->SetActive(true);
    engine_->Frame(0.02f);
    auto* layout = panel->GetComponent<game::PanelLayout>();
    ASSERT_NE(layout, nullptr);
    const Vec2 screen(size.width, size.height);
    const float finger = game::FingerPixels(size.pixelsPerInch);
    std::vector<Placed> placed;
    for (const auto& row : layout->Rows())
      for (const game::PanelLayout::Item& item : row)
        for (const game::PanelLayout::Part& part : item.parts) {
          const engine::Object* o = part.object.Get();
          ASSERT_NE(o, nullptr);
          const game::ScreenBox box = PartBox(*o, cam);
          placed.push_back({o->Name(), box});
          if (part.button) {
            SCOPED_TRACE(o->Name());
            EXPECT_GE(std::min(box.Size().x, box.Size().y) + 0.5f, finger);
          }
        }
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE(placed[i].name);
      const game::ScreenBox& b = placed[i].box;
      EXPECT_TRUE(b.Inside(screen)) << b.min.x << "," << b.min.y << " " << b.max.x << "," << b.max.y;
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(b.Overlaps(placed[j].box)) << "overlaps " << placed[j].name;
      for (const Placed& other : others) EXPECT_FALSE(b.Overlaps(other.box)) << "covers " << other.name;
    }
    std::vector<engine::TextMesh*> texts;
    panel->GetComponentsInChildren(texts, true);
    for (const engine::TextMesh* t : texts) {
      if (t->Text().empty()) continue;
      const float lines = 1.0f + static_cast<float>(std::count(t->Text().begin(), t->Text().end(), '\n'));
      EXPECT_GE(Box(t->GetObject(), cam).Size().y / lines + 0.5f, game::kLeastTextPixels)
          << t->GetObject().Name() << " \"" << t->Text() << "\"";
    }
    panel->SetActive(wasActive);
  }

  void Resize(const Size& size) {
    render_->SetScreenSize(size.width, size.height);
    render_->SetScreenDensity(size.pixelsPerInch);
    engine_->Frame(0.02f);
  }

  engine::Camera& Camera(const char* object) const { return *Find(object)->GetComponent<engine::Camera>(); }

  engine::ScratchDataDir dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
};

TEST_F(PanelShapes, MainMenuPanelsFitEveryScreen) {
  Load("MainMenu");
  for (const Size& size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " at " << size.pixelsPerInch
                                    << " ppi");
    Resize(size);
    const engine::Camera& controls = Camera("ControlsCamera");
    for (const char* panel : {"MainMenu", "InputPlayerName", "OnLineOffLineMenu", "ModesMenu", "LevelsMenu",
                              "StaminaBoostUpgrade", "AchievementsMenu", "CoinsMenu6"})
      Check(panel, controls, size);
    Check("AdvertView", Camera("AdvertCamera"), size);
    // The storage notice with its longest words.
    Find("NoticeView")
        ->GetTransform()
        .Find("Words")
        ->GetObject()
        .GetComponent<engine::TextMesh>()
        ->SetText(
            "Your saved progress could not be read.\nThis game starts afresh and will not be saved over it.");
    Check("NoticeView", Camera("NoticeCamera"), size);
  }
}

TEST_F(PanelShapes, LevelPanelsFitEveryScreen) {
  LoadLevel(4);
  const engine::Camera& controls =
      *engine_->Scenes().ActiveScene()->Find("HUD")->GetComponent<game::HudLayout>()->ControlsCam.Get();
  for (const Size& size : kSizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " at " << size.pixelsPerInch
                                    << " ppi");
    Resize(size);
    // The start panel leaves the HUD's counters, timer and mini-map in view.
    const game::HudLayout& hud = *Find("HUD")->GetComponent<game::HudLayout>();
    std::vector<Placed> shown{{"MiniMap", game::MiniMapBox(Vec2(size.width, size.height), hud.Metrics())}};
    for (const game::HudLayout::Item& item : hud.Items())
      if (item.slot != game::HudSlot::Centre && item.object && item.object->ActiveInHierarchy())
        shown.push_back({item.object->Name(), Box(*item.object, controls)});
    Check("StartMenu", controls, size, shown);
    // The results board with its longest note under DOUBLE COINS (no advert ready, or one that failed).
    Find("DoubleRewardNote")
        ->GetComponent<engine::TextMesh>()
        ->SetText("The advert did not play:\nno coins this time.");
    for (const char* panel : {"PauseMenu", "GameLostMenu", "ScoreBoard"}) Check(panel, controls, size);
  }
}

TEST(PanelFlow, RowsWrapWhenTheWidthIsShortAndStayCentred) {
  const std::vector<std::vector<Vec2>> rows = {{{2, 1}}, {{3, 1}, {3, 1}, {3, 1}}};
  const game::FlowResult wide = game::FlowRows(rows, 20.0f, 0.5f);
  EXPECT_FLOAT_EQ(wide.size.x, 10.0f);
  EXPECT_FLOAT_EQ(wide.size.y, 2.5f);
  EXPECT_FLOAT_EQ(wide.centres[1][0].x, -3.5f);
  EXPECT_FLOAT_EQ(wide.centres[1][2].x, 3.5f);
  const game::FlowResult narrow = game::FlowRows(rows, 7.0f, 0.5f);  // two abreast, then one
  EXPECT_FLOAT_EQ(narrow.size.x, 6.5f);
  EXPECT_FLOAT_EQ(narrow.size.y, 4.0f);
  EXPECT_FLOAT_EQ(narrow.centres[1][2].x, 0.0f);
  EXPECT_LT(narrow.centres[1][2].y, narrow.centres[1][0].y);
  EXPECT_FLOAT_EQ(narrow.centres[0][0].y, 1.5f);  // the block is centred on 0
}

}  // namespace
