/*
 * Converts between one-byte TCVN3 text and Unicode. Decoding keeps ASCII as it is, gives a high
 * byte its table entry, and sends every other byte into the private-use range from kPrivateBase,
 * which encoding maps straight back so the bytes survive a round trip. Encoding uses a reverse map
 * built once from the same table and retries with the lower-case letter. The UTF-8 helpers, the
 * display form that marks control bytes and the capital-font path all rest on these two lookups.
 */
#include "tcvn3.h"

#include <array>
#include <unordered_map>

namespace zul {
namespace {

// Unicode of the TCVN3 codes 0xA0..0xFF; 0 marks a code that is no character.
constexpr char32_t kHigh[96] = {
    0x00A0, 0x0102, 0x00C2, 0x00CA, 0x00D4, 0x01A0, 0x01AF, 0x0110, // A0
    0x0103, 0x00E2, 0x00EA, 0x00F4, 0x01A1, 0x01B0, 0x0111, 0,      // A8
    0,      0,      0,      0,      0,      0x00E0, 0x1EA3, 0x00E3, // B0
    0x00E1, 0x1EA1, 0,      0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0,      // B8
    0,      0,      0,      0,      0,      0,      0x1EB7, 0x1EA7, // C0
    0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD, 0x00E8, 0,      0x1EBB, 0x1EBD, // C8
    0x00E9, 0x1EB9, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7, 0x00EC, // D0
    0x1EC9, 0,      0,      0,      0x0129, 0x00ED, 0x1ECB, 0x00F2, // D8
    0,      0x1ECF, 0x00F5, 0x00F3, 0x1ECD, 0x1ED3, 0x1ED5, 0x1ED7, // E0
    0x1ED1, 0x1ED9, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3, 0x00F9, // E8
    0,      0x1EE7, 0x0169, 0x00FA, 0x1EE5, 0x1EEB, 0x1EED, 0x1EEF, // F0
    0x1EE9, 0x1EF1, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5, 0,      // F8
};

// A byte b with no character decodes to kPrivateBase + b.
constexpr char32_t kPrivateBase = 0xF700;

// Lower case of the Vietnamese capitals, for the encoder.
char32_t lowerVietnamese(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // Within this block an even code point is taken as a capital and the next odd one as its lower
  // case.
  if (cp >= 0x1EA0 && cp <= 0x1EF9) return (cp % 2 == 0) ? cp + 1 : cp;
  switch (cp) {
  case 0x00C0: case 0x00C1: case 0x00C2: case 0x00C3: case 0x00C8: case 0x00C9:
  case 0x00CA: case 0x00CC: case 0x00CD: case 0x00D2: case 0x00D3: case 0x00D4:
  case 0x00D5: case 0x00D9: case 0x00DA: case 0x00DD:
    return cp + 32;
  case 0x0102: case 0x0110: case 0x0128: case 0x0168: case 0x01A0: case 0x01AF:
    return cp + 1;
  default:
    return cp;
  }
}

const std::unordered_map<char32_t, unsigned char> &encodeMap() {
  // Built on first use; C++ runs this static initialisation once, even across threads. Only table
  // entries that are characters go in.
  static const std::unordered_map<char32_t, unsigned char> map = [] {
    std::unordered_map<char32_t, unsigned char> m;
    for (int i = 0; i < 96; ++i)
      if (kHigh[i] != 0) m.emplace(kHigh[i], static_cast<unsigned char>(0xA0 + i));
    return m;
  }();
  return map;
}

void appendUtf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

} // namespace

char32_t tcvn3ToCodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xA0 && kHigh[byte - 0xA0] != 0) return kHigh[byte - 0xA0];
  // This covers bytes 0x80..0x9F and the table's zero entries; byte 0x80 becomes 0xF780.
  return kPrivateBase + byte;
}

bool codePointToTcvn3(char32_t cp, unsigned char &byte) {
  if (cp < 0x80) {
    byte = static_cast<unsigned char>(cp);
    return true;
  }
  // Only the private-use points that decoding produces for bytes 0x80..0xFF map back to their
  // byte.
  if (cp >= kPrivateBase + 0x80 && cp <= kPrivateBase + 0xFF) {
    byte = static_cast<unsigned char>(cp - kPrivateBase);
    return true;
  }
  const auto &map = encodeMap();
  auto it = map.find(cp);
  // A capital the table lacks falls back to the code of its lower-case letter, so case is lost on
  // encoding.
  if (it == map.end()) it = map.find(lowerVietnamese(cp));
  if (it == map.end()) return false;
  byte = it->second;
  return true;
}

std::u32string utf8ToU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += U'\uFFFD'; ++i; continue; }
    // A sequence cut off by the end of the text gives one U+FFFD and ends decoding.
    if (i + len > s.size()) { out += U'\uFFFD'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A lead byte without its continuation bytes yields U+FFFD, and decoding resumes at the very
    // next byte, so the bytes that followed are read again.
    if (!ok) { out += U'\uFFFD'; ++i; continue; }
    out += cp;
    i += len;
  }
  return out;
}

std::string u32ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) appendUtf8(out, cp);
  return out;
}

std::string tcvn3ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) appendUtf8(out, tcvn3ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string tcvn3ToUtf8Shown(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t cp = tcvn3ToCodePoint(byte);
    // Control bytes other than the tab, DEL, and bytes with no TCVN3 character show as their
    // decimal code, so byte 0 gives "(mã 0)".
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F || cp >= kPrivateBase) {
      out += "(mã " + std::to_string(byte) + ")";
      continue;
    }
    appendUtf8(out, cp);
  }
  return out;
}

std::string utf8ToTcvn3(std::string_view utf8) {
  std::string out;
  for (char32_t cp : utf8ToU32(utf8)) {
    unsigned char b;
    // A code point with no byte becomes '?', so this direction can lose characters.
    out += codePointToTcvn3(cp, b) ? static_cast<char>(b) : '?';
  }
  return out;
}

char32_t upperVietnamese(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // Odd code points in this block are lower case and step down to the even capital.
  if (cp >= 0x1EA0 && cp <= 0x1EF9) return (cp % 2 == 1) ? cp - 1 : cp;
  switch (cp) {
  case 0x00E0: case 0x00E1: case 0x00E2: case 0x00E3: case 0x00E8: case 0x00E9:
  case 0x00EA: case 0x00EC: case 0x00ED: case 0x00F2: case 0x00F3: case 0x00F4:
  case 0x00F5: case 0x00F9: case 0x00FA: case 0x00FD:
    return cp - 32;
  case 0x0103: case 0x0111: case 0x0129: case 0x0169: case 0x01A1: case 0x01B0:
    return cp - 1;
  default:
    return cp;
  }
}

bool isCapitalFont(std::string_view fontName) {
  while (!fontName.empty() && fontName.back() == ' ') fontName.remove_suffix(1);
  // After trailing blanks are dropped, the name must end in 'H' or 'h' and start with '.', as
  // ".VnArialH " does. "H" alone, or a name without the leading dot, is not a capital font.
  return !fontName.empty() && (fontName.back() == 'H' || fontName.back() == 'h') &&
         fontName.size() > 1 && fontName.front() == '.';
}

std::string tcvn3ForFont(std::string_view bytes, std::string_view fontName) {
  if (!isCapitalFont(fontName)) return tcvn3ToUtf8(bytes);
  std::u32string text;
  // Each decoded character is raised to its capital, the way such a font draws it.
  for (char c : bytes) text += upperVietnamese(tcvn3ToCodePoint(static_cast<unsigned char>(c)));
  return u32ToUtf8(text);
}

} // namespace zul
