// The bot's skill levels: the expert passes everything through untouched; the people see less, act
// late and aim off, from a chance of their own that leaves the game's shared sequence alone.
#include "game/app/autoplay_skill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"

namespace {

using engine::Vec3;
using game::BotIntent;
using game::BotSkill;
using game::BotSkillModel;
using game::BotView;

constexpr double kStep = 0.1;  // the bot's decision interval

BotView FieldWithTwoChasers() {
  BotView v;
  v.self = {0, 0, 0};
  v.chasers = {{3, 0, 0}, {40, 0, 0}};  // one near, one far off screen
  v.boosterGifts = {{50, 0, 0}};
  v.freeRunners = {{{5, 0, 5}, true}, {{-5, 0, 5}, true}};
  return v;
}

bool NearOnly(Vec3 p) { return std::abs(p.x) < 20 && std::abs(p.z) < 20; }

TEST(BotSkill, NamesReadBackAndOthersAreRefused) {
  for (BotSkill s : {BotSkill::kNovice, BotSkill::kAverage, BotSkill::kExpert})
    EXPECT_EQ(game::ParseBotSkill(game::BotSkillName(s)), s);
  EXPECT_FALSE(game::ParseBotSkill("Expert"));
  EXPECT_FALSE(game::ParseBotSkill(""));
}

TEST(BotSkill, TheExpertActsOnWhatItDecidesAtOnceAndAimsExactly) {
  BotSkillModel expert(BotSkill::kExpert, 1);
  BotView view = FieldWithTwoChasers();
  const BotView before = view;
  expert.Perceive(view, NearOnly, 0.0);
  EXPECT_EQ(view.chasers.size(), before.chasers.size());
  BotIntent decided;
  decided.goal = Vec3{1, 0, 2};
  decided.boost = true;
  const BotIntent acted = expert.Act(decided, 0.0, view);
  EXPECT_EQ(acted.goal, decided.goal);
  EXPECT_TRUE(acted.boost);
  const Vec3 heading = glm::normalize(Vec3{1, 0, 1});
  EXPECT_EQ(expert.Aim(heading, 0.0), heading);
  EXPECT_EQ(expert.TurnCosine(0.9986f), 0.9986f);
}

// A person acts on a decision a reaction time old: nothing before it, the decision after it.
TEST(BotSkill, PeopleActAReactionTimeAfterTheyDecide) {
  struct Case {
    BotSkill skill;
    double earliest, latest;  // seconds from the decision to acting on it
  };
  for (const Case c :
       {Case{BotSkill::kAverage, 0.2, 0.4 + kStep}, Case{BotSkill::kNovice, 0.4, 0.8 + kStep}}) {
    SCOPED_TRACE(game::BotSkillName(c.skill));
    BotSkillModel person(c.skill, 7);
    const BotView view;
    BotIntent decided;
    decided.goal = Vec3{9, 0, 9};
    double actedAt = -1;
    for (double t = 0; t < 2.0 && actedAt < 0; t += kStep)
      if (person.Act(decided, t, view).goal) actedAt = t;
    EXPECT_GE(actedAt, c.earliest - 1e-9);
    EXPECT_LE(actedAt, c.latest + 1e-9);
  }
}

TEST(BotSkill, PeopleKnowOnlyWhatTheScreenAndTheMiniMapShow) {
  BotSkillModel person(BotSkill::kAverage, 3);
  BotView view = FieldWithTwoChasers();
  person.Perceive(view, NearOnly, 0.0);
  ASSERT_LE(view.chasers.size(), 1u);
  for (const Vec3& c : view.chasers) EXPECT_TRUE(NearOnly(c));
  EXPECT_TRUE(view.boosterGifts.empty());
}

// The thumb is off by a few degrees, not by a right angle, and not always by the same amount.
TEST(BotSkill, APersonsThumbAimsNearlyButNotExactly) {
  for (BotSkill skill : {BotSkill::kAverage, BotSkill::kNovice}) {
    SCOPED_TRACE(game::BotSkillName(skill));
    BotSkillModel person(skill, 11);
    const Vec3 wanted{0, 0, 1};
    std::vector<float> errors;
    for (double t = 0; t < 30; t += kStep) {
      const Vec3 aimed = person.Aim(wanted, t);
      EXPECT_NEAR(glm::length(aimed), 1.0f, 1e-5f);
      errors.push_back(std::acos(std::min(1.0f, glm::dot(aimed, wanted))) * 57.29578f);
    }
    float most = 0, sum = 0;
    for (float e : errors) most = std::max(most, e), sum += e;
    EXPECT_GT(sum / static_cast<float>(errors.size()), 1.0f);
    EXPECT_LT(most, 60.0f);
    EXPECT_LT(person.TurnCosine(0.9986f), 0.9986f);  // small corrections are not worth a move
  }
}

// A novice remembers the boost button rarely: most decisions that want a boost press nothing.
TEST(BotSkill, ANovicePressesBoostsLateOrNotAtAll) {
  BotSkillModel novice(BotSkill::kNovice, 5), expert(BotSkill::kExpert, 5);
  const BotView view;
  BotIntent decided;
  decided.goal = Vec3{1, 0, 0};
  decided.boost = true;
  int noviceBoosts = 0, expertBoosts = 0, decisions = 0;
  for (double t = 0; t < 20; t += kStep, ++decisions) {
    noviceBoosts += novice.Act(decided, t, view).boost;
    expertBoosts += expert.Act(decided, t, view).boost;
  }
  EXPECT_EQ(expertBoosts, decisions);
  EXPECT_GT(noviceBoosts, 0);
  EXPECT_LT(noviceBoosts, decisions / 4);
}

// The same seed gives the same play, and the people's chance never moves the game's shared one.
TEST(BotSkill, SameSeedSamePlayAndTheSharedRandomSequenceIsUntouched) {
  auto play = [](std::uint64_t seed) {
    BotSkillModel novice(BotSkill::kNovice, seed);
    std::vector<float> trail;
    for (double t = 0; t < 10; t += kStep) {
      BotView view = FieldWithTwoChasers();
      novice.Perceive(view, NearOnly, t);
      BotIntent decided;
      decided.goal = Vec3{static_cast<float>(t), 0, 0};
      decided.boost = true;
      const BotIntent acted = novice.Act(decided, t, view);
      trail.push_back(acted.goal ? acted.goal->x : -1.0f);
      trail.push_back(acted.boost ? 1.0f : 0.0f);
      trail.push_back(static_cast<float>(view.chasers.size()));
      trail.push_back(novice.Aim({1, 0, 0}, t).z);
    }
    return trail;
  };
  engine::Random::Seed(123);
  const std::uint32_t expected = engine::RandomStream(123).NextU32();
  const auto a = play(42);
  EXPECT_EQ(engine::Random::NextU32(), expected);
  EXPECT_EQ(play(42), a);
  EXPECT_NE(play(43), a);
}

}  // namespace
