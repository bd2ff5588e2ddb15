/*
 * Assembles the results screen in one pass and hands its parts to a ScoreBoardMenu component. The
 * HUD is found as the parent of the player controls, a menu root is hung there, and the texts and
 * buttons are created under one board. Parts the menu must reach later are stored in its fields as
 * they are made. The arrangement into rows comes last, because it refers to objects that must
 * already exist. No score is worked out here: the figures start at "0" and the ranking texts start
 * empty.
 */
#include "game/panels/results_panel.h"

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/match/level_organizer.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/progress/score_board.h"
#include "game/progress/score_board_menu.h"

namespace game {

namespace {

using engine::Object;
using engine::Vec4;
using namespace menu_parts;

constexpr float kMenuZ = -3.0f;  // in front of the rest of the HUD, as the other level menus

}  // namespace

// Returns null, with nothing created, when the organizer has no player controls or these have no
// parent, so the caller must check the result. Otherwise the pointer refers to a component held by
// the new menu object.
ScoreBoardMenu* BuildResultsPanel(engine::Scene& s, LevelOrganizer& organizer, engine::Camera& controlsCamera,
                                  engine::AudioSource* buttonSound) {
  Object* controls = organizer.PlayerControlsObj.Get();
  Object* hud = controls && controls->GetTransform().Parent()
                    ? &controls->GetTransform().Parent()->GetObject()
                    : nullptr;
  if (!hud) return nullptr;
  Object& root = Part(s, *hud, "ScoreBoardMenu", {0, 0, kMenuZ});
  auto& menu = root.AddComponent<ScoreBoardMenu>();
  menu.LevOrgScript = organizer;
  menu.ControlsCam = controlsCamera;
  if (buttonSound) menu.ButtonSound = *buttonSound;

  Object& board = Part(s, root, "ScoreBoard", {0, 0, 0}, false);
  board.AddComponent<ScoreBoard>();
  menu.ScoreBoard = board;
  Backdrop(s, board, {19.0f, 10.2f, 0.1f}, kPanelColour);  // the whole screen, mini-map included
  engine::TextMesh& title = Title(s, board, "Title", "RESULTS", {0, 4.1f, 0}, 0.6f, kGold);
  // Each of these gathers several objects into one layout item, so that the ten rows, and likewise
  // the headings with their values, are arranged as a block.
  PanelLayout::Item board10, figures;
  // The rows are ranked by the match's points, before the bonus.
  engine::TextMesh& rankingLabel =
      Label(s, board, "RankingLabel", "Top ten by match points", {-3.6f, 3.6f, 0}, 0.3f, kGrey);
  // Rows step down by 0.62 from y 3.2: row 0 is at 3.2 and row 9 at 3.2 - 5.58 = -2.38. The
  // player's own rank line at -3.0 is one more step down, so changing the step or the start means
  // moving that line too.
  for (int k = 0; k < 10; ++k) {
    engine::TextMesh& row =
        Label(s, board, "TopTenText" + std::to_string(k), "", {-3.6f, 3.2f - 0.62f * k, 0}, 0.32f, kWhite);
    menu.TopTenTexts[static_cast<std::size_t>(k)] = row;
    board10.parts.push_back({row.GetObject(), false, {8.0f, 0.34f}});  // "10. a sixteen-letter name  12345"
  }
  menu.PlayerRankText = Label(s, board, "PlayerRankText", "", {-3.6f, -3.0f, 0}, 0.32f, kGold);
  // Makes a grey heading at x 3.4 and its value at x 6.4 on the same height, and adds both to the
  // figures block. The value is given an explicit size because its "0" is narrower than the
  // numbers it will hold. Only the value is returned, since the heading never changes.
  const auto figure = [&](const char* name, const char* heading, float y) -> engine::TextMesh& {
    figures.parts.push_back(
        {Label(s, board, std::string(name) + "Label", heading, {3.4f, y, 0}, 0.3f, kGrey).GetObject()});
    engine::TextMesh& value = Label(s, board, name, "0", {6.4f, y, 0}, 0.36f, kWhite);
    figures.parts.push_back({value.GetObject(), false, {1.9f, 0.36f}});
    return value;
  };
  menu.LevelScoreText = figure("LevelScoreText", "Match points", 3.0f);
  menu.AchievementScoreText = figure("AchievementScoreText", "Bonus", 2.3f);
  menu.TotalScoreText = figure("TotalScoreText", "Total", 1.6f);
  menu.PlayerTotalCoinsText = figure("PlayerTotalCoinsText", "Coins", 0.6f);
  menu.PlayerTotalBoostersText = figure("PlayerTotalBoostersText", "Boosters", -0.1f);

  const Button home =
      MakeButton(s, board, "HomeButt", {-5.0f, -3.9f, -0.2f}, {3.2f, 1.1f}, kStopColour, "HOME", 0.45f);
  menu.HomeButtColl = home.collider;
  menu.HomeButtButtAnim = home.anim;
  const Button twice = MakeButton(s, board, "DoubleRewardButt", {4.6f, -1.5f, -0.2f}, {4.4f, 1.0f},
                                  kBuyColour, "DOUBLE COINS", 0.36f);
  menu.DoubleRewardButton = *twice.object;
  menu.DoubleRewardButtColl = twice.collider;
  menu.DoubleRewardButtAnim = twice.anim;
  twice.object->SetActive(false);  // offered by the rule once the match is credited
  // The effect and the note below occupy the same spot under the double-reward button, and both
  // begin hidden.
  Object& effect = Part(s, board, "DoubleRewardEffect", {4.6f, -2.5f, -0.2f}, false);
  effect.AddComponent<engine::TextMesh>("COINS DOUBLED", 0.36f).SetColor(kGold);
  menu.DoubleRewardEffect = effect;
  engine::TextMesh& note = Label(s, board, "DoubleRewardNote", "", {4.6f, -2.5f, -0.2f}, 0.3f, kGold);
  note.SetMaxWidth(4.6f);  // the button's width: its two lines stay under it
  note.GetObject().SetActive(false);
  menu.DoubleRewardNote = note;
  const Button next = MakeButton(s, board, "NextLevelButt", {5.0f, -3.9f, -0.2f}, {5.2f, 1.1f}, kGoColour,
                                 "NEXT LEVEL", 0.4f);
  // The button's caption is looked up by its child's name, so renaming that child would leave
  // NextLevelButtText unset.
  if (engine::Transform* label = next.object->GetTransform().Find("Label"))
    menu.NextLevelButtText = label->GetObject().GetComponent<engine::TextMesh>();
  menu.NextLevelButtColl = next.collider;
  menu.NextLevelButtAnim = next.anim;
  // The rank text is read back through the menu's handle, which was filled above, and gets a
  // stated size because it is still empty. The effect and the note are pinned to the double-reward
  // button instead of being added to a row.
  menu_layout::For(board, true)  // the whole screen, mini-map included
      .Row()
      .Add(title.GetObject())
      .Add(rankingLabel.GetObject())
      .Row()
      .Add(board10)
      .Add(figures)
      .Row()
      .Add(*twice.object, true)
      .Add(menu.PlayerRankText->GetObject(), false, {7.0f, 0.34f})
      .Row()
      .Add(*home.object, true)
      .Add(*next.object, true)
      .Pin(effect, *twice.object)
      .Pin(note.GetObject(), *twice.object);
  return &menu;
}

}  // namespace game
