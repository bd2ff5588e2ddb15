// Level set-up in the real level scenes: head counts, seats, names, routes, pointers, timers and
// counters for every level, against the level tables.
#include "game/match/level_organizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/layers.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/agents/visibility_markers.h"
#include "game/base/pref_keys.h"
#include "game/camera/direction_pointer.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/maps/map_parser.h"
#include "game/match/level_summary.h"
#include "game/player/player_roles.h"
#include "game/player/player_script.h"
#include "game/scenes/scenes.h"
#include "tests/common/game_scene.h"

namespace {

using game::LevelOrganizer;

// Exact comparison of all three components. It suits positions that are copied from a list of
// points, not ones that were computed or moved by physics.
bool Same(engine::Vec3 a, engine::Vec3 b) { return glm::all(glm::equal(a, b)); }

// Sorted copies compare as multisets of points.
std::vector<engine::Vec3> Sorted(std::vector<engine::Vec3> v) {
  // Orders by x, then y, then z, so {1, 0, 2} comes before {1, 0, 3}. All three components take
  // part, so equal points end up side by side. The vector is taken by value and the caller's order
  // stays as it was.
  std::sort(v.begin(), v.end(), [](engine::Vec3 a, engine::Vec3 b) {
    return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.z < b.z);
  });
  return v;
}

// Loads a level and inspects the organizer before the match starts. The stored level is passed on
// as given, out-of-range values included, so the clamping can be tested through the same path.
class LevelSetUp : public tagfield_test::BareLevelTest {
 protected:
  // Loads the scene of `level` as the play button would, with the stored level `stored`.
  LevelOrganizer& Load(int stored, std::uint64_t seed = 1) {
    LoadLevelScene(stored, seed);
    LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
    EXPECT_NE(org, nullptr);
    return *org;
  }

  // Follows child indices down from the player's first child: {2, 0} means the first child of its
  // third child. A missing step turns the result into null and the rest of the path is skipped.
  static engine::Object* Holder(const LevelOrganizer& org, std::initializer_list<int> path) {
    engine::Object* at = org.Player->ChildAt(0);
    for (int i : path) at = at ? at->ChildAt(i) : nullptr;
    return at;
  }
};

