// Which web addresses reach the platform's browser, and what a caller hears back.
#include "engine/platform/browser.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_url_opener.h"

namespace engine {
namespace {

// Records what it was handed; fails on demand.
class FakeOpener final : public UrlOpener {
 public:
  explicit FakeOpener(std::vector<std::string>& seen, bool works = true) : seen_(seen), works_(works) {}
  bool Open(const std::string& url, std::string& error) override {
    seen_.push_back(url);
    if (!works_) error = "no handler";
    return works_;
  }

 private:
  std::vector<std::string>& seen_;
  bool works_;
};

TEST(Browser, OpensOnlyAbsoluteWebAddresses) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.com", true},
      {"http://example.com/games/tagfield?ref=menu#top", true},
      {"HTTPS://Example.COM/Path", true},
      {"https://example.com:8443/x", true},
      {"https://[2001:db8::1]/x", true},
      {"https://localhost", true},
      {"", false},
      {"example.com", false},
      {"//example.com", false},
      {"/relative/path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com", false},
      {"http:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/a b", false},
      {"https://example.com\n", false},
      {"https://user:pass@example.com", false},
      {"https://example.com\\@evil.example", false},
      {"https://ex\xC3\xA4mple.com", false},
      {"https://example.com:99999999/", false},
      {"https://example.com:/", false},
      {"https://.example.com", false},
      {"https://a..b", false},
      {"https://[zz::1]/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::string> seen;
    Browser browser(std::make_unique<FakeOpener>(seen));
    std::string error;
    const OpenUrlResult result = browser.Open(c.url, &error);
    EXPECT_EQ(result, c.opens ? OpenUrlResult::kOpened : OpenUrlResult::kRefused);
    EXPECT_EQ(seen.size(), c.opens ? 1u : 0u);  // a refused address never reaches the platform
    EXPECT_EQ(browser.OpenedUrls().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(error.empty(), c.opens);
  }
  std::vector<std::string> seen;
  Browser browser(std::make_unique<FakeOpener>(seen));
  EXPECT_EQ(browser.Open(std::string("https://example.com/") + std::string(2100, 'a')),
            OpenUrlResult::kRefused);
}

TEST(Browser, APlatformFailureIsReportedAndNotCountedAsOpened) {
  std::vector<std::string> seen;
  Browser browser(std::make_unique<FakeOpener>(seen, false));
  std::string error;
  EXPECT_EQ(browser.Open("https://example.com", &error), OpenUrlResult::kFailed);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(browser.OpenedUrls().empty());
  EXPECT_NE(error.find("no handler"), std::string::npos);
}

// Says "not yet" a few times, then what it was told to.
class SlowOpener final : public UrlOpener {
 public:
  SlowOpener(int waits, UrlOpenState outcome) : waits_(waits), outcome_(outcome) {}
  bool Open(const std::string&, std::string&) override { return true; }
  UrlOpenState Progress(std::string& error) override {
    if (waits_-- > 0) return UrlOpenState::kOpening;
    if (outcome_ == UrlOpenState::kFailed) error = "no handler";
    return outcome_;
  }

 private:
  int waits_;
  UrlOpenState outcome_;
};

TEST(Browser, TheLastOpenIsFollowedUntilThePlatformKnows) {
  for (const UrlOpenState outcome : {UrlOpenState::kOpened, UrlOpenState::kFailed}) {
    Browser browser(std::make_unique<SlowOpener>(2, outcome));
    EXPECT_EQ(browser.LastOpen(), UrlOpenState::kNone);
    ASSERT_EQ(browser.Open("https://example.com/store"), OpenUrlResult::kOpened);
    EXPECT_EQ(browser.LastOpen(), UrlOpenState::kOpening);
    EXPECT_EQ(browser.LastOpen(), UrlOpenState::kOpening);
    std::string error;
    EXPECT_EQ(browser.LastOpen(&error), outcome);
    EXPECT_EQ(browser.LastOpen(&error), outcome) << "and stays known";
    EXPECT_EQ(error,
              outcome == UrlOpenState::kFailed ? "cannot open https://example.com/store: no handler" : "");
    browser.Open("javascript:alert(1)");  // refused before the platform: the last open stands
    EXPECT_EQ(browser.LastOpen(), outcome);
  }
  std::vector<std::string> seen;
  Browser failing(std::make_unique<FakeOpener>(seen, false));
  failing.Open("https://example.com");
  EXPECT_EQ(failing.LastOpen(), UrlOpenState::kFailed) << "a platform that could not start it";
}

TEST(Browser, HeadlessRunsRecordEveryAddressInOrder) {
  Engine engine;
  Browser& browser = AddBrowser(engine, MakeHeadlessUrlOpener());
  EXPECT_EQ(Browser::Find(engine), &browser);
  EXPECT_EQ(Browser::Current(), &browser);
  browser.Open("https://example.com/maker");
  browser.Open("file:///nope");
  browser.Open("https://example.com/store");
  EXPECT_EQ(browser.OpenedUrls(),
            (std::vector<std::string>{"https://example.com/maker", "https://example.com/store"}));
}

}  // namespace
}  // namespace engine
