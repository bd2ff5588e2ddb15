#pragma once
// `tagfield --dump-save FILE`: shows what a player record file holds.
#include <iosfwd>
#include <string>

namespace game {

/// Prints the record in `path` to `out` as one JSON object on one line: "class" (the serialised class
/// name) and the eight members in file order, values as stored (no migration, no clamping). For a
/// missing, unreadable or invalid file prints one line "tagfield: <reason>" to `err` and returns 1;
/// otherwise returns 0. Never changes or moves the file.
int DumpSaveFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace game
