/*
 * Reads a player record file, parses it and prints its members as a line of JSON, stopping with
 * one error line and result 1 at the first stage that fails.
 */
#include "game/progress/dump_save.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/platform/file_io.h"
#include "game/progress/player_details_format.h"
#include "game/progress/player_details_reader.h"
#include "game/progress/player_record_file.h"

namespace game {

int DumpSaveFile(const std::string& path, std::ostream& out, std::ostream& err) {
  // The read is capped at kMaxRecordFileBytes, and a missing file is told apart from other
  // failures to get its own message.
  engine::FileRead read = engine::ReadFileBytes(path, kMaxRecordFileBytes);
  if (read.outcome == engine::ReadOutcome::kMissing) {
    err << "tagfield: " << path << ": no such file\n";
    return 1;
  }
  if (read.outcome != engine::ReadOutcome::kOk) {
    err << "tagfield: " << read.error << "\n";
    return 1;
  }
  RecordReadResult parsed = ReadPlayerDetails(read.bytes);
  if (!parsed.details) {
    err << "tagfield: " << path << ": not a valid player record: " << parsed.error << "\n";
    return 1;
  }
  const PlayerDetails& d = *parsed.details;
  // The ordered variant keeps keys as inserted; plain nlohmann::json would sort them by name.
  nlohmann::ordered_json doc;
  doc["class"] = nrbf::kClassName;
  doc["GameUpdateVersion"] = d.GameUpdateVersion;
  doc["PlayerStaminaLevel"] = d.PlayerStaminaLevel;
  doc["PlayerCoins"] = d.PlayerCoins;
  doc["PlayerBoosters"] = d.PlayerBoosters;
  doc["AchievementsCount"] = d.AchievementsCount;
  doc["LevelAchStatus"] = d.LevelAchStatus;
  doc["GameAchStatus"] = d.GameAchStatus;
  doc["LevelsStatus"] = d.LevelsStatus;
  // Called without an indent, dump() puts no line breaks between members.
  out << doc.dump() << "\n";
  return 0;
}

}  // namespace game
