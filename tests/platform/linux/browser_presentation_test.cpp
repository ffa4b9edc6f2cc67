#include "platform/linux/browser_presentation.h"

#include <gtest/gtest.h>

#include "platform/linux/address_text.h"

namespace quorrix {
namespace {

constexpr const char* kBusy = "busy";

// One browser window after another, pass by pass, as PageReader reads them.
class BrowserPresentationTest : public testing::Test {
 protected:
  Presented see(const std::string& document, const std::string& address,
                const std::string& frame = "window") {
    return presentation_.present(frame, PageReading{document, address, std::nullopt});
  }

  Presented seeWithBar(const std::string& document, const std::string& address,
                       const std::string& bar, const std::string& state = "") {
    const AddressBarReading reading{bar, state == "focused", state == kBusy};
    return presentation_.present("window", PageReading{document, address, reading});
  }

  Presented seeNothing(const std::string& frame = "window") {
    return presentation_.present(frame, std::nullopt);
  }

  BrowserPresentation presentation_;
};

TEST_F(BrowserPresentationTest, SignalsAPageOnce) {
  const Presented first = see("1", "http://www.a.test/");
  EXPECT_EQ(first.address, "http://www.a.test/");
  EXPECT_TRUE(first.isVisit);
  const Presented second = see("1", "http://www.a.test/");
  EXPECT_EQ(second.address, "http://www.a.test/");
  EXPECT_FALSE(second.isVisit);
}

TEST_F(BrowserPresentationTest, SignalsTheNextPageWhenItsAddressAppears) {
  static_cast<void>(see("1", "http://a.test/"));
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  EXPECT_FALSE(see("2", "http://b.test/").isVisit);
}

// Chromium, when it is first asked, may show a document before its address bar, and
// replace it when it has built both.
TEST_F(BrowserPresentationTest, TakesADocumentThatComesWithTheBarForTheOneBeforeIt) {
  EXPECT_TRUE(see("1", "http://www.a.test/").isVisit);
  EXPECT_FALSE(seeWithBar("2", "http://www.a.test/", "a.test").isVisit);
  EXPECT_TRUE(seeWithBar("3", "http://www.a.test/", "a.test").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAnotherPageThatComesWithTheBar) {
  EXPECT_TRUE(see("1", "http://www.a.test/").isVisit);
  EXPECT_TRUE(seeWithBar("2", "http://www.b.test/", "b.test").isVisit);
}

TEST_F(BrowserPresentationTest, KeepsTheOldAddressWhileThePageHasNoDocumentYet) {
  static_cast<void>(see("1", "http://a.test/"));
  const Presented loading = seeNothing();
  EXPECT_EQ(loading.address, "http://a.test/");
  EXPECT_FALSE(loading.isVisit);
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAReloadOnceWhenItEnds) {
  static_cast<void>(see("1", "http://a.test/"));
  EXPECT_FALSE(seeNothing().isVisit);
  EXPECT_FALSE(seeNothing().isVisit);
  EXPECT_TRUE(see("2", "http://a.test/").isVisit);
  EXPECT_FALSE(see("2", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAReloadThatHappensBetweenTwoPasses) {
  static_cast<void>(see("1", "http://a.test/"));
  EXPECT_TRUE(see("2", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsNothingWhenALoadIsStopped) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test"));
  EXPECT_FALSE(seeWithBar("1", "http://a.test/", "a.test", kBusy).isVisit);
  EXPECT_FALSE(seeWithBar("1", "http://a.test/", "a.test").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAnAddressThatChangesWithinItsDocument) {
  static_cast<void>(see("1", "http://a.test/"));
  EXPECT_TRUE(see("1", "http://a.test/#top").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsBothWaysWhenATabIsChosenAndLeft) {
  static_cast<void>(see("1", "http://a.test/"));
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAWindowThatIsChosen) {
  static_cast<void>(see("1", "http://a.test/", "one"));
  EXPECT_TRUE(see("2", "http://b.test/", "two").isVisit);
  EXPECT_TRUE(see("1", "http://a.test/", "one").isVisit);
}

TEST_F(BrowserPresentationTest, ShowsNothingForAWindowThatNeverHadADocument) {
  static_cast<void>(see("1", "http://a.test/", "one"));
  const Presented fresh = seeNothing("two");
  EXPECT_EQ(fresh.address, "");
  EXPECT_FALSE(fresh.isVisit);
  EXPECT_FALSE(see("1", "http://a.test/", "one").isVisit);
}

TEST_F(BrowserPresentationTest, ShowsNothingForTheBrowsersOwnPages) {
  for (const char* own :
       {"about:blank", "chrome://newtab/", "data:text/html,a.b", "file:///a.html",
        "view-source:http://a.test/", "ftp://a.test/", "http://a.test/a b", "http://"}) {
    const Presented presented = see(own, own);
    EXPECT_EQ(presented.address, "") << own;
    EXPECT_FALSE(presented.isVisit) << own;
  }
}

TEST_F(BrowserPresentationTest, SignalsThePageToWhichTheUserComesBackFromAnOwnPage) {
  static_cast<void>(see("1", "http://a.test/"));
  static_cast<void>(see("2", "about:newtab"));
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, TakesTheSchemeInAnyCase) {
  EXPECT_EQ(see("1", "HTTPS://A.Test/").address, "HTTPS://A.Test/");
}

TEST_F(BrowserPresentationTest, SignalsAWindowThatOpensOnThePageOfAClosedOne) {
  static_cast<void>(see("1", "http://a.test/", "one"));
  presentation_.forgetFrame("one");
  EXPECT_TRUE(see("2", "http://a.test/", "two").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsNothingWhenTheBusComesBackWithTheSamePage) {
  static_cast<void>(see("1", "http://a.test/"));
  presentation_.forgetIdentities();
  EXPECT_FALSE(see("7", "http://a.test/", "another name").isVisit);
  EXPECT_TRUE(see("8", "http://a.test/", "another name").isVisit);
}

TEST_F(BrowserPresentationTest, FollowsTheBarWhenTheDocumentsAddressIsStale) {
  static_cast<void>(seeWithBar("1", "http://www.a.test/", "a.test"));
  static_cast<void>(seeWithBar("1", "http://www.a.test/", "a.test/next"));
  const Presented steady = seeWithBar("1", "http://www.a.test/", "a.test/next");
  EXPECT_EQ(steady.address, "http://www.a.test/next");
  EXPECT_TRUE(steady.isVisit);
  EXPECT_FALSE(seeWithBar("1", "http://www.a.test/", "a.test/next").isVisit);
  EXPECT_FALSE(seeWithBar("1", "http://www.a.test/next", "a.test/next").isVisit);
}

TEST_F(BrowserPresentationTest, WaitsUntilTheBarIsSteady) {
  const Presented first = seeWithBar("1", "http://a.test/", "a.test/other-tab");
  EXPECT_EQ(first.address, "http://a.test/");
  EXPECT_EQ(seeWithBar("1", "http://a.test/", "a.test").address, "http://a.test/");
}

TEST_F(BrowserPresentationTest, DoesNotTakeWhatIsBeingTyped) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test"));
  for (int pass = 0; pass < 3; ++pass) {
    const Presented typing = seeWithBar("1", "http://a.test/", "a.test/half", "focused");
    EXPECT_EQ(typing.address, "http://a.test/");
    EXPECT_FALSE(typing.isVisit);
  }
}

TEST_F(BrowserPresentationTest, DoesNotTakeATypedAddressWhoseServerHasNotAnswered) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/slo", "focused"));
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_FALSE(seeWithBar("1", "http://a.test/", "a.test/slow").isVisit);
  }
  EXPECT_TRUE(seeWithBar("2", "http://a.test/slow", "a.test/slow").isVisit);
}

TEST_F(BrowserPresentationTest, TrustsTheBarAgainOnceItMeansThePage) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/half", "focused"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/next"));
  EXPECT_EQ(seeWithBar("1", "http://a.test/", "a.test/next").address, "http://a.test/next");
}

TEST_F(BrowserPresentationTest, TrustsTheBarAgainOnceItChangesWithoutBeingFocused) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/half", "focused"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/half"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/next"));
  EXPECT_EQ(seeWithBar("1", "http://a.test/", "a.test/next").address, "http://a.test/next");
}

TEST_F(BrowserPresentationTest, KeepsTheAddressOfTheBarWhileTheUserTypes) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/next"));
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/next"));
  const Presented typing = seeWithBar("1", "http://a.test/", "b.te", "focused");
  EXPECT_EQ(typing.address, "http://a.test/next");
  EXPECT_FALSE(typing.isVisit);
}

TEST_F(BrowserPresentationTest, DoesNotTakeTheBarWhileTheDocumentIsBusy) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/next", kBusy));
  EXPECT_EQ(seeWithBar("1", "http://a.test/", "a.test/next", kBusy).address, "http://a.test/");
}

