/*
 * Keeps settings in an in-memory map and converts it to and from one JSON object. Load reads the
 * file and hands its text to Parse; when that fails, the file is moved aside and an empty store is
 * returned. Setters touch only values_ and dirty_, and Save writes what Text builds. Two further
 * members guard the file: saveRefused_ blocks every save when the existing file could not be read
 * or kept, and kept_ makes Text take chosen keys from the loaded_ snapshot.
 */
#include "engine/platform/prefs.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {
namespace {
// Preferences are a handful of short values; anything bigger is not ours.
constexpr std::size_t kMaxPrefsFileBytes = 1 << 20;
}  // namespace

Prefs Prefs::Load(std::string filePath, std::string* warning) {
  Prefs prefs(std::move(filePath));
  RemoveLeftoverTemporaries(prefs.path_);
  FileRead read = ReadFileBytes(prefs.path_, kMaxPrefsFileBytes);
  // A first run ends here: no warning, and saving stays allowed.
  if (read.outcome == ReadOutcome::kMissing) return prefs;
  if (read.outcome == ReadOutcome::kFailed) {
    // The file may still hold good settings, so a non-empty reason here makes every later Save
    // refuse.
    prefs.saveRefused_ = "it could not be read at start (" + read.error + ")";
    if (warning)
      *warning = "cannot read preferences: " + read.error +
                 "; using default preferences, and this run will not save over the file";
    return prefs;
  }

  // Stands for the oversized case only; otherwise Parse replaces it with its own reason, and both
  // cases go on to the move below.
  std::string reason = "is too large to be ours";
  if (read.outcome != ReadOutcome::kTooLarge) {
    std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    if (std::optional<Prefs> parsed = Parse(text, prefs.path_, &reason)) return std::move(*parsed);
  }
  std::string backup;
  IoStatus moved = MoveAsideAsBad(prefs.path_, &backup);
  // A file we could not move would be destroyed by the next save.
  if (!moved) prefs.saveRefused_ = "the invalid file could not be kept (" + moved.error + ")";
  if (warning)
    *warning = "preferences file " + prefs.path_ + " is invalid: it " + reason +
               (moved ? "; kept as " + backup
                      : "; could not keep it (" + moved.error + "), so this run will not save over it") +
               "; using default preferences";
  return prefs;
}

std::optional<Prefs> Prefs::Parse(std::string_view text, std::string filePath, std::string* reason) {
  // parse() without exceptions: a malformed file yields a discarded value. Its parser is iterative,
  // so deep nesting cannot exhaust the stack.
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (reason) *reason = doc.is_discarded() ? "is not valid JSON" : "is not a JSON object";
    return std::nullopt;
  }
  Prefs prefs(std::move(filePath));
  // Booleans, fractions, nulls, arrays and nested objects match neither branch and are dropped, so
  // the next Save leaves them out of the file.
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      prefs.values_[key] = value.get<std::string>();
    } else if (value.is_number_integer()) {
      // Values outside int's range were never written by us; leave such keys at their defaults.
      if (value.is_number_unsigned()) {
        // The parser stores non-negative integers as unsigned, so they are compared as unsigned:
        // 3000000000 exceeds int's maximum of 2147483647 and is skipped instead of wrapping to a
        // negative value.
        auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
          prefs.values_[key] = static_cast<int>(u);
      } else {
        auto i = value.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
          prefs.values_[key] = static_cast<int>(i);
      }
    }
  }
  // Taken after filtering and changed by neither the setters nor Save, so kept keys go on being
  // written as they were at load.
  prefs.loaded_ = prefs.values_;
  return prefs;
}

void Prefs::KeepStoredValue(std::string_view key) { kept_.emplace(key); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  // The type is checked as well as the key, so a stored int read as a string gives the fallback
  // instead of throwing.
  if (it != values_.end())
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

void Prefs::SetString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  // Set even when the new value equals the old one; the delete methods mark the store only if
  // something was removed.
  dirty_ = true;
}

void Prefs::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  dirty_ = true;
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string Prefs::Text() const {
  nlohmann::json doc = nlohmann::json::object();
  auto put = [&doc](const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int>(&value))
      doc[key] = *i;
    else
      doc[key] = std::get<std::string>(value);
  };
  // Kept keys come from loaded_ alone. If the file held 3 and this run set 5, 3 is written; a kept
  // key deleted in this run is written back, and one the file lacked is left out.
  for (const auto& [key, value] : values_)
    if (!kept_.contains(key)) put(key, value);
  for (const std::string& key : kept_)
    if (auto it = loaded_.find(key); it != loaded_.end()) put(key, it->second);
  // A name typed on a device may hold bytes that are not UTF-8; replace them rather than throw.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

IoStatus Prefs::Save() {
  // Checked before any write, so the existing file is not touched.
  if (!saveRefused_.empty()) return IoStatus::Refused("not saving over " + path_ + ": " + saveRefused_);
  IoStatus written = WriteFileAtomically(path_, Text());
  // Cleared only on success, so after a failed write Dirty() still shows unsaved changes.
  if (written) dirty_ = false;
  return written;
}

}  // namespace engine
