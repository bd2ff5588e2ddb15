#pragma once
// Standard output as a program's result: summaries and dumps that a caller reads must either reach
// it whole or make the program fail, never vanish with exit status 0.

#include <string>

namespace engine {

/// Call first thing in main. A standard stream the program was started without (`>&-`) is given a
/// read-only /dev/null, so that files opened later cannot take its number (a summary printed into
/// the player record) and every write to it fails, as it should.
void KeepStandardStreamsOpen();

/// Flushes standard output (C++ streams and stdio alike) and checks that it was delivered. False,
/// with a one-line reason in `error`, when anything written to it was not (a full disk, a closed
/// stream). Call once, when the program has written its last output.
bool FinishStandardOutput(std::string& error);

}  // namespace engine
