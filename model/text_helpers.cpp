/*
 * Byte-level string helpers: trimming, ASCII upper-casing, key lookup, field splitting,
 * fixed-point formatting and heading search, plus the error box. Most of them build on
 * TrimmedView, which returns a view into the caller's text, and copy only when they return a
 * std::string.
 */
#include "text_helpers.h"

#include "platform/messages.h"
#include "platform/numbers.h"

namespace Thu_vien {

// Only ' ' is trimmed, and the end scan stops at b, so an all-blank text gives an empty view
// rather than a negative length.
std::string_view TrimmedView(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  size_t e = text.size();
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

void TrimBlanks(std::string &text) {
  const std::string_view t = TrimmedView(text);
  // The new string is built from the view before it replaces text's contents.
  text = std::string(t);
}

std::string Trimmed(std::string_view text) { return std::string(TrimmedView(text)); }

std::string TrimmedControls(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  size_t e = text.size();
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

void UpperCaseText(std::string &text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

std::string UpperCased(std::string_view text) {
  std::string s(text);
  UpperCaseText(s);
  return s;
}

std::string ValueAfterKey(std::string_view key, std::string_view text) {
  // An empty key is rejected up front because find would match it at position 0.
  if (key.empty()) return {};
  size_t p = text.find(key);
  if (p == std::string_view::npos) return {};
  // For example, key "E=" in "A E= 2.1 x" leaves rest "2.1 x", and the cut before the blank
  // returns "2.1".
  std::string rest = Trimmed(text.substr(p + key.size()));
  size_t blank = rest.find(' ');
  return blank == std::string::npos ? rest : rest.substr(0, blank);
}

std::string FirstWord(std::string_view text) {
  size_t b = text.find(' ');
  return std::string(b == std::string_view::npos ? text : text.substr(0, b));
}

std::string AfterFirstBlank(std::string_view text) {
  size_t b = text.find(' ');
  return b == std::string_view::npos ? std::string() : Trimmed(text.substr(b + 1));
}

std::string AfterFirst(std::string_view text, std::string_view key) {
  size_t p = text.find(key);
  return std::string(p == std::string_view::npos ? text : text.substr(p + key.size()));
}

// Both splitters walk the text once: each step looks at a view of the rest,
// never at a copy of it, so a line of any length takes time in proportion.
std::vector<std::string> SplitFields(std::string_view input, char separator, int n) {
  std::vector<std::string> fields(n > 0 ? static_cast<size_t>(n) : 0);
  std::string_view text = input;
  // For example, "a; b" with ';' and n 2 runs once: field 0 gets "a", and the trimmed rest "b"
  // becomes field 1.
  for (int k = 0; k < n - 1; ++k) {
    text = TrimmedView(text);
    size_t p = text.find(separator);
    if (p == std::string_view::npos) return fields;
    fields[static_cast<size_t>(k)] = Trimmed(text.substr(0, p));
    text = text.substr(p + 1);
  }
  if (n > 0) fields[static_cast<size_t>(n - 1)] = Trimmed(text);
  return fields;
}

std::vector<std::string> SplitList(std::string_view input, char separator, size_t most) {
  std::vector<std::string> items;
  std::string_view text = TrimmedView(input);
  // Tracing "a,,b" gives "a", "" and "b"; a trailing separator, as in "a,", adds no empty item
  // because the loop ends on the empty rest.
  while (!text.empty() && items.size() < most) {
    size_t p = text.find(separator);
    if (p == std::string_view::npos) {
      items.push_back(Trimmed(text));
      break;
    }
    items.push_back(Trimmed(text.substr(0, p)));
    text = TrimmedView(text.substr(p + 1));
  }
  return items;
}

std::string FormatReal(int decimals, double value) { return zul::formatFixed(value, decimals); }

int FindHeadingLine(std::string_view heading, const std::vector<std::string> &lines, bool prefix) {
  std::string want(heading);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = UpperCased(Trimmed(lines[i]));
    // The heading is not upper-cased, so callers pass it in capitals; for example, "NODES" found
    // at index 1 returns 2.
    if (prefix ? line.compare(0, want.size(), want) == 0 : line == want)
      return static_cast<int>(i + 1);
  }
  return -1;
}

void ShowError(const std::string &text) { zul::showError(text); }

} // namespace Thu_vien