// Derives every expected value from the level's table row and its mode, so a changed table needs
// no change here. The fixed rules, such as the ten extra runners, are repeated in the test and
// must be kept in step with the organizer.
TEST_F(LevelSetUp, EveryLevelFollowsItsRowOfTheTables) {
  for (int level = game::kFirstLevel; level <= game::kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Each level gets its own seed, 101 for level 1, so the random choices vary over the campaign
    // and still repeat between runs.
    const LevelOrganizer& org = Load(level, 100 + level);
    ASSERT_TRUE(org.SetUpError.empty()) << org.SetUpError;
    const std::string mode(game::GameModes[level]);
    const int chasers = game::TotChasers[level], runners = game::TotRunners[level];
    const int time = game::TimeCountDown[level], objects = game::ObjectsCountDown[level];
    const bool normalChaser = mode == game::kNormalChaser;
    // As a chaser the player faces ten more runners than the table names. Level 2 lists 10, so 20
    // are spawned.
    const int runnerAgents = runners + (normalChaser ? 10 : 0);

    EXPECT_EQ(org.LevelSettingsSeq, level);
    EXPECT_EQ(org.GetScene().BuildIndex(), game::LevelSettingsMaps[level]);
    EXPECT_EQ(game::GameModeName(org.GameMode), mode);
    EXPECT_EQ(prefs_->GetString(game::kPrefGameMode), mode);
    // Role 0 is the chaser and 1 the runner; NormalChaser is the one mode that gives the player
    // role 0.
    EXPECT_EQ(org.PlayerRole, normalChaser ? 0 : 1);
    EXPECT_EQ(org.TotalChasers, chasers);
    EXPECT_EQ(org.TotalRunners, runnerAgents);
    EXPECT_EQ(org.TotalPlayers, chasers + runnerAgents + 1);
    // The extra ten runners do not raise the number to catch, so level 2 counts 10. When the
    // player is a runner he counts as one of those left, so level 1 counts 10 + 1 = 11.
    EXPECT_EQ(org.TotalRunnersLeft, normalChaser ? runners : runners + 1);
    // The match counts as over until it is started, although it is not paused.
    EXPECT_TRUE(org.GameOver);
    EXPECT_FALSE(org.GamePaused);

    // Seats: chasers first, then runners, the player last; every seat named, no name twice.
    ASSERT_EQ(org.AllAgentsScripts.size(), static_cast<std::size_t>(chasers + runnerAgents));
    // One seat number indexes the agent list and the name list and is stored in the agent itself.
    // In level 1, seats 0 to 9 are chasers, 10 to 19 runners, and 20 is the player.
    for (int seq = 0; seq < chasers + runnerAgents; ++seq) {
      const game::AgentScript* agent = org.AllAgentsScripts[seq].Get();
      ASSERT_NE(agent, nullptr);
      EXPECT_EQ(agent->ThisAgentSeq, seq);
      EXPECT_EQ(agent->GetObject().Name(), org.AgentsNames[seq]);
      const bool isChaser = seq < chasers;
      EXPECT_EQ(agent->GetObject().GetComponent<game::AgentChaser>() != nullptr, isChaser);
      EXPECT_EQ(agent->GetObject().Tag(), isChaser ? "Chaser" : "Runner");
      EXPECT_EQ(agent->GetObject().Layer(), engine::kLayerBody);
      // By name: a runner whose pointer moved onto the player has one child fewer.
      const engine::Object* detection = agent->GetObject().FindChild("Detection");
      ASSERT_NE(detection, nullptr);
      EXPECT_EQ(detection->Tag(), isChaser ? "ChaserDetected" : "RunnerDetected");
      // The two sides' detection volumes sit on different layers: chasers on the seeker layer,
      // runners on the detection layer. The player's own volume follows the same rule below.
      EXPECT_EQ(detection->Layer(), isChaser ? engine::kLayerSeeker : engine::kLayerDetection);
      ASSERT_TRUE(agent->ThisAgent);
      EXPECT_TRUE(agent->ThisAgent->IsOnNavMesh());
    }
    ASSERT_NE(org.PlayerScript.Get(), nullptr);
    EXPECT_EQ(org.PlayerScript->PlayerSeq, org.TotalPlayers - 1);
    // Must stop the test if it fails, because the range built next would run past the end of the
    // list.
    ASSERT_GE(org.AgentsNames.size(), static_cast<std::size_t>(org.TotalPlayers));
    // The list may hold more names than the level has seats, so just the first TotalPlayers are
    // tested for duplicates.
    const std::set<std::string> names(org.AgentsNames.begin(), org.AgentsNames.begin() + org.TotalPlayers);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(org.TotalPlayers));

    // The player, wired to both cameras.
    ASSERT_TRUE(org.Player);
    EXPECT_EQ(org.Player->Name(), "Player");
    EXPECT_EQ(org.Player->Tag(), normalChaser ? "Chaser" : "Runner");
    // The player's detection volume can be reached by index because the pointers are hooked
    // deeper, under child 0, and do not shift child 1.
    EXPECT_EQ(org.Player->ChildAt(1)->Tag(), normalChaser ? "ChaserDetected" : "RunnerDetected");
    EXPECT_EQ(org.Player->ChildAt(1)->Layer(), normalChaser ? engine::kLayerSeeker : engine::kLayerDetection);
    EXPECT_EQ(game::MainCamScript::MainCameraScript->Target.Get(), org.Player.Get());
    EXPECT_EQ(game::MiniMapCamScript::MiniMapCameraScript->Target.Get(), org.Player.Get());
    bool onAPlayerPoint = false;
    for (engine::Vec3 p : org.PlayerPoints)
      onAPlayerPoint = onAPlayerPoint || Same(p, org.Player->GetTransform().Position());
    EXPECT_TRUE(onAPlayerPoint);

    // Timer, countdown and counter bar.
    const bool timed = mode != game::kFlagCapture && mode != game::kAreaSecure;
    // The two object modes have type 0 and no timer on screen. SelectedCountDown then holds the
    // number of objects to secure instead of seconds.
    EXPECT_EQ(org.TimerType, timed ? -1 : 0);
    EXPECT_EQ(org.SelectedCountDown, timed ? time : objects);
    if (timed) {
      EXPECT_FLOAT_EQ(org.SelectedTime, static_cast<float>(time));
      ASSERT_TRUE(org.SelectedTimer);
      EXPECT_TRUE(org.SelectedTimer->ActiveSelf());
      EXPECT_EQ(org.SelectedTimer.Get(),
                (mode == game::kTeamSurvive ? org.SurvivalModeTimer : org.NormalModeTimer).Get());
    } else {
      // Both timers are checked, since a timer left on from either layout would show in a mode
      // without a time limit.
      EXPECT_FALSE(org.NormalModeTimer->ActiveSelf());
      EXPECT_FALSE(org.SurvivalModeTimer->ActiveSelf());
    }
    EXPECT_EQ(org.CounterType, mode == game::kTeamSurvive ? 0 : 1);
    if (normalChaser) {
      // The bar shows chasers against everyone who counts. Level 2 starts at 10 + 1 = 11 out of 10
      // + 10 + 1 = 21; the ten extra runners are left out of the total.
      EXPECT_EQ(org.DisplayBarCounter, chasers + 1);
      EXPECT_EQ(org.DisplayBarCounterTotal, chasers + runners + 1);
    } else if (mode == game::kNormalRunner) {
      // Here the player is a runner, so he is in the total but not in the count: level 1 starts at
      // 10 out of 21.
      EXPECT_EQ(org.DisplayBarCounter, chasers);
      EXPECT_EQ(org.DisplayBarCounterTotal, chasers + runners + 1);
    } else if (mode != game::kTeamSurvive) {
      EXPECT_EQ(org.DisplayBarCounter, 0);
      EXPECT_EQ(org.DisplayBarCounterTotal, objects);
    }
    EXPECT_EQ(org.TotalChasersBar->ActiveSelf(), game::IsNormalMode(mode));
    EXPECT_EQ(org.TotalFlagsBar->ActiveSelf(), mode == game::kFlagCapture);
    EXPECT_EQ(org.TotalAreasBar->ActiveSelf(), mode == game::kAreaSecure);

    // Mode objects.
    EXPECT_EQ(org.AllFlagsCollections.size(),
              mode == game::kFlagCapture ? static_cast<std::size_t>(objects + 5) : 0u);
    // The number of submission points comes from the map and not from the level table, unlike the
    // flags and areas, which are the required objects plus five spare ones.
    EXPECT_EQ(org.AllFlagsSubmissions.size(),
              mode == game::kFlagCapture ? static_cast<std::size_t>(org.TotalFlagSubReqd) : 0u);
    EXPECT_EQ(org.AllAreas.size(), mode == game::kAreaSecure ? static_cast<std::size_t>(objects + 5) : 0u);

    // Panels: the start panel always, the control selection before level 1 only.
    EXPECT_TRUE(org.StartMenu->ActiveSelf());
    EXPECT_EQ(org.SelectControlsMenu->ActiveSelf(), level == 1);

    const std::optional<game::LevelSummary> summary = game::ReadLevelSummary(org.GetScene());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->level, level);
    EXPECT_EQ(summary->map, game::LevelSettingsMaps[level]);
    EXPECT_EQ(summary->mode, mode);
    EXPECT_EQ(summary->role, normalChaser ? "chaser" : "runner");
    // The summary counts the player on his side, while TotalChasers and TotalRunners leave him
    // out. Level 1 gives 10 chasers and 11 runners, level 2 gives 11 and 20.
    EXPECT_EQ(summary->chasers, chasers + (normalChaser ? 1 : 0));
    EXPECT_EQ(summary->runners, runnerAgents + (normalChaser ? 0 : 1));
  }
}

