#pragma once
// Reading back printed PDFs with poppler's tools, for the print tests.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/test_util.h"

namespace printtest {

inline bool havePoppler() { return zultest::haveCommands("pdfinfo pdftotext"); }

inline std::string run(const std::string &cmd) {
  std::string out;
  if (FILE *p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The value of one "Key: value" line of pdfinfo.
inline std::string pdfInfo(const std::string &pdf, const std::string &key) {
  const std::string out = run("pdfinfo '" + pdf + "' 2>/dev/null");
  const auto at = out.find(key + ":");
  if (at == std::string::npos) return {};
  auto from = out.find_first_not_of(' ', at + key.size() + 1);
  return out.substr(from, out.find('\n', from) - from);
}

inline int pdfPages(const std::string &pdf) {
  const std::string v = pdfInfo(pdf, "Pages");
  return v.empty() ? -1 : std::atoi(v.c_str());
}

// The text of each page (pdftotext -layout, split at the form feeds).
inline std::vector<std::string> pdfPageTexts(const std::string &pdf) {
  const std::string text = run("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  return pages;
}

// Width and height of page 1 in points, from "Page size: W x H pts".
inline std::pair<double, double> pdfPageSize(const std::string &pdf) {
  const std::string v = pdfInfo(pdf, "Page size");
  double w = 0, h = 0;
  const char *end = v.data() + v.size();
  auto r = std::from_chars(v.data(), end, w);
  const char *x = std::find(r.ptr, end, 'x');
  if (x != end) std::from_chars(std::find_if(x + 1, end, [](char c) { return c != ' '; }), end, h);
  return {w, h};
}

struct PdfWord {
  int page = 0; // 0-based
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points from the page's top-left corner
};

// Every word with its box (pdftotext -bbox).
inline std::vector<PdfWord> pdfWords(const std::string &pdf) {
  const std::string html = run("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  auto attr = [](const std::string &tag, const std::string &name) {
    const auto at = tag.find(name + "=\"");
    double v = 0;
    if (at != std::string::npos) {
      const char *from = tag.data() + at + name.size() + 2;
      std::from_chars(from, tag.data() + tag.size(), v);
    }
    return v;
  };
  std::vector<PdfWord> words;
  int page = -1;
  size_t pos = 0;
  while ((pos = html.find('<', pos)) != std::string::npos) {
    const size_t close = html.find('>', pos);
    if (close == std::string::npos) break;
    const std::string tag = html.substr(pos, close - pos + 1);
    if (tag.rfind("<page ", 0) == 0) ++page;
    if (tag.rfind("<word ", 0) == 0) {
      const size_t endWord = html.find("</word>", close);
      PdfWord w;
      w.page = page;
      w.text = html.substr(close + 1, endWord - close - 1);
      w.xMin = attr(tag, "xMin");
      w.yMin = attr(tag, "yMin");
      w.xMax = attr(tag, "xMax");
      w.yMax = attr(tag, "yMax");
      words.push_back(w);
      pos = endWord;
      continue;
    }
    pos = close;
  }
  return words;
}

} // namespace printtest
