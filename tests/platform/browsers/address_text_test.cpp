#include "platform/browsers/address_text.h"

#include <gtest/gtest.h>

namespace quorrix {
namespace {

TEST(AddressText, KnowsAddressesOfTheWeb) {
  EXPECT_TRUE(isWebAddress("http://www.a.test/"));
  EXPECT_TRUE(isWebAddress("HTTPS://www.a.test"));
  EXPECT_FALSE(isWebAddress("http://"));
  EXPECT_FALSE(isWebAddress("http://a.test/b c"));
  EXPECT_FALSE(isWebAddress("http://a.test/\x01"));
  EXPECT_FALSE(isWebAddress("about:blank"));
  EXPECT_FALSE(isWebAddress("view-source:http://a.test/"));
  EXPECT_FALSE(isWebAddress("chrome-error://chromewebdata/"));
  EXPECT_FALSE(isWebAddress(""));
}

TEST(AddressText, FindsTheHost) {
  EXPECT_EQ(hostOf("http://www.a.test/b"), "www.a.test");
  EXPECT_EQ(hostOf("HTTPS://me:secret@a.test:81?b"), "a.test:81");
  EXPECT_EQ(hostOf("http://a.test"), "a.test");
}

TEST(AddressText, LeavesOutAUserNameAndAPassword) {
  EXPECT_EQ(withoutUser("http://anna:tulip7@www.a.test:8080/b@c?d"),
            "http://www.a.test:8080/b@c?d");
  EXPECT_EQ(withoutUser("https://www.a.test/b@c"), "https://www.a.test/b@c");
  EXPECT_EQ(withoutUser("http://www.a.test"), "http://www.a.test");
  EXPECT_EQ(withoutUser(""), "");
}

}  // namespace
}  // namespace quorrix
