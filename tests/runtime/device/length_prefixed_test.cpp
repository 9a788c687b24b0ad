/*
 * Tests a text format made of a two-byte count, high byte first, followed by that many bytes of
 * UTF-8. Encoding must refuse text it cannot represent, and decoding must answer hostile input
 * with no value. The helpers build raw input by hand, so the decoder is also tried on bytes the
 * encoder would not produce.
 */
#include "runtime/device/length_prefixed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

std::vector<std::uint8_t> bytes(std::initializer_list<int> b) {
  std::vector<std::uint8_t> out;
  for (int x : b) out.push_back(static_cast<std::uint8_t>(x));
  return out;
}

// The count is written as given and need not match the body, which lets a test lie about it:
// withCount(5, "abcd") gives 00 05 and then only four bytes.
std::vector<std::uint8_t> withCount(std::size_t count, const std::string& body) {
  std::vector<std::uint8_t> out;
  out.reserve(body.size() + 2);
  out.push_back(static_cast<std::uint8_t>(count >> 8));
  out.push_back(static_cast<std::uint8_t>(count & 0xFF));
  for (char c : body) out.push_back(static_cast<std::uint8_t>(c));
  return out;
}

TEST(LengthPrefixed, RoundTripsAtTheSizeBounds) {
  // The sizes sit where the header changes: 255 is 00 FF, 256 is 01 00, and 65535 is FF FF, the
  // largest count that fits.
  for (std::size_t n :
       {std::size_t{0}, std::size_t{1}, std::size_t{255}, std::size_t{256}, std::size_t{65535}}) {
    std::string text(n, 'a');
    // Two bytes replace two, so the size stays n while the number of characters drops by one; a
    // count of characters would fail here.
    if (n > 2) text.replace(n / 2, 2, "\xC3\xA9");  // a two-byte character inside
    auto enc = encodeLengthPrefixed(text);
    ASSERT_TRUE(enc) << n;
    ASSERT_EQ(enc.bytes.size(), n + 2);
    EXPECT_EQ(enc.bytes[0], n >> 8);
    EXPECT_EQ(enc.bytes[1], n & 0xFF);
    auto dec = decodeLengthPrefixed(enc.bytes);
    ASSERT_TRUE(dec.has_value()) << n;
    EXPECT_EQ(*dec, text);
  }
}

TEST(LengthPrefixed, TheFlagFileIsThreeBytes) {
  EXPECT_EQ(encodeLengthPrefixed("1").bytes, bytes({0x00, 0x01, 0x31}));
}

TEST(LengthPrefixed, RefusesWhatWouldWrapOrIsNotUtf8) {
  // 65536 is 0x10000, whose low two bytes are zero, so an unchecked count would wrap and describe
  // an empty text.
  auto tooLong = encodeLengthPrefixed(std::string(65536, 'x'));
  EXPECT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error, EncodeError::TooLong);
  EXPECT_TRUE(tooLong.bytes.empty());
  auto bad = encodeLengthPrefixed("ab\xFF");
  EXPECT_EQ(bad.error, EncodeError::NotUtf8);
}

TEST(LengthPrefixed, HostileBytesReadAsNoText) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> in;
  };
  // The cut character has its second byte in the input but outside the count of 1, so validation
  // must look at the counted bytes alone. The "a\xFF" "b" literal is split because the b would
  // otherwise be read as another hex digit.
  const Case cases[] = {
      {"empty", {}},
      {"half a header", bytes({0x00})},
      {"count above the bytes", withCount(5, "abcd")},
      {"count far above the bytes", withCount(65535, "abc")},
      {"invalid byte", withCount(3,
                                 "a\xFF"
                                 "b")},
      {"lone continuation byte", withCount(1, "\x80")},
      {"cut multibyte character", withCount(1, "\xC3\xA9")},
      {"overlong slash", withCount(2, "\xC0\xAF")},
      {"surrogate", withCount(3, "\xED\xA0\x80")},
      {"above U+10FFFF", withCount(4, "\xF4\x90\x80\x80")},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeLengthPrefixed(c.in).has_value()) << c.what;
}

TEST(LengthPrefixed, ReadsOnlyTheCountedBytes) {
  // A count below the file's length: the rest is not part of the text.
  auto dec = decodeLengthPrefixed(withCount(2, "abcdef"));
  ASSERT_TRUE(dec.has_value());
  EXPECT_EQ(*dec, "ab");
  // Zero count with trailing garbage is the empty text.
  dec = decodeLengthPrefixed(withCount(0, "\xFF\xFF"));
  ASSERT_TRUE(dec.has_value());
  EXPECT_EQ(*dec, "");
  // Four-byte characters and NUL are valid UTF-8.
  dec = decodeLengthPrefixed(withCount(6, std::string("\xF0\x9F\x8D\xA8\0z", 6)));
  // The explicit length of 6 keeps the zero byte and the z after it: four bytes, one NUL and one
  // letter.
  ASSERT_TRUE(dec.has_value());
  EXPECT_EQ(dec->size(), 6u);
}

}  // namespace
}  // namespace rt
