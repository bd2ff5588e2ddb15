/*
 * Checks that an address is a plain absolute web address, hands it to the platform's opener and
 * remembers how that went. Open sets the state and LastOpen advances it, asking the opener only
 * while it is kOpening, so a final answer stays until the next accepted Open. A refused address
 * changes neither the state nor the stored error.
 */
#include "engine/platform/browser.h"

#include "engine/core/engine.h"

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;  // what every browser accepts

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds only `a`, so `b` must already be lower case: "HTTP" matches "http", but not the other way
// round.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

bool ValidHostName(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.') return false;
  return host.find("..") == std::string_view::npos;
}

// The part after "host:": 1 to 5 digits.
bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!IsDigit(c)) return false;
  return true;
}

bool ValidIpv6(std::string_view bracketed) {
  // Four characters is the shortest form, "[::]".
  if (bracketed.size() < 4 || bracketed.front() != '[' || bracketed.back() != ']') return false;
  for (char c : bracketed.substr(1, bracketed.size() - 2))
    if (!IsDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F') && c != ':' && c != '.')
      return false;
  return true;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  // Where char is signed, non-ASCII bytes are negative and fail the first test; where it is
  // unsigned, they fail the second.
  for (char c : url)
    if (c <= 0x20 || c >= 0x7F || c == '\\') return false;  // also rejects every byte of non-ASCII text
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, colon);
  if (!EqualsIgnoringCase(scheme, "http") && !EqualsIgnoringCase(scheme, "https")) return false;
  const std::string_view rest = url.substr(colon + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;  // "https://bank.com@evil.example"
  std::string_view host = authority;
  // Brackets come first because an IPv6 address has colons of its own, which the port search below
  // would split at.
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view after = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!ValidIpv6(host)) return false;
    return after.empty() || (after.front() == ':' && ValidPort(after.substr(1)));
  }
  // "a.com:8080" becomes host "a.com" and port "8080"; "a.com:" is refused, as its port is empty.
  if (const std::size_t portAt = host.find(':'); portAt != std::string_view::npos) {
    if (!ValidPort(host.substr(portAt + 1))) return false;
    host = host.substr(0, portAt);
  }
  return ValidHostName(host);
}

Browser* Browser::Find(const Engine& engine) { return engine.FindSystem<Browser>(); }

Browser* Browser::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? Find(*engine) : nullptr;
}

OpenUrlResult Browser::Open(std::string_view url, std::string* error) {
  if (!IsOpenableWebAddress(url)) {
    if (error) *error = "not an absolute http or https address";
    return OpenUrlResult::kRefused;
  }
  std::string address(url);
  std::string why;
  if (!opener_->Open(address, why)) {
    // The address is not added to opened_, which lists only those the opener accepted.
    lastError_ = "cannot open " + address + ": " + why;
    last_ = UrlOpenState::kFailed;
    if (error) *error = lastError_;
    return OpenUrlResult::kFailed;
  }
  last_ = UrlOpenState::kOpening;
  lastError_.clear();
  opened_.push_back(std::move(address));
  return OpenUrlResult::kOpened;
}

UrlOpenState Browser::LastOpen(std::string* error) {
  if (last_ == UrlOpenState::kOpening) {
    std::string why;
    last_ = opener_->Progress(why);
    // opened_ cannot be empty here: only Open sets kOpening, and it appends the address in the
    // same call.
    if (last_ == UrlOpenState::kFailed) lastError_ = "cannot open " + opened_.back() + ": " + why;
  }
  if (error) *error = lastError_;
  return last_;
}

Browser& AddBrowser(Engine& engine, std::unique_ptr<UrlOpener> opener) {
  return engine.AddSystem(std::make_unique<Browser>(std::move(opener)));
}

}  // namespace engine
