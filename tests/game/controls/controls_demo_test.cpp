// The "ControlsDemo" scene: steered by a touch script, keys and a controller in a headless run,
// its summary reports each demo body's distance; other scenes' summaries do not have the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/program.h"

namespace {

nlohmann::ordered_json Summary(const std::vector<std::string>& args, const std::string& dataDir) {
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--headless", "--seed", "3", "--data-dir", dataDir});
  std::ostringstream out, err;
  const game::ParseResult parsed = game::ParseCommandLine(all, out, err);
  EXPECT_TRUE(parsed.options) << err.str();
  if (!parsed.options) return {};
  EXPECT_EQ(game::RunProgram(*parsed.options, out, err), 0) << err.str();
  return nlohmann::ordered_json::parse(out.str());
}

TEST(ControlsDemo, SummaryReportsHowFarEachDemoBodyWent) {
  engine::ScratchDataDir dir;
  const std::string script = dir.Path() + "/touches.txt";
  std::ofstream(script) << "# finger 1 from the pad (bottom left), finger 0 (the pointer) elsewhere\n"
                           "0.5 drag 1 165 151 240 230 2\n"
                           "3.0 down 0 900 400\n"
                           "3.2 move 0 960 400\n"
                           "4.2 up 0\n";
  const nlohmann::ordered_json idle = Summary({"--scene", "ControlsDemo", "--seconds", "5"}, dir.Path());
  const nlohmann::ordered_json steered =
      Summary({"--scene", "ControlsDemo", "--seconds", "5", "--touch-script", script}, dir.Path());
  ASSERT_TRUE(idle.contains("demo_distances"));
  std::vector<std::string> names;
  for (const auto& [name, units] : idle["demo_distances"].items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"FourWayTouch", "FourWayJoyStick2", "NewCharacter1",
                                             "LeftRightTest", "PieSlices"}));
  const auto& a = idle["demo_distances"];
  const auto& b = steered["demo_distances"];
  EXPECT_EQ(a["FourWayTouch"], 0.0);
  EXPECT_EQ(a["FourWayJoyStick2"], 0.0);
  EXPECT_GT(a["NewCharacter1"].get<double>(), 10.0) << "runs on without input, until a wall stops it";
  EXPECT_NEAR(b["FourWayTouch"].get<double>(), 3.0 * 2.0, 0.2) << "2 s at 3 units a second";
  // Held 1.2 s, 1 s of it with a deflection of 60 pixels (0.83 units at 72 pixels a unit).
  EXPECT_NEAR(b["FourWayJoyStick2"].get<double>(), 3.0 * 60 / 72, 0.2);
  EXPECT_EQ(a["LeftRightTest"], b["LeftRightTest"]);  // the walkers do not listen to input
  EXPECT_GT(a["PieSlices"].get<double>(), 0.0);

  const nlohmann::ordered_json menu = Summary({"--frames", "3"}, dir.Path());
  EXPECT_FALSE(menu.contains("demo_distances"));
  EXPECT_EQ(menu.size(), idle.size() - 1) << "the demo only adds its own field";
}

}  // namespace
