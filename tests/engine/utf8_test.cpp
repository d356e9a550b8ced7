#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

TEST(Utf8, RoundTripsEveryPlaneWithoutNormalising) {
  const std::vector<std::string> texts = {
      "", "ta", "c\u0259\u0302", "\u014B\u00F4", "\U0001D51E\U0010FFFF", std::string("a\0b", 3)};
  for (const std::string& bytes : texts) {
    const Decoded decoded = decode_utf8(bytes);
    ASSERT_TRUE(decoded.ok()) << bytes;
    EXPECT_EQ(encode_utf8(decoded.text), bytes);
  }
  EXPECT_EQ(decode_utf8("c\u0259\u0302").text, (Text{U'c', U'\u0259', U'\u0302'}));
  EXPECT_EQ(decode_utf8("\U0001D51E").text.size(), 1U);
}

TEST(Utf8, ReportsWhereInvalidBytesStart) {
  struct Case {
    std::string bytes;
    std::size_t at;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"ab\xFF", 2, "a byte that never occurs"},
      {"a\xC3", 1, "a sequence cut at the end"},
      {"\xC3(", 0, "a lead byte without its continuation"},
      {"x\x80", 1, "a lone continuation byte"},
      {"\xC0\xAF", 0, "an overlong slash"},
      {"ok\xED\xA0\x80", 2, "an encoded surrogate"},
      {"\xF4\x90\x80\x80", 0, "beyond U+10FFFF"},
  };
  for (const Case& c : cases) {
    const Decoded decoded = decode_utf8(c.bytes);
    EXPECT_FALSE(decoded.ok()) << c.why;
    EXPECT_EQ(decoded.invalid_at, c.at) << c.why;
  }
}

TEST(Utf8, DecodeIntoReusesTheBufferAndClearsIt) {
  Text buffer = U"stale";
  EXPECT_EQ(decode_utf8_into("ta", buffer), std::nullopt);
  EXPECT_EQ(buffer, U"ta");
  EXPECT_EQ(decode_utf8_into("t\xFF", buffer), 1U);
}

TEST(Utf8, EncodingASurrogateThrowsInsteadOfWritingBadBytes) {
  EXPECT_ANY_THROW(encode_utf8(Text{U'a', static_cast<char32_t>(0xD800)}));
  std::string out = "kept";
  EXPECT_ANY_THROW(encode_utf8_append(Text{U'a', static_cast<char32_t>(0x110000)}, out));
  EXPECT_EQ(out, "kept");
}

}  // namespace
}  // namespace tarnel