// Spells out level 1 in plain numbers, so a mistake shared by the table test and the organizer's
// arithmetic would still show.
TEST_F(LevelSetUp, Level1SeatsTwentyOneAndShowsNoPointers) {
  const LevelOrganizer& org = Load(1);
  EXPECT_EQ(org.TotalPlayers, 21);
  for (int seq = 0; seq < 10; ++seq)
    EXPECT_EQ(org.AllChasers[seq]->GetComponent<game::AgentScript>()->ThisAgentSeq, seq);
  // Runners have their own list starting at 0, but their seats continue after the ten chasers,
  // hence the offset.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(org.AllRunners[i]->GetComponent<game::AgentScript>()->ThisAgentSeq, 10 + i);
  EXPECT_EQ(org.PlayerScript->PlayerSeq, 20);
  EXPECT_EQ(org.TotalRunnersLeft, 11);
  EXPECT_EQ(org.DisplayBarCounter, 10);
  EXPECT_EQ(org.DisplayBarCounterTotal, 21);
  // No pointers in "NormalRunner": every runner keeps its pointer, inactive, as its first child.
  EXPECT_EQ(Holder(org, {1})->GetTransform().ChildCount(), 0);
  for (const auto& runner : org.AllRunners) {
    EXPECT_EQ(runner->ChildAt(0)->Name(), "DirPointer");
    EXPECT_FALSE(runner->ChildAt(0)->ActiveSelf());
    EXPECT_FALSE(runner->GetComponent<game::IfAgentVisible>()->DetectMe);
  }
}

