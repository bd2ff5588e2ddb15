#pragma once
// The autoplay bot's skill levels, as the command line names them.
#include <optional>
#include <string_view>

namespace game {

enum class BotSkill { kNovice, kAverage, kExpert };

/// "novice", "average" or "expert"; none for anything else.
std::optional<BotSkill> ParseBotSkill(std::string_view name);
const char* BotSkillName(BotSkill skill);

}  // namespace game
