// Whole headless runs under each answer of the advert service: the game plays the same, and the
// summary's coins count an advert watched on the way.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/program.h"

namespace {

nlohmann::json RunGame(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const game::ParseResult parsed = game::ParseCommandLine(args, out, err);
  EXPECT_TRUE(parsed.options) << err.str();
  if (!parsed.options) return {};
  EXPECT_EQ(game::RunProgram(*parsed.options, out, err), 0) << err.str();
  return nlohmann::json::parse(out.str());
}

TEST(AdvertsRun, ALevelPlaysToItsEndTheSameWithOrWithoutAdverts) {
  nlohmann::json first;
  for (const char* mode : {"ok", "fail", "none"}) {
    SCOPED_TRACE(mode);
    engine::ScratchDataDir dir;
    const nlohmann::json j = RunGame({"--headless", "--autoplay", "--level", "1", "--seed", "3", "--adverts",
                                      mode, "--data-dir", dir.Path()});
    EXPECT_NE(j["result"], "running");
    if (first.is_null())
      first = j;
    else
      EXPECT_EQ(j, first);
  }
}

TEST(AdvertsRun, TheSummaryCountsCoinsFromAnAdvert) {
  engine::ScratchDataDir dir;
  const std::string script = dir.Path() + "/watch.txt";
  // Name, coins button, watch, then the close button once the 15-second advert is over.
  std::ofstream(script) << "1.0 text \"Ana\\n\"\n2.0 tap 0 @CoinsMenuButton\n3.0 tap 0 @WatchAdButt\n19.5 "
                           "tap 0 @CloseAdvertButt\n";
  const nlohmann::json j =
      RunGame({"--headless", "--touch-script", script, "--seconds", "21", "--data-dir", dir.Path()});
  EXPECT_EQ(j["scene"], "MainMenu");
  EXPECT_EQ(j["coins_after"].get<int>() - j["coins_before"].get<int>(), 500);
}

}  // namespace
