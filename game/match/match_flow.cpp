// The organizer's match: the countdown before the start, the start of every participant and of the
// hazards, the once-per-second check that decides the match, the displayed timer, pause and
// resume, and the end with its banners.
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/agents/agent_script.h"
#include "game/agents/enemy_area.h"
#include "game/agents/enemy_script.h"
#include "game/camera/main_cam_script.h"
#include "game/match/level_organizer.h"
#include "game/match/match_timer.h"
#include "game/player/player_script.h"
#include "game/progress/score_board_menu.h"

namespace game {

namespace {
constexpr float kStartDelay = 4.0f;         // seconds from the play button to the start of play
constexpr float kCheckInterval = 1.0f;      // the deciding check
constexpr float kLastRunnerSeconds = 3.0f;  // the last-runner message
constexpr int kVictoryBonus = 100;

// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Show = engine::SetActiveIfLive;
}  // namespace

void LevelOrganizer::DrawMatchDisplays() {
  RunnersCounter(0);
  if (CounterType != 0) DisplayCounter(0);
  if (TimerType != 0)
    if (engine::TextMesh* text = SelectedTimerText.Get()) text->SetText(FormatTimerText(SelectedTime));
}

void LevelOrganizer::StartTheGame() {
  // Once per match: a second press would count the match down twice and start everyone twice.
  if (phase_ != Phase::SetUp || !SetUpError.empty()) return;
  phase_ = Phase::CountingDown;
  Show(StartCountDownObj, true);
  if (MainCamScript* cam = MainCameraScript.Get()) cam->StartTheGame();
  Invoke([this] { StartGameNow(); }, kStartDelay);
}

void LevelOrganizer::StartGameNow() {
  Show(PlayerControlsObj, true);
  ReadyMemoryForPlay();  // what the countdown took of it
  GameOver = false;
  phase_ = Phase::Running;
  startedAt_ = engine::Time::TimeSinceStartPrecise();
  StartRoutine(GameStarted());
  StartRoutine(InstantiateGifts());
  if (game::PlayerScript* player = PlayerScript.Get()) player->StartTheGame();
  for (const engine::Handle<AgentScript>& agent : AllAgentsScripts)
    if (AgentScript* a = agent.Get()) a->StartTheGame();
  OnOffObstructions(false);
  StartEnemyAreas();
  // Paused during the countdown: everything started above freezes at once.
  if (GamePaused) {
    GamePaused = false;
    SetGameStatus(true);
  }
}

engine::Routine LevelOrganizer::GameStarted() {
  for (bool first = true;; first = false) {
    if (!first && TotalRunnersLeft == 1 && !LastRunnerMsgDone) {
      StartRoutine(DisableThisObject(LastRunnerMsg, kLastRunnerSeconds));
      LastRunnerMsgDone = true;
    }
    if (SelectedCountDown <= 0) {
      GameOver = true;
      GameIsOver(TotalRunnersLeft <= 0, TotalRunnersLeft > 0);
      co_return;
    }
    if (TotalRunnersLeft <= 0) {
      GameOver = true;
      GameIsOver(true, false);
      co_return;
    }
    if (TimerType < 0 && !GamePaused) --SelectedCountDown;
    co_await engine::Wait(kCheckInterval);
  }
}

void LevelOrganizer::Update() {
  if (!GameOver && !GamePaused && TimerType != 0) DisplayTime();
}

void LevelOrganizer::DisplayTime() {
  SelectedTime += engine::Time::DeltaTime() * static_cast<float>(TimerType);
  if (engine::TextMesh* text = SelectedTimerText.Get()) text->SetText(FormatTimerText(SelectedTime));
}

void LevelOrganizer::PlayerCaught() {
  TotalRunnersLeft = 0;
  RunnersCounter(0);
}

void LevelOrganizer::SetGameStatus(bool PauseTheGame) {
  // Outside a running match there is nothing to freeze or resume: resuming after the end would
  // restart the agents and the hazards and replace the win and lose poses. Before the start the
  // wish is kept, and the match starts paused.
  if (phase_ == Phase::SetUp || phase_ == Phase::CountingDown) {
    GamePaused = PauseTheGame;
    return;
  }
  if (phase_ != Phase::Running || GamePaused == PauseTheGame) return;
  GamePaused = PauseTheGame;
  for (const engine::Handle<AgentScript>& agent : AllAgentsScripts)
    if (AgentScript* a = agent.Get()) a->SetGameStatus(PauseTheGame);
  if (game::PlayerScript* player = PlayerScript.Get()) player->SetGameStatus(PauseTheGame);
  HoldObstructions(PauseTheGame);
  OnOffEnemies(PauseTheGame);
  HoldFigures(PauseTheGame);
}

// Left while paused (home from the pause panel): the next screen's water moves again.
void LevelOrganizer::OnDestroy() {
  if (engine::RenderSystem* render = engine::RenderSystem::Find(GetScene().GetEngine()); render && holding_)
    render->HoldSurfaceTime(false);
}

void LevelOrganizer::HoldFigures(bool hold) {
  holding_ = hold;
  if (engine::RenderSystem* render = engine::RenderSystem::Find(GetScene().GetEngine()))
    render->HoldSurfaceTime(hold);
  auto holdOne = [hold](const engine::Handle<engine::Animator>& animator) {
    if (engine::Animator* a = animator.Get()) a->held = hold;
  };
  for (const engine::Handle<AgentScript>& agent : AllAgentsScripts)
    if (AgentScript* a = agent.Get()) holdOne(a->ThisAnimator);
  if (game::PlayerScript* player = PlayerScript.Get()) holdOne(player->PlayerAnimator);
  for (const engine::Handle<EnemyArea>& area : AllEnemyAreaScripts)
    if (EnemyArea* a = area.Get())
      for (const engine::Handle<EnemyScript>& enemy : a->AllEnemiesScripts)
        if (EnemyScript* e = enemy.Get()) holdOne(e->ThisAnimator);
}

void LevelOrganizer::GameIsOver(bool ChasersWon, bool RunnersWon) {
  decidedAt_ = engine::Time::TimeSinceStartPrecise();
  phase_ = Phase::Decided;
  OnOffObstructions(true);
  OnOffEnemies(true);
  for (const engine::Handle<AgentScript>& agent : AllAgentsScripts)
    if (AgentScript* a = agent.Get())
      a->FinishTheGame(a->GetObject().CompareTag("Chaser") ? ChasersWon : RunnersWon);

  game::PlayerScript* player = PlayerScript.Get();
  if (!player) {
    StartRoutine(SettleAfterTheEnd());
    return;
  }
  const engine::Object& o = player->GetObject();
  const bool chaser = o.CompareTag("Chaser"), runner = o.CompareTag("Runner") || o.CompareTag("Captured");
  if ((chaser && ChasersWon) || (runner && RunnersWon)) {
    phase_ = Phase::Won;
    Show(PlayerVictory, true);
    ScoreBoardMenu* board = ScoreBoardMenu::ScoreBoardScript.Get();
    if (board) board->AchievementScore += kVictoryBonus;
    player->FinishTheGame(true);
    if (board) board->ShowTopTen();
  } else if ((chaser && RunnersWon) || (runner && ChasersWon)) {
    phase_ = Phase::Lost;
    Show(PlayerDefeat, true);
    player->FinishTheGame(false);
  }
  StartRoutine(SettleAfterTheEnd());
}

// The end poses play until the defeat menu or the board comes up; then the level behind it stands
// still, so a board left on screen costs no drawing.
engine::Routine LevelOrganizer::SettleAfterTheEnd() {
  co_await engine::Wait(static_cast<float>(kEndSeconds));
  HoldFigures(true);
  if (phase_ == Phase::Lost) Show(PlayerDefeatMenu, true);
}

engine::Routine LevelOrganizer::DisableThisObject(engine::Handle<engine::Object> SelectedObject,
                                                  float SelectedTime) {
  Show(SelectedObject, true);
  co_await engine::Wait(SelectedTime);
  Show(SelectedObject, false);
}

const char* LevelOrganizer::MatchPhase() const {
  switch (phase_) {
    case Phase::SetUp:
      return "setup";
    case Phase::CountingDown:
      return "countdown";
    case Phase::Running:
      return GamePaused ? "paused" : "running";
    case Phase::Won:
      return "won";
    case Phase::Lost:
      return "lost";
    case Phase::Decided:
      break;
  }
  return nullptr;  // decided, but the player took neither side
}

std::optional<double> LevelOrganizer::MatchSeconds() const {
  if (phase_ != Phase::Won && phase_ != Phase::Lost && phase_ != Phase::Decided) return std::nullopt;
  return decidedAt_ - startedAt_;
}

std::optional<double> LevelOrganizer::EndSettledAt() const {
  if (!MatchSeconds()) return std::nullopt;
  return decidedAt_ + kEndSeconds;
}

}  // namespace game
