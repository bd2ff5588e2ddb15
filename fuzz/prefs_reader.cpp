// libFuzzer target: the preferences reader on arbitrary file text. Besides the sanitizers' checks it
// asserts that a refusal gives its reason, and that what is accepted is written out as text that
// reads back to the same store (a name of any bytes included).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/prefs.h"
#include "fuzz/fuzz_check.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  const std::optional<engine::Prefs> prefs = engine::Prefs::Parse(text, "prefs.json", &reason);
  if (!prefs) {
    Check(!reason.empty());
    return 0;
  }
  const std::string written = prefs->Text();
  const std::optional<engine::Prefs> again = engine::Prefs::Parse(written, "prefs.json", &reason);
  Check(again.has_value());
  Check(again->Text() == written);
  return 0;
}
