#pragma once
// TCVN3 (8-bit Vietnamese) <-> Unicode.
//
// Text read from or written to a file is kept as its TCVN3 bytes; it is
// decoded only to be shown and typed text is encoded once, when stored.
// Bytes that are not TCVN3 characters decode to private-use code points
// (U+F700 + byte) so that decode followed by encode gives back the same bytes.
#include <string>
#include <string_view>

namespace zul {

// One TCVN3 byte to its Unicode code point (ASCII maps to itself).
char32_t tcvn3ToCodePoint(unsigned char byte);
// A code point to its TCVN3 byte; capitals with tone marks take the code of the
// lower-case letter. Returns false for a code point TCVN3 cannot hold.
bool codePointToTcvn3(char32_t cp, unsigned char &byte);

// Bytes to UTF-8.
std::string tcvn3ToUtf8(std::string_view bytes);
// Bytes to UTF-8 for a message: a byte that would show nothing or cut the
// text (a control code other than the tab, or a byte that is no TCVN3
// character) appears as its code, "(mã 0)".
std::string tcvn3ToUtf8Shown(std::string_view bytes);
// UTF-8 (precomposed, NFC) to bytes; characters TCVN3 cannot hold become '?'.
std::string utf8ToTcvn3(std::string_view utf8);

// A font shows TCVN3 text in capitals when its name ends in "H" (".VnArialH").
bool isCapitalFont(std::string_view fontName);
// UTF-8 of the bytes as a font of that name shows them.
std::string tcvn3ForFont(std::string_view bytes, std::string_view fontName);

// UTF-8 helpers used by the codec and its callers.
std::u32string utf8ToU32(std::string_view utf8);
std::string u32ToUtf8(std::u32string_view text);
// Vietnamese-aware upper case of one code point (letters of the TCVN3 set and ASCII).
char32_t upperVietnamese(char32_t cp);

} // namespace zul
