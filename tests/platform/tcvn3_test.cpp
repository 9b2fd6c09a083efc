/*
 * Checks the TCVN3 byte conversions against each other and against glibc's TCVN5712-1 decoder. It
 * covers a worked example in both directions, agreement of every letter byte with iconv, a round
 * trip of all 256 bytes, and the readable form used in messages. It also checks that capitals
 * encode to their lower-case codes and that capital fonts show the text in capitals.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include "platform/tcvn3.h"

using namespace zul;

TEST(Tcvn3, WorkedExample) {
  const std::string bytes = "\x54\xB6\x69\x20\x74\x72\xE4\x6E\x67";
  EXPECT_EQ(utf8ToTcvn3("Tải trọng"), bytes);
  EXPECT_EQ(tcvn3ToUtf8(bytes), "Tải trọng");
}

// The 74 letter codes agree with glibc's TCVN5712-1 decoder; no-break space is 0xA0.
TEST(Tcvn3, LetterCodesAgreeWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "TCVN5712-1");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int letters = 0;
  for (int b = 0xA1; b <= 0xFF; ++b) {
    char32_t cp = tcvn3ToCodePoint(static_cast<unsigned char>(b));
    if (cp >= 0xF700 && cp <= 0xF7FF) continue; // no character in TCVN3
    ++letters;
    char in[1] = {static_cast<char>(b)};
    char out[16] = {};
    char *pin = in, *pout = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &pin, &inLeft, &pout, &outLeft), static_cast<size_t>(-1)) << b;
    // A null input makes iconv write any pending shift-state bytes before the output is compared.
    iconv(cd, nullptr, nullptr, &pout, &outLeft); // flush
    EXPECT_EQ(std::string(out, pout), u32ToUtf8(std::u32string(1, cp))) << "byte " << b;
  }
  iconv_close(cd);
  EXPECT_EQ(letters, 74);
  EXPECT_EQ(tcvn3ToCodePoint(0xA0), U'\u00A0');
}

TEST(Tcvn3, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Every byte must round trip, including control bytes and bytes with no character.
  EXPECT_EQ(utf8ToTcvn3(tcvn3ToUtf8(all)), all);
}

// For messages: every byte that would show nothing, or end the text, shows
// its code; the tab and the letters stay.
TEST(Tcvn3, ShownBytes) {
  // The length 8 is given because the literal holds a NUL, which would otherwise end the string.
  EXPECT_EQ(tcvn3ToUtf8Shown(std::string("a\0b\x01\t\x7f\x80\xb8", 8)),
            "a(mã 0)b(mã 1)\t(mã 127)(mã 128)á");
}

TEST(Tcvn3, CapitalsTakeTheLowerCaseCode) {
  struct Case { const char *utf8; const char *bytes; };
  const Case cases[] = {
      {"TẢI", "T\xB6I"}, {"Ả", "\xB6"}, {"Ă", "\xA1"}, {"Đ", "\xA7"}, {"đ", "\xAE"},
      {"Ố", "\xE8"},     {"Ý", "\xFD"}, {"ơ", "\xAC"}, {"€", "?"},
  };
  for (const auto &c : cases) EXPECT_EQ(utf8ToTcvn3(c.utf8), c.bytes) << c.utf8;
}

TEST(Tcvn3, CapitalFontsShowCapitals) {
  EXPECT_TRUE(isCapitalFont(".VnArialH"));
  EXPECT_TRUE(isCapitalFont(".VnTimeH"));
  EXPECT_FALSE(isCapitalFont(".VnArial"));
  EXPECT_FALSE(isCapitalFont("CD"));
  // The same bytes shown in a font ending in H come back as capitals.
  EXPECT_EQ(tcvn3ForFont(utf8ToTcvn3("Tải trọng đứng"), ".VnArialH"), "TẢI TRỌNG ĐỨNG");
  EXPECT_EQ(tcvn3ForFont(utf8ToTcvn3("Tải trọng"), ".VnArial"), "Tải trọng");
}
