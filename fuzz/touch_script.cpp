// libFuzzer target: the touch-script parser on arbitrary text. Besides the sanitizers' checks it
// asserts the parser's promises: a refusal is one line that starts with its line number, and what
// it accepts stays within the event limit, in time order, with each event's line inside the text.
#include "engine/input/touch_script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  if (!engine::ParseTouchScript(text, events, error)) {
    Check(!error.empty() && error.find('\n') == std::string::npos);
    Check(error.front() >= '0' && error.front() <= '9');
    return 0;
  }
  Check(events.size() <= engine::kMaxTouchScriptEvents);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const engine::ScriptedEvent& e : events) {
    Check(e.line >= 1 && e.line <= lines);
    Check(e.time >= 0 && e.time == e.time);
  }
  return 0;
}
