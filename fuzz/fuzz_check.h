#pragma once
// What a fuzz target does when a property it asserts does not hold: abort, which libFuzzer reports
// as a finding with the input that caused it.
#include <cstdlib>

namespace fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz
