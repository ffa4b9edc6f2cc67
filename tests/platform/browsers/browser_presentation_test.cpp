#include "platform/browsers/browser_presentation.h"

#include <gtest/gtest.h>

namespace quorrix {
namespace {

using std::chrono::milliseconds;

// Presents what is read from browser windows, one pass at a time.
class BrowserPresentationTest : public testing::Test {
 protected:
  Presented see(const std::string& document, const std::string& address) {
    return read(PageReading{.document = document, .address = address, .isComplete = true});
  }
  Presented seeIncomplete(const std::string& document, const std::string& address) {
    return read(PageReading{.document = document, .address = address});
  }
  Presented seeLoading(const std::string& document, const std::string& address) {
    return read(PageReading{
        .document = document, .address = address, .isComplete = true, .isLoading = true});
  }
  Presented seeNothing() { return read(std::nullopt); }

  Presented read(const std::optional<PageReading>& page) {
    now_ += kPass;
    return presentation_.present(window_, page, now_);
  }

  // Reads the same page in every pass for this long; returns how many passes were visits.
  int visitsIn(milliseconds time, const std::string& document, const std::string& address) {
    int visits = 0;
    for (milliseconds passed{0}; passed < time; passed += kPass) {
      if (see(document, address).isVisit) ++visits;
    }
    return visits;
  }
  // A page that has been shown for a while.
  void rest(const std::string& document, const std::string& address) {
    static_cast<void>(visitsIn(milliseconds(2000), document, address));
  }