// Each runner's pointer is moved from the runner to a holder under the player. The holder's child
// count and the runner's changed first child are the two ends of that move.
TEST_F(LevelSetUp, Level2SpawnsTwentyRunnersAndHooksTheirPointersWithoutShowingThem) {
  const LevelOrganizer& org = Load(2);
  EXPECT_EQ(org.AllRunners.size(), 20u);
  EXPECT_EQ(org.AllChasers.size(), 10u);
  EXPECT_NE(org.Player->GetComponent<game::PlayerChaser>(), nullptr);
  // Twenty runners are on the map, yet catching ten is enough.
  EXPECT_EQ(org.TotalRunnersLeft, 10);
  EXPECT_EQ(org.DisplayBarCounter, 11);
  EXPECT_EQ(org.DisplayBarCounterTotal, 21);
  EXPECT_FLOAT_EQ(org.SelectedTime, 60.0f);
  EXPECT_TRUE(org.NormalModeTimer->ActiveSelf());
  engine::Object* holder = Holder(org, {1});
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->ActiveSelf());  // the player as chaser shows it itself
  EXPECT_EQ(holder->GetTransform().ChildCount(), 20);
  for (const auto& runner : org.AllRunners) {
    EXPECT_TRUE(runner->GetComponent<game::IfAgentVisible>()->DetectMe);
    EXPECT_NE(runner->ChildAt(0)->Name(), "DirPointer");  // moved onto the player
  }
  for (engine::Transform* pointer : holder->GetTransform().Children()) {
    // ActiveSelf reads the pointer's own flag, which may be on while its holder is off. Switching
    // the holder on then reveals all the pointers at once.
    EXPECT_TRUE(pointer->GetObject().ActiveSelf());
    // The pointer sits exactly on the holder's origin, so it keeps no offset from the runner it
    // was taken from.
    EXPECT_TRUE(Same(pointer->LocalPosition(), engine::Vec3{0.0f}));
    const auto* script = pointer->GetObject().GetComponent<game::DirectionPointer>();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(script->Target->GetComponent<game::AgentRunner>(), nullptr);  // still points at its runner
  }
}

// The player is a runner here, and the holder is on from the start with one pointer for each of
// the five runners.
TEST_F(LevelSetUp, Level4TeamSurviveHasNoCounterBarAndShowsTheRunners) {
  const LevelOrganizer& org = Load(4);
  EXPECT_EQ(org.CounterType, 0);
  EXPECT_FALSE(org.TotalChasersBar->ActiveSelf());
  EXPECT_TRUE(org.SurvivalModeTimer->ActiveSelf());
  EXPECT_FLOAT_EQ(org.SelectedTime, 30.0f);
  engine::Object* holder = Holder(org, {1});
  EXPECT_TRUE(holder->ActiveSelf());
  EXPECT_EQ(holder->GetTransform().ChildCount(), 5);
  // Once the runners have taken their arrows (their first frame), no free runner shows one: only
  // a captured runner's arrow is shown in this mode (the normal one used to stay on and pile up on
  // the player's spot on the mini-map).
  engine_->Frame(0.02f);
  // The arrows are one level below the pointers, so the holder and pointers can be on while every
  // arrow is off.
  for (engine::Transform* pointer : holder->GetTransform().Children())
    for (engine::Transform* arrow : pointer->Children()) {
      SCOPED_TRACE(arrow->GetObject().Name());
      EXPECT_FALSE(arrow->GetObject().ActiveSelf());
    }
}

