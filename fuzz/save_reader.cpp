// libFuzzer target: the player record reader on arbitrary bytes. Besides the sanitizers' checks it
// asserts that a record the reader accepts survives a write and a second read unchanged, that the
// repair steps applied after loading leave nothing out of range, and that rejections carry a reason.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_check.h"
#include "game/progress/player_details.h"
#include "game/progress/player_details_reader.h"
#include "game/progress/player_details_writer.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::RecordReadResult read = game::ReadPlayerDetails(std::span<const std::uint8_t>(data, size));
  if (!read.details) {
    Check(!read.error.empty() && read.error.find('\n') == std::string::npos);
    return 0;
  }
  const game::PlayerDetails& record = *read.details;
  game::RecordReadResult again = game::ReadPlayerDetails(game::WritePlayerDetails(record));
  Check(again.details && *again.details == record);

  const game::RecordShape shape;
  game::PlayerDetails used =
      record.GameUpdateVersion < shape.GameUpdateVersion ? game::MigrateDetails(record) : record;
  game::KeepInRange(used);
  Check(used.LevelsStatus.size() >= 10 && used.AchievementsCount.size() >= 5 &&
        used.LevelAchStatus.size() >= 5 && used.GameAchStatus.size() >= 5);
  Check(used.PlayerStaminaLevel >= 0 && used.PlayerStaminaLevel <= game::kMaxStaminaLevel);
  Check(used.PlayerCoins >= 0 && used.PlayerBoosters >= 0);
  for (int tier : used.LevelAchStatus) Check(tier >= -1 && tier < game::kLevelAchTiers);
  for (int tier : used.GameAchStatus) Check(tier >= -1 && tier < game::kGameAchTiers);
  return 0;
}
