/*
 * Checks that secrets::mask puts *** in place of registered strings and of the values of certain
 * address parameters, one table row at a time.
 */
#include "runtime/device/secrets.hpp"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Secrets, MaskedInAddressesAndText) {
  secrets::clear();
  secrets::add("1ae333b7ba7182505de3262e");
  // An empty secret must not match anywhere: the last row, with nothing to hide, has to come back
  // unchanged.
  secrets::add("");
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"http://h/index.php?r=getAuth/index&key=abc&install=true&udid=u-1&instantiate=true",
       "http://h/index.php?r=getAuth/index&key=***&install=true&udid=***&instantiate=true"},
      {"http://h/?KEY=abc#frag", "http://h/?KEY=***#frag"},
      {"http://h/?monkey=1&key=", "http://h/?monkey=1&key="},
      {"id_game=1&device_id=xyz&creative_id=3", "id_game=1&device_id=***&creative_id=3"},
      {"https://user:pw@host/path", "https://***@host/path"},
      {"app 1ae333b7ba7182505de3262e started", "app *** started"},
      {"http://h/1ae333b7ba7182505de3262e/x?signature=ff", "http://h/***/x?signature=***"},
      {"nothing secret here", "nothing secret here"},
  };
  for (const auto& c : cases) EXPECT_EQ(secrets::mask(c.in), c.out) << c.in;
  // Once cleared, the registered string passes through unmasked, and no later test inherits it.
  secrets::clear();
  EXPECT_EQ(secrets::mask("app 1ae333b7ba7182505de3262e"), "app 1ae333b7ba7182505de3262e");
}

}  // namespace
}  // namespace rt
