// The misuse checks: a wrong call names itself to the handler (in the builds the tests run).
#include "engine/core/misuse.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace {

// Installed as the misuse handler, it leaves the wrong call by an exception, so the call cannot
// carry on and the test can read the message. File and line are dropped.
void Throw(const char* what, const char* condition, const char*, int) {
  throw std::logic_error(std::string(what) + " [" + condition + "]");
}

TEST(Misuse, AskingForTheEngineWhenThereIsNoneNamesTheMistake) {
  if (!engine::MisuseChecksOn()) GTEST_SKIP() << "checks are compiled out of this build";
  // The test needs a process with no live engine, as Current would otherwise have one to return.
  ASSERT_EQ(engine::Engine::CurrentOrNull(), nullptr);
  // The previous handler is kept and put back at the end, so later tests do not run with the
  // throwing one.
  const engine::MisuseHandler before = engine::SetMisuseHandler(Throw);
  try {
    engine::Engine::Current();
    ADD_FAILURE() << "no misuse reported";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("no engine::Engine exists"), std::string::npos) << e.what();
  }
  engine::SetMisuseHandler(before);
  {
    engine::Engine engine;
    EXPECT_EQ(&engine::Engine::Current(), &engine);  // the right use reports nothing
  }
}

TEST(Misuse, TheDefaultHandlerAbortsWithTheMessage) {
  if (!engine::MisuseChecksOn()) GTEST_SKIP() << "checks are compiled out of this build";
#if GTEST_HAS_DEATH_TEST
  // The statement runs in a child process whose error output is matched as a regular expression,
  // hence the escaped parentheses.
  EXPECT_DEATH(engine::ReportMisuse("a wrong call", "x > 0", "here.cpp", 7),
               "engine misuse: a wrong call \\(x > 0 is false at here.cpp:7\\)");
#else
  GTEST_SKIP() << "no death tests here (the WebAssembly build cannot fork)";
#endif
}

struct Thing : engine::Tracked {
  int value = 7;
};

TEST(Misuse, DereferencingAHandleThatPointsAtNothingNamesTheMistake) {
  if (!engine::MisuseChecksOn()) GTEST_SKIP() << "checks are compiled out of this build";
  auto gone = std::make_unique<Thing>();
  engine::Handle<Thing> destroyed(*gone);
  gone.reset();
  auto alive = std::make_unique<Thing>();
  engine::Handle<Thing> reset(*alive);
  reset.Reset();
  // Three ways to point at nothing: never set, reset while the target lives on, and outliving the
  // target.
  const engine::Handle<Thing> cases[] = {engine::Handle<Thing>(), reset, destroyed};
  const engine::MisuseHandler before = engine::SetMisuseHandler(Throw);
  for (const engine::Handle<Thing>& h : cases) {
    try {
      // Evaluating the dereference is all that is needed; the cast discards the unused result.
      static_cast<void>(*h);
      ADD_FAILURE() << "no misuse reported";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find("points at nothing"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ((*engine::Handle<Thing>(*alive)).value, 7);  // a live target reports nothing
  engine::SetMisuseHandler(before);
}

}  // namespace
