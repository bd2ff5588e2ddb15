// The --help text, written for a person: what each option does and what happens without it.
#include <string>

#include "engine/platform/storage.h"
#include "game/app/command_line.h"
#include "game/progress/player_data_setup.h"

namespace game {

// Builds the text afresh on each call, as one string that ends in a newline. The figures in it are
// typed by hand and nothing ties them to the code that acts on them, so a change there needs the
// same change here. The 0.02 s frame, the 50 frames for one second and the 30-minute limit restate
// constants in program.cpp, where the limit works out as 30 * 60 * 50 = 90000 headless frames;
// 1280x720 restates the defaults of ScreenSize.
std::string HelpText() {
  // The default data directory depends on the platform and is looked up at run time, which makes
  // it the one part of the text that is not a literal. Holding it as a std::string also matters
  // for the return below: + joins a literal to a std::string, but not two literals to each other.
  const std::string dataDir = engine::Storage::DescribeAppDirectory("", kAppDataName);
  // Adjacent literals merge before any + is applied, so the whole text is two long literals with
  // the directory between them. Each printed line needs its own newline escape, since a line break
  // in the source adds nothing. The literal before the directory ends without one, so the path and
  // its closing bracket stay on the line of the default, however long the path is. Option
  // descriptions start after 21 characters; an option that fills that width, such as
  // --touch-script FILE with its indent, has its description on the next line.
  return "Tagfield: a 3D chase game for touch screens. On 50 levels over 10 maps you are a chaser who\n"
         "catches runners by touch, or a runner who stays free, among computer-controlled agents.\n"
         "\n"
         "usage: tagfield [options]                        play in a window, from the main menu\n"
         "       tagfield --headless [options]             no window, GL or sound; a JSON summary\n"
         "       tagfield --screenshot FILE.png [options]  write the last frame rendered as a PNG\n"
         "       tagfield --dump-save FILE                 print a save file as JSON\n"
         "\n"
         "What to play\n"
         "  --level N          open campaign level N (1 to 50) on its map; it becomes the stored campaign\n"
         "                     level, as the play button would make it\n"
         "  --scene NAME       start in the scene NAME instead of the main menu: MainMenu, Map01 ... Map10.\n"
         "                     A map plays the stored level if that level is played on it, else the first\n"
         "                     level played on it; the stored level is left as it was\n"
         "\n"
         "How long\n"
         "  --frames N         stop after N frames (1 to 1000000000)\n"
         "  --seconds S        stop after S seconds of game time (0.001 to 10000000); headless frames are\n"
         "                     0.02 s, so --seconds 1 is 50 frames; screenshot frames are 1/60 s\n"
         "                     Without either, a headless run with --autoplay or --touch-script plays\n"
         "                     until the match is decided and its end is shown (at most 30 minutes of\n"
         "                     game time), any other headless run does 1 frame, a screenshot 1 frame,\n"
         "                     and a window runs until it is closed (Escape quits on a desktop). With\n"
         "                     either, a headless run still stops once the match's end is shown\n"
         "\n"
         "Without a display\n"
         "  --headless         run at a fixed frame time of 0.02 s (one physics step a frame) as fast as\n"
         "                     the machine allows, and print one JSON object, the match summary, on\n"
         "                     stdout at exit (level, map, mode, role, result, frames, head counts,\n"
         "                     coins, seed; fields not known yet are null)\n"
         "  --screenshot FILE  render at a fixed 1/60 s a frame in a window (off screen when there is no\n"
         "                     display) and write the last frame to FILE, which must end in .png\n"
         "\n"
         "Input and chance\n"
         "  --seed N           seed of the random generator, 0 to 18446744073709551615 (default: from the\n"
         "                     clock); the same seed and input give the same run\n"
         "  --touch-script FILE\n"
         "                     replay the timed touches of FILE, a text file of at most 1 MiB (format in\n"
         "                     engine/input/touch_script.h)\n"
         "  --autoplay         a bot plays the player through touches on the screen's buttons and pad:\n"
         "                     it presses play, chases or flees, fetches flags, secures areas, frees\n"
         "                     runners; deterministic with --seed\n"
         "  --screen WxH       screen size in pixels, 16 to 8192 a side (default 1280x720)\n"
         "  --adverts ok|fail|none\n"
         "                     how the advert service answers; accepted, but no adverts are shown yet\n"
         "\n"
         "Files\n"
         "  --data-dir DIR     keep the save file (PlayerDetails.dat) and the preferences (prefs.json) in\n"
         "                     DIR, created if missing (default: " +
         dataDir +
         ")\n"
         "  --dump-save FILE   print the save file FILE as JSON and exit\n"
         "\n"
         "Not available yet: --campaign N and --trace FILE are refused with a message.\n"
         "\n"
         "  --version          print the version and exit\n"
         "  -h, --help         print this help and exit\n"
         "\n"
         "Exit status: 0 when all went well, 1 when the game could not start or run, 2 for a bad\n"
         "command line (the reason is printed on stderr).\n";
}

}  // namespace game