TEST_F(BrowserPresentationTest, SignalsOnceWhenTheDocumentFollowsTheBar) {
  static_cast<void>(seeWithBar("1", "http://a.test/", "a.test/b"));
  EXPECT_TRUE(seeWithBar("1", "http://a.test/", "a.test/b").isVisit);
  EXPECT_FALSE(seeWithBar("2", "http://a.test/b", "a.test/b").isVisit);
  EXPECT_TRUE(seeWithBar("3", "http://a.test/b", "a.test/b").isVisit);
}

TEST_F(BrowserPresentationTest, TakesNoBarForTheBrowsersOwnPages) {
  static_cast<void>(seeWithBar("1", "chrome://settings/", "chrome://settings"));
  EXPECT_EQ(seeWithBar("1", "chrome://settings/", "chrome://settings").address, "");
}

struct BarCase {
  const char* document;
  const char* bar;
  std::optional<std::string> address;
};

TEST(AddressText, ReadsTheBarInTheLightOfTheDocument) {
  const BarCase cases[] = {
      // The same address in short form.
      {"http://www.a.test/", "a.test", "http://www.a.test/"},
      {"http://www.a.test/", "www.a.test/", "http://www.a.test/"},
      {"https://a.test/b.html?c=d#e", "a.test/b.html?c=d#e", "https://a.test/b.html?c=d#e"},
      {"http://a.test/", "http://a.test/", "http://a.test/"},
      {"http://a.test/?q", "a.test/?q", "http://a.test/?q"},
      {"http://WWW.A.test/x", "a.test/x", "http://WWW.A.test/x"},
      {"http://me@a.test/", "a.test", "http://me@a.test/"},
      {"http://a.test/p%C3%A4ge", "a.test/p\xC3\xA4ge", "http://a.test/p%C3%A4ge"},
      {"http://a.test/p%c3%a4ge", "a.test/p\xC3\xA4ge", "http://a.test/p%c3%a4ge"},
      // Another address of the same host.
      {"http://www.a.test/", "a.test/b", "http://www.a.test/b"},
      {"https://a.test:8080/b", "a.test:8080", "https://a.test:8080/"},
      {"http://a.test/b", "a.test/?c#d", "http://a.test/?c#d"},
      {"http://a.test/", "a.test/b/", "http://a.test/b/"},
      {"http://a.test/", "a.test/\xC3\xA4?\xE2\x82\xAC", "http://a.test/%C3%A4?%E2%82%AC"},
      // Not an address of the document's host.
      {"http://a.test/", "", std::nullopt},
      {"http://a.test/", "b.test", std::nullopt},
      {"http://a.test:81/", "a.test/b", std::nullopt},
      {"http://a.test/", "a.test:81/b", std::nullopt},
      {"http://a.test/", "https://a.test/b", std::nullopt},
      {"http://a.test/", "a.test is a host", std::nullopt},
      {"http://a.test/", "a.test/b\tc", std::nullopt},
      {"http://a.test/", "a", std::nullopt},
  };
  for (const BarCase& c : cases) {
    EXPECT_EQ(addressFromBar(c.document, c.bar), c.address) << c.document << " with " << c.bar;
  }
}

TEST(AddressText, FindsTheHost) {
  EXPECT_EQ(hostOf("http://www.a.test/b"), "www.a.test");
  EXPECT_EQ(hostOf("HTTPS://me:secret@a.test:81?b"), "a.test:81");
  EXPECT_EQ(hostOf("http://a.test"), "a.test");
}

TEST_F(BrowserPresentationTest, PresentsNoUserNameAndPassword) {
  const Presented page = see("1", "http://anna:tulip7@www.a.test:8080/b@c?d");
  EXPECT_EQ(page.address, "http://www.a.test:8080/b@c?d");
  EXPECT_TRUE(page.isVisit);
  EXPECT_FALSE(see("1", "http://anna:tulip7@www.a.test:8080/b@c?d").isVisit);
  EXPECT_EQ(seeNothing().address, "http://www.a.test:8080/b@c?d");
}

TEST(WithoutUser, LeavesAddressesThatHaveNone) {
  EXPECT_EQ(withoutUser("https://www.a.test/b@c"), "https://www.a.test/b@c");
  EXPECT_EQ(withoutUser("http://www.a.test"), "http://www.a.test");
  EXPECT_EQ(withoutUser(""), "");
}

}  // namespace
}  // namespace quorrix
