#pragma once
// The deeds the player's role components count during a match, each with its achievement index
// and the words its achievement line uses ("Catch " 5 " players").
#include <array>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

class PlayerScript;

/// Achievement index of each deed.
enum class Deed : int {
  TimeSurvived = 0,
  RunnersCaught = 1,
  RunnersRescued = 2,
  AreasSecured = 3,
  FlagsSecured = 4
};

struct DeedWords {
  std::string_view before, after;
};
inline constexpr std::array<DeedWords, 5> kDeedWords = {{{"Survive for ", " minutes"},
                                                         {"Catch ", " players"},
                                                         {"Rescue ", " players"},
                                                         {"Secure ", " areas"},
                                                         {"Capture ", " flags"}}};

/// Counts one deed: the match counter `counter` goes up by one. The single place where a deed is
/// booked, so the achievements hook in here once.
void CountDeed(PlayerScript& player, int& counter, Deed deed);

/// The "GameMode" preference of the engine running `scene`, `fallback` without preferences.
std::string ReadGameModePref(const engine::Scene& scene, std::string_view fallback);

}  // namespace game