  static constexpr milliseconds kPass{100};
  BrowserPresentation presentation_;
  std::string window_ = "window";
  milliseconds now_{5000};
};

TEST_F(BrowserPresentationTest, SignalsAPageOnce) {
  const Presented first = see("1", "http://www.a.test/");
  EXPECT_EQ(first.address, "http://www.a.test/");
  EXPECT_TRUE(first.isVisit);
  EXPECT_EQ(visitsIn(milliseconds(3000), "1", "http://www.a.test/"), 0);
  EXPECT_EQ(see("1", "http://www.a.test/").address, "http://www.a.test/");
}

TEST_F(BrowserPresentationTest, SignalsTheNextPageWhenItsDocumentAppears) {
  rest("1", "http://a.test/");
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  EXPECT_FALSE(see("2", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAPageThatTheBrowserKeptWhenItsDocumentComesBack) {
  rest("1", "http://a.test/");
  rest("2", "http://b.test/");
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/"), 0);
}

TEST_F(BrowserPresentationTest, KeepsTheOldAddressWhileThePageHasNoDocumentYet) {
  rest("1", "http://a.test/");
  const Presented loading = seeNothing();
  EXPECT_EQ(loading.address, "http://a.test/");
  EXPECT_FALSE(loading.isVisit);
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAReloadOnceWhenItsDocumentStands) {
  rest("1", "http://a.test/");
  EXPECT_FALSE(seeNothing().isVisit);
  EXPECT_EQ(visitsIn(milliseconds(300), "2", "http://a.test/"), 0);
  EXPECT_TRUE(see("2", "http://a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "2", "http://a.test/"), 0);
}

TEST_F(BrowserPresentationTest, SignalsNothingForADocumentThatIsGoneBeforeItStands) {
  rest("1", "http://a.test/");
  EXPECT_FALSE(see("2", "http://a.test/").isVisit);
  EXPECT_FALSE(see("2", "http://a.test/").isVisit);
  EXPECT_TRUE(see("3", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsNothingForAnIncompleteDocumentOnTheSameAddress) {
  rest("1", "http://a.test/");
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(seeIncomplete("2", "http://a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/"), 0);
}

TEST_F(BrowserPresentationTest, SignalsNothingWhenALoadIsStopped) {
  rest("1", "http://a.test/");
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(seeLoading("1", "http://a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/"), 0);
}

TEST_F(BrowserPresentationTest, SignalsAPageWithASlowBodyAfterASecondAndNotAgain) {
  rest("1", "http://a.test/");
  for (int i = 0; i < 10; ++i) {
    const Presented waiting = seeIncomplete("2", "http://b.test/");
    EXPECT_EQ(waiting.address, "http://a.test/");
    EXPECT_FALSE(waiting.isVisit);
  }
  const Presented presented = seeIncomplete("2", "http://b.test/");
  EXPECT_EQ(presented.address, "http://b.test/");
  EXPECT_TRUE(presented.isVisit);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(seeIncomplete("2", "http://b.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "http://b.test/"), 0);
  EXPECT_EQ(visitsIn(milliseconds(2000), "4", "http://b.test/"), 1);
}

// The first reading of a window at the moment when a page is committed: the address is
// that of the new page, but the document is still that of the page before.
TEST_F(BrowserPresentationTest, SignalsAPageOnceWhoseDocumentComesAfterItsAddress) {
  const PageReading old{
      .document = "1", .address = "http://b.test/", .isComplete = true, .isAddressNewer = true};
  EXPECT_FALSE(read(old).isVisit);
  EXPECT_FALSE(read(old).isVisit);
  EXPECT_FALSE(seeIncomplete("2", "http://b.test/").isVisit);
  EXPECT_TRUE(see("3", "http://b.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "http://b.test/"), 0);
}

TEST_F(BrowserPresentationTest, SignalsAnAddressThatAScriptChangedBeforeTheFirstLook) {
  const PageReading pushed{.document = "1",
                           .address = "http://a.test/pushed",
                           .isComplete = true,
                           .isAddressNewer = true};
  int visits = 0;
  for (int i = 0; i < 20; ++i) visits += read(pushed).isVisit ? 1 : 0;
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(visitsIn(milliseconds(1000), "2", "http://a.test/pushed"), 1) << "a reload";
}

TEST_F(BrowserPresentationTest, SignalsNoAddressOfAPageThatTurnsOutToBeAnError) {
  rest("1", "http://a.test/");
  EXPECT_FALSE(seeIncomplete("2", "http://dead.test/").isVisit);
  EXPECT_FALSE(seeIncomplete("2", "http://dead.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "chrome-error://chromewebdata/"), 0);
  EXPECT_EQ(see("3", "chrome-error://chromewebdata/").address, "");
}

TEST_F(BrowserPresentationTest, SignalsAnAddressThatChangesWithinItsDocumentAfterASecond) {
  rest("1", "http://a.test/");
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/pushed"), 0);
  const Presented presented = see("1", "http://a.test/pushed");
  EXPECT_EQ(presented.address, "http://a.test/pushed");
  EXPECT_TRUE(presented.isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "1", "http://a.test/pushed"), 0);
}

TEST_F(BrowserPresentationTest, SignalsOfManyAddressesInOneDocumentTheLast) {
  rest("1", "http://a.test/");
  for (int i = 0; i < 30; ++i) {
    EXPECT_FALSE(see("1", "http://a.test/map?" + std::to_string(i)).isVisit);
  }
  EXPECT_EQ(visitsIn(milliseconds(2000), "1", "http://a.test/map?29"), 1);
}

TEST_F(BrowserPresentationTest, CountsNoEarlierMomentOfAnAddressThatFlashesUpAgain) {
  rest("1", "http://a.test/");
  EXPECT_FALSE(see("1", "http://a.test/pushed").isVisit);
  rest("1", "http://a.test/");
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/pushed"), 0);
  EXPECT_TRUE(see("1", "http://a.test/pushed").isVisit);
}

TEST_F(BrowserPresentationTest, CountsNoEarlierTimeOfAnAddressThatWasPresentedBefore) {
  rest("1", "http://a.test/");
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/pushed"), 0);
  EXPECT_TRUE(see("1", "http://a.test/pushed").isVisit);
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(1000), "2", "http://a.test/pushed"), 0);
  EXPECT_TRUE(see("2", "http://a.test/pushed").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAReloadAfterAnAddressWasPushed) {
  rest("1", "http://a.test/");
  rest("1", "http://a.test/pushed");
  EXPECT_EQ(visitsIn(milliseconds(2000), "2", "http://a.test/pushed"), 1);
}

TEST_F(BrowserPresentationTest, SignalsAReloadRightAfterAPushedAddressWasPresented) {
  rest("1", "http://a.test/");
  EXPECT_EQ(visitsIn(milliseconds(1100), "1", "http://a.test/pushed"), 1);
  EXPECT_EQ(visitsIn(milliseconds(1000), "2", "http://a.test/pushed"), 1);
}

TEST_F(BrowserPresentationTest, SignalsAPageThatIsLeftForAtOnceAfterAnAddressWasPushed) {
  rest("1", "http://a.test/");
  EXPECT_FALSE(see("1", "http://a.test/pushed").isVisit);
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, TakesADocumentThatIsReplacedAtOnceForTheSameVisit) {
  EXPECT_TRUE(see("1", "http://www.a.test/").isVisit);
  EXPECT_FALSE(see("2", "http://www.a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "2", "http://www.a.test/"), 0);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "http://www.a.test/"), 1);
}

// Firefox first shows a page that it kept, then fetches it again.
TEST_F(BrowserPresentationTest, TakesARestoredTabThatIsSlowlyFetchedAgainForOneVisit) {
  rest("1", "http://a.test/");
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(seeLoading("2", "http://b.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "http://b.test/"), 0);
  EXPECT_EQ(visitsIn(milliseconds(2000), "4", "http://b.test/"), 1);
}

TEST_F(BrowserPresentationTest, SignalsAReloadRightAfterTheDocumentThatWasAwaited) {
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(seeLoading("1", "http://a.test/").isVisit);
  EXPECT_FALSE(see("2", "http://a.test/").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(2000), "3", "http://a.test/"), 1);
}

TEST_F(BrowserPresentationTest, SignalsBothWaysWhenATabIsChosenAndLeft) {
  rest("1", "http://a.test/");
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  rest("2", "http://b.test/");
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsATabOnTheSamePage) {
  rest("1", "http://a.test/");
  EXPECT_EQ(visitsIn(milliseconds(1000), "2", "http://a.test/"), 1);
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/"), 1);
}

TEST_F(BrowserPresentationTest, SignalsAWindowThatIsChosen) {
  rest("1", "http://a.test/");
  window_ = "other";
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
  rest("2", "http://b.test/");
  window_ = "window";
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
  EXPECT_FALSE(see("1", "http://a.test/").isVisit);
  window_ = "other";
  EXPECT_TRUE(see("2", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, ShowsNothingForAWindowThatNeverHadADocument) {
  rest("1", "http://a.test/");
  window_ = "other";
  const Presented presented = seeNothing();
  EXPECT_EQ(presented.address, "");
  EXPECT_FALSE(presented.isVisit);
}

TEST_F(BrowserPresentationTest, ShowsNothingForTheBrowsersOwnPages) {
  for (const char* const own : {"about:blank", "about:neterror", "chrome://settings/",
                                "view-source:http://a.test/", "data:text/html,x", "file:///a"}) {
    rest(own, own);
    EXPECT_EQ(see(own, own).address, "") << own;
    EXPECT_EQ(visitsIn(milliseconds(1000), own, own), 0) << own;
  }
}

TEST_F(BrowserPresentationTest, SignalsThePageToWhichTheUserComesBackFromAnOwnPage) {
  rest("1", "http://a.test/");
  rest("2", "about:newtab");
  EXPECT_TRUE(see("1", "http://a.test/").isVisit);
}

// Firefox may show another document for a moment before it leaves a page.
TEST_F(BrowserPresentationTest, SignalsNothingWhenAnOwnPageFlashesUp) {
  rest("1", "http://a.test/");
  EXPECT_EQ(see("2", "about:blank").address, "http://a.test/");
  EXPECT_FALSE(see("2", "about:blank").isVisit);
  EXPECT_EQ(visitsIn(milliseconds(1000), "1", "http://a.test/"), 0);
}

TEST_F(BrowserPresentationTest, TakesTheSchemeInAnyCase) {
  EXPECT_TRUE(see("1", "HTTP://www.a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsAWindowThatOpensOnThePageOfAClosedOne) {
  rest("1", "http://a.test/");
  presentation_.forgetFrame("window");
  window_ = "other";
  EXPECT_TRUE(see("2", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsNothingForATabThatIsMovedToAnotherWindow) {
  rest("1", "http://a.test/");
  window_ = "other";
  EXPECT_EQ(visitsIn(milliseconds(2000), "1", "http://a.test/"), 0);
  EXPECT_EQ(visitsIn(milliseconds(2000), "2", "http://a.test/"), 1);
  // Chromium does not report the document of such a tab until it loads another page.
  window_ = "third";
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(seeIncomplete("x", "http://a.test/").isVisit);
}

TEST_F(BrowserPresentationTest, SignalsNothingWhenTheBusComesBackWithTheSamePage) {
  rest("1", "http://a.test/");
  presentation_.forgetIdentities();
  window_ = "renamed";
  EXPECT_EQ(visitsIn(milliseconds(2000), "7", "http://a.test/"), 0);
  EXPECT_TRUE(see("8", "http://b.test/").isVisit);
}

TEST_F(BrowserPresentationTest, PresentsNoUserNameAndPassword) {
  const Presented page = see("1", "http://anna:tulip7@www.a.test:8080/b@c?d");
  EXPECT_EQ(page.address, "http://www.a.test:8080/b@c?d");
  EXPECT_TRUE(page.isVisit);
  EXPECT_FALSE(see("1", "http://anna:tulip7@www.a.test:8080/b@c?d").isVisit);
  EXPECT_EQ(seeNothing().address, "http://www.a.test:8080/b@c?d");
}

}  // namespace
}  // namespace quorrix
