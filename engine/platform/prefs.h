#pragma once
// The preferences store: small string and integer settings by key, kept in one file.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/file_io.h"

namespace engine {

/// Values live in memory; nothing reaches the file until Save(). A key holds either a string or an
/// int: reading it as the other type yields the caller's default, as does reading a missing key.
class Prefs {
 public:
  /// An empty store that Save() writes to `filePath`.
  explicit Prefs(std::string filePath) : path_(std::move(filePath)) {}

  /// Reads the store from `filePath`, after removing temporary files a killed save left beside it.
  /// A missing file gives an empty store. So does a file that was read but is not a JSON object; it
  /// is first moved aside to "<file>.bad" so nothing is lost. A file that cannot be read at all
  /// (permissions, I/O error, not a regular file) stays where it is, and every Save() of this store
  /// is refused so that it is never replaced by defaults. Either way `warning` (if given) receives
  /// one line.
  static Prefs Load(std::string filePath, std::string* warning = nullptr);

  /// The store that file text `text` holds (`filePath` is where Save() would write it); nothing, with
  /// why in `reason` ("is not valid JSON", "is not a JSON object"), when the text is not a store.
  /// Keys of other kinds of values, or integers outside int, are left out.
  static std::optional<Prefs> Parse(std::string_view text, std::string filePath,
                                    std::string* reason = nullptr);

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// From now on Save() writes `key` as the file held it at load (or leaves it out, as it was), while
  /// reads see every change made in this run. For a setting that must not move on alone: progress
  /// whose other half cannot be saved this run.
  void KeepStoredValue(std::string_view key);

  /// The file text Save() writes (pretty JSON, one object).
  std::string Text() const;

  /// Writes every value to the file, atomically (the previous file stays whole on any failure).
  /// Refused (IoStatus::refused) when the file could not be read at load.
  IoStatus Save();
  bool SavesRefused() const { return !saveRefused_.empty(); }
  /// True when a value changed since the last load or successful Save().
  bool Dirty() const { return dirty_; }
  const std::string& FilePath() const { return path_; }

 private:
  using Value = std::variant<int, std::string>;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> loaded_;  // as the file held them, for KeepStoredValue
  std::set<std::string, std::less<>> kept_;
  bool dirty_ = false;
  std::string saveRefused_;  // why Save() must not replace the file
};

}  // namespace engine