// The map lists more candidate points than the level uses. A runner given an unused candidate
// would carry its flag to a place where nothing can take it, so the runners' targets are compared
// with the objects actually created.
TEST_F(LevelSetUp, Level5FlagCaptureSendsRunnersOnlyToClonedSubmissionPoints) {
  const LevelOrganizer& org = Load(5);
  ASSERT_EQ(org.AllFlagsCollections.size(), 10u);
  ASSERT_EQ(org.AllFlagsSubmissions.size(), static_cast<std::size_t>(org.TotalFlagSubReqd));
  EXPECT_GT(org.TotalFlagSubPoints, org.TotalFlagSubReqd);  // the map offers more candidates
  EXPECT_EQ(org.DisplayBarCounter, 0);
  EXPECT_EQ(org.DisplayBarCounterTotal, 5);
  // Five flags are needed out of the ten placed, so a match can be won with flags left over.
  EXPECT_EQ(org.SelectedCountDown, 5);
  EXPECT_EQ(org.TimerType, 0);
  EXPECT_TRUE(org.TotalFlagsBar->ActiveSelf());
  for (const auto& flag : org.AllFlagsCollections) EXPECT_EQ(flag->Tag(), "CollectFlag");
  std::vector<engine::Vec3> cloned;
  for (const auto& sub : org.AllFlagsSubmissions) {
    EXPECT_EQ(sub->Tag(), "SubmitFlag");
    cloned.push_back(sub->GetTransform().Position());
  }
  for (const auto& runner : org.AllRunners) {
    const auto* role = runner->GetComponent<game::AgentRunner>();
    EXPECT_EQ(role->TotalFlagSubmitPoints, org.TotalFlagSubReqd);
    // Both lists are sorted first because a runner may hold the points in another order. Equality
    // then means the same points, each the same number of times.
    EXPECT_EQ(Sorted(role->FlagSubmitPointsPos), Sorted(cloned));
  }
  EXPECT_TRUE(Holder(org, {1})->ActiveSelf());
  // The flag pointers have two holders side by side: path {2, 0} for the collection points and {2,
  // 1} for the submission points.
  EXPECT_EQ(Holder(org, {2, 0})->GetTransform().ChildCount(), 10);
  EXPECT_TRUE(Holder(org, {2, 0})->ActiveSelf());
  EXPECT_EQ(Holder(org, {2, 1})->GetTransform().ChildCount(), org.TotalFlagSubReqd);
}

TEST_F(LevelSetUp, Level3AreaSecureClonesTenAreas) {
  const LevelOrganizer& org = Load(3);
  ASSERT_EQ(org.AllAreas.size(), 10u);
  for (const auto& area : org.AllAreas) EXPECT_EQ(area->Tag(), "Area");
  EXPECT_EQ(org.DisplayBarCounter, 0);
  EXPECT_EQ(org.DisplayBarCounterTotal, 5);
  EXPECT_EQ(Holder(org, {3})->GetTransform().ChildCount(), 10);
  // Ten different positions out of the map's area points.
  std::vector<engine::Vec3> at;
  for (const auto& area : org.AllAreas) at.push_back(area->GetTransform().Position());
  at = Sorted(at);
  // After sorting, two areas on one point would be neighbours, so checking adjacent pairs is
  // enough; the end iterator means that no pair was equal.
  EXPECT_EQ(std::adjacent_find(at.begin(), at.end(), Same), at.end());
}

