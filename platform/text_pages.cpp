/*
 * Prints a list of text lines on pages. The margins give the body box, and its width in average
 * digit widths sets the column count each line wraps to. The font size and line spacing set the
 * row pitch, and from it the rows per page. All lines are wrapped first so the page count is
 * known. Each page then draws the optional header, its rows and the optional page number.
 */
#include "text_pages.h"

#include <algorithm>
#include <cmath>

#include "tcvn3.h"

namespace zul {
namespace {

// The line with tabs expanded, control characters as blanks and trailing
// blanks dropped, cut into pieces of at most `columns` characters.
std::vector<std::string> wrapLine(const std::string &utf8, int columns, int tabSize) {
  std::u32string text;
  for (char32_t c : utf8ToU32(utf8)) {
    if (c == U'\t') {
      // Advances to the next multiple of tabSize, always by at least one blank: with tab size 4,
      // length 5 goes to 8 and length 8 goes to 12.
      const size_t stop = (text.size() / static_cast<size_t>(tabSize) + 1) * static_cast<size_t>(tabSize);
      text.append(stop - text.size(), U' ');
    } else {
      text += (c < 0x20 || c == 0x7F) ? U' ' : c;
    }
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();

  std::vector<std::string> pieces;
  const auto width = static_cast<size_t>(columns);
  size_t start = 0;
  // Runs while the rest is longer than the width. At width 10, "aaaa bbbbbbbb" cuts after the
  // blank at index 4, giving "aaaa", and the remaining eight characters become the last piece.
  while (text.size() - start > width) {
    // After the last blank that fits, or at the width when there is none.
    size_t cut = start + width;
    for (size_t i = start + width; i > start; --i) {
      // A blank at the start itself does not count, since a cut there would leave an empty piece.
      if (text[i - 1] == U' ' && i - 1 > start) {
        cut = i;
        break;
      }
    }
    size_t end = cut;
    while (end > start && text[end - 1] == U' ') --end;
    pieces.push_back(u32ToUtf8(std::u32string_view(text).substr(start, end - start)));
    start = cut;
  }
  // An empty line still gives one empty piece, so it takes up a row.
  pieces.push_back(u32ToUtf8(std::u32string_view(text).substr(start)));
  return pieces;
}

std::string pageNumberText(const std::string &format, int page) {
  std::string s = format;
  // Only the first "%d" is replaced, by the one-based page number.
  if (const auto at = s.find("%d"); at != std::string::npos) s.replace(at, 2, std::to_string(page));
  return s;
}

} // namespace

int printTextPages(PrintJob &job, const std::vector<std::string> &lines, const TextPageSetup &setup) {
  Canvas *canvas = job.begin(setup.orientation);
  if (!canvas) return 0;
  Canvas &c = *canvas;
  c.textBackground = TextBackground::Transparent;
  const int pageWidth = job.pageWidth();
  const int pageHeight = job.pageHeight();

  // The body's box, in page units.
  const int left = cmToPageUnits(setup.leftCm);
  const int right = pageWidth - cmToPageUnits(setup.rightCm);
  const int headerTop = cmToPageUnits(setup.headerTopCm);
  int top = cmToPageUnits(setup.topCm);
  if (!setup.header.empty()) {
    c.font = setup.headerFont;
    // The body starts below the header when the header reaches past the top margin.
    top = std::max(top, headerTop + c.textHeight(setup.header));
  }
  const int bottom = pageHeight - cmToPageUnits(setup.bottomCm);

  c.font = setup.bodyFont;
  // This is the average width of a digit, kept at 0.1 unit or more so the division below never
  // divides by zero.
  const double charWidth = std::max(1, c.textWidth("0000000000")) / 10.0;
  const int columns = std::max(1, static_cast<int>((right - left) / charWidth));
  // The font size in points times the spacing, converted at 72 points per inch: size 12 at spacing
  // 1.5 is a quarter inch.
  const int pitch =
      std::max(1, static_cast<int>(std::lround(setup.bodyFont.size * setup.lineSpacing * kPageUnitsPerInch / 72.0)));
  const int perPage = std::max(1, (bottom - top) / pitch);

  std::vector<std::string> printed;
  for (const std::string &line : lines)
    for (std::string &piece : wrapLine(line, columns, std::max(1, setup.tabSize))) printed.push_back(std::move(piece));
  // There is at least one page, so an empty list still prints the header and page number.
  const int pages = std::max(1, static_cast<int>((printed.size() + perPage - 1) / perPage));

  for (int page = 0; page < pages; ++page) {
    // Returns 0 when the job fails to start, to open a page or to finish; otherwise it returns the
    // page count.
    if (page > 0 && !job.newPage()) return 0;
    if (!setup.header.empty()) {
      c.font = setup.headerFont;
      c.textAlign = {HAlign::Centre, VAlign::Top};
      c.textOut(pageWidth / 2, headerTop, setup.header);
    }
    c.font = setup.bodyFont;
    c.textAlign = {HAlign::Left, VAlign::Top};
    for (int row = 0; row < perPage; ++row) {
      const size_t i = static_cast<size_t>(page) * static_cast<size_t>(perPage) + static_cast<size_t>(row);
      if (i >= printed.size()) break;
      if (!printed[i].empty()) c.textOut(left, top + row * pitch, printed[i]);
    }
    if (!setup.pageNumberFormat.empty()) {
      c.font = setup.pageNumberFont;
      c.textAlign = {HAlign::Right, VAlign::Bottom};
      c.textOut(right, pageHeight - cmToPageUnits(setup.pageNumberBottomCm),
                pageNumberText(setup.pageNumberFormat, page + 1));
    }
  }
  return job.end() ? pages : 0;
}

} // namespace zul