// Checks three things: no agent loses or repeats a route point, the orders differ between agents,
// and each agent owns its list.
TEST_F(LevelSetUp, EveryAgentPatrolsItsOwnShuffledCopyOfTheRoute) {
  LevelOrganizer& org = Load(9);
  const std::vector<engine::Vec3> all = Sorted(org.RoutePointsPos);
  std::set<std::vector<float>> orders;
  for (const auto& agent : org.AllAgentsScripts) {
    EXPECT_EQ(Sorted(agent->RoutePointPositions), all);
    std::vector<float> flat;
    // Vec3 has no ordering that a std::set could use, so each route becomes a flat list of x and z
    // values, which compares by its elements and keeps the visiting order.
    for (engine::Vec3 p : agent->RoutePointPositions) flat.insert(flat.end(), {p.x, p.z});
    orders.insert(flat);
  }
  // Two agents may draw the same order by chance, so the test asks for more than half to be
  // different instead of all.
  EXPECT_GT(orders.size(), org.AllAgentsScripts.size() / 2);  // 18 points: repeats are rare
  // A later reshuffle of the level's list leaves every agent's route as it was.
  const std::vector<engine::Vec3> first = org.AllAgentsScripts[0]->RoutePointPositions;
  // Shuffles the organizer's own list in place. An agent that shared this list would see its route
  // change in the middle of a patrol.
  LevelOrganizer::ShuffleArray(org.RoutePointsPos);
  EXPECT_EQ(org.AllAgentsScripts[0]->RoutePointPositions, first);
}

// These levels have 60 agents and the player. Names index by seat, so the agents use entries 0 to
// 59 and the player entry 60.
TEST_F(LevelSetUp, SixtyAgentLevelsNameEverySeatDistinctly) {
  for (int level : {37, 45}) {
    SCOPED_TRACE(level);
    const LevelOrganizer& org = Load(level);
    EXPECT_EQ(org.TotalPlayers, 61);
    std::set<std::string> objectNames;
    for (const auto& agent : org.AllAgentsScripts) objectNames.insert(agent->GetObject().Name());
    EXPECT_EQ(objectNames.size(), 60u);
    EXPECT_EQ(objectNames.count(org.AgentsNames[60]), 0u);  // the player's seat is not an agent's
  }
}

TEST_F(LevelSetUp, TamperedStoredLevelIsClampedIntoTheCampaign) {
  struct Case {
    int stored, level;
  };
  // Covers both ends just outside the range and far beyond it: 0 and -7 become level 1, 51 and
  // 100000 become level 50. Mode and set-up must follow the clamped number, since the stored one
  // would index outside the tables.
  for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{51, 50}, Case{100000, 50}}) {
    SCOPED_TRACE(c.stored);
    const LevelOrganizer& org = Load(c.stored);
    EXPECT_EQ(org.LevelSettingsSeq, c.level);
    EXPECT_EQ(game::GameModeName(org.GameMode), game::GameModes[c.level]);
    EXPECT_TRUE(org.SetUpError.empty()) << org.SetUpError;
  }
}

// Level 45 needs 30 + 10 = 40 runner points. With 39 the set-up must stop before it creates
// anything, and leave a reason that can be read.
TEST_F(LevelSetUp, ASceneShortOfPointsSpawnsNothingAndSaysWhy) {
  game::MapParseResult parsed = game::LoadMapFile(game::MapFilePath(game::DefaultMapsDir(), 8));
  ASSERT_TRUE(parsed);
  game::MapData shortMap = *parsed.map;
  shortMap.runnerPoints.resize(39);  // level 45 needs 40
  // The builder captures the shortened map by reference, so shortMap has to stay alive until the
  // scene has been loaded.
  engine_->Scenes().Register(8, "Map08",
                             [&shortMap](engine::Scene& s) { game::BuildLevelScene(s, shortMap); });
  const LevelOrganizer& org = Load(45);
  EXPECT_EQ(org.SetUpError, "level 45 needs 40 runner spawn points, the scene has 39");
  EXPECT_TRUE(org.AllAgentsScripts.empty());
  EXPECT_FALSE(org.Player);
  // The start panel stays hidden, so the player is not offered a match that was not set up.
  EXPECT_FALSE(org.StartMenu->ActiveSelf());
}

TEST_F(LevelSetUp, TheFullestLevelRunsFramesUntouchedUntilTheMatchStarts) {
  const LevelOrganizer& org = Load(45);
  std::vector<engine::Vec3> before;
  for (const auto& agent : org.AllAgentsScripts) before.push_back(agent->GetTransform().Position());
  // Sixty frames of 0.02 s make 1.2 s of game time, enough for agents that drift, sink or topple
  // to show it.
  for (int frame = 0; frame < 60; ++frame) engine_->Frame(0.02f);
  // Confirms that the frames did not replace the organizer, since the loop below reads through the
  // reference taken before them.
  ASSERT_EQ(LevelOrganizer::LevOrgScript.Get(), &org);
  // Nobody moves before the start panel is pressed: agents have no destination and no speed.
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The 5 cm tolerance lets an agent settle a little without counting as movement.
    EXPECT_LT(glm::distance(org.AllAgentsScripts[i]->GetTransform().Position(), before[i]), 0.05f) << i;
    const engine::Vec3 up = org.AllAgentsScripts[i]->GetTransform().Up();
    // An upright figure has up.y = 1; the limit of 0.999 allows a tilt of about 2.5 degrees.
    EXPECT_GT(up.y, 0.999f) << "agent " << i << " stands upright, up = " << up.x << "," << up.y << ","
                            << up.z;
  }
  const auto summary = game::ReadLevelSummary(org.GetScene());
  ASSERT_TRUE(summary);
  // The player is the chaser here: 20 agents and him make 21, against 30 + 10 runners.
  EXPECT_EQ(summary->chasers, 21);
  EXPECT_EQ(summary->runners, 40);
}

// Pins down the number of random draws as well as the result, because an extra or missing draw
// would shift every later random choice made from the same seed.
TEST(ShuffleArray, EmptyOneAndManyPositions) {
  engine::Engine engine;
  // Empty: an empty result and no draw from the generator.
  engine::Random::Seed(5);
  // The first number after the seed is kept for comparison. If shuffling the empty list drew
  // anything, the generator would give a later number instead.
  const std::uint32_t next = engine::Random::NextU32();
  engine::Random::Seed(5);
  std::vector<engine::Vec3> none;
  EXPECT_TRUE(LevelOrganizer::ShuffleArray(none).empty());
  EXPECT_EQ(engine::Random::NextU32(), next);

  std::vector<engine::Vec3> one{{1, 2, 3}};
  const std::vector<engine::Vec3> oneOut = LevelOrganizer::ShuffleArray(one);
  ASSERT_EQ(oneOut.size(), 1u);
  EXPECT_TRUE(Same(oneOut[0], {1, 2, 3}));
  EXPECT_TRUE(Same(one[0], {1, 2, 3}));

  std::vector<engine::Vec3> many;
  for (int i = 0; i < 20; ++i) many.push_back({static_cast<float>(i), 0, 0});
  const std::vector<engine::Vec3> original = many;
  engine::Random::Seed(9);
  const std::vector<engine::Vec3> out = LevelOrganizer::ShuffleArray(many);
  // The shuffle works on its argument and also returns the result, so callers can use either one.
  EXPECT_EQ(out, many);  // the argument ends in the same order
  EXPECT_EQ(Sorted(out), original);
  // Holds for this seed; a shuffle may in principle return the starting order.
  EXPECT_NE(out, original);
  // Twenty draws were made: the generator stands where twenty draws leave it.
  engine::Random::Seed(9);
  // Repeats the draws of a 20-element shuffle, one per position with the last one included, and
  // throws the values away.
  for (int i = 0; i < 20; ++i) engine::Random::Range(i, 20);
  const std::uint32_t after = engine::Random::NextU32();
  engine::Random::Seed(9);
  std::vector<engine::Vec3> again = original;
  LevelOrganizer::ShuffleArray(again);
  // The next number matches only if the shuffle left the generator in the same state as the twenty
  // bare draws.
  EXPECT_EQ(engine::Random::NextU32(), after);
}

}  // namespace
