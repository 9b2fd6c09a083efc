#include "drawing_extents.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/text_helpers.h"
#include "platform/numbers.h"

namespace zuldxf {

using Thu_vien::TrimmedView;

void Extents::add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (!any) {
    minX = maxX = x;
    minY = maxY = y;
    any = true;
    return;
  }
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

void Extents::add(double x, double y, double r) {
  r = std::fabs(r);
  add(x - r, y - r);
  add(x + r, y + r);
}

void Extents::add(const Extents &other) {
  if (!other.any) return;
  add(other.minX, other.minY);
  add(other.maxX, other.maxY);
}

namespace {

// The characters a TEXT value shows: the control codes %%u and %%o show
// nothing, %%c, %%d, %%p and %%% one character.
int shownLength(std::string_view t) {
  int n = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "%%") == 0 && i + 2 < t.size()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i + 2])));
      if (c != 'u' && c != 'o') ++n;
      i += 2;
      continue;
    }
    ++n;
  }
  return n;
}

} // namespace

bool ExtentsScanner::Entity::has(int code) const {
  for (size_t i = 0; i < used; ++i)
    if (groups[i].first == code) return true;
  return false;
}

std::string_view ExtentsScanner::Entity::text(int code) const {
  for (size_t i = 0; i < used; ++i)
    if (groups[i].first == code) return groups[i].second;
  return {};
}

double ExtentsScanner::Entity::num(int code, double missing) const {
  for (size_t i = 0; i < used; ++i)
    if (groups[i].first == code) return zul::parseRealLenient(groups[i].second);
  return missing;
}

void ExtentsScanner::addText() {
  const Entity &t = current_;
  Extents &e = extents_;
  const double h = t.num(40);
  const double w = shownLength(t.text(1)) * h * t.num(41, 1.0);
  const double a = t.num(50) * M_PI / 180;
  const double c = std::cos(a), s = std::sin(a);
  // The box from its base point, turned with the text.
  auto box = [&](double bx, double by, double left, double bottom, double top) {
    for (double dx : {left, left + w})
      for (double dy : {bottom, top}) e.add(bx + dx * c - dy * s, by + dx * s + dy * c);
  };
  const int align = static_cast<int>(t.num(72)), valign = static_cast<int>(t.num(73));
  // Left on the baseline, from the first point, with room for descenders.
  box(t.num(10), t.num(20), 0, -h / 4, h);
  if ((align == 0 && valign == 0) || !t.has(11)) return;
  // Aligned on the second point. (Some readers ignore the alignment and set
  // the text from its first point, as above: both places are taken in.)
  double left = 0, bottom = -h / 4, top = h;
  if (align == 1 || align == 4) left = -w / 2;
  if (align == 2) left = -w;
  if (align == 4 || valign == 2) bottom = -h / 2, top = h / 2;
  if (valign == 1) bottom = 0;
  if (valign == 3) bottom = -h, top = 0;
  box(t.num(11), t.num(21), left, bottom, top);
}

// A polyline's vertices, each with the bulge of the segment that starts
// there: every vertex, and the whole circle of every arc.
void ExtentsScanner::finishPolyline() {
  Polyline &pl = polyline_;
  if (!pl.open) return;
  pl.open = false;
  const size_t n = pl.points.size();
  for (size_t i = 0; i < n; ++i) {
    extents_.add(pl.points[i].first, pl.points[i].second, pl.halfWidth);
    if (pl.bulges[i] == 0 || (i + 1 == n && !pl.closed)) continue;
    const auto [x1, y1] = pl.points[i];
    const auto [x2, y2] = pl.points[(i + 1) % n];
    const double dx = x2 - x1, dy = y2 - y1, chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    // The arc's whole circle: centre off the chord's middle along its normal.
    const double b = pl.bulges[i];
    const double off = (1 - b * b) / (4 * b);
    const double cx = (x1 + x2) / 2 - dy * off, cy = (y1 + y2) / 2 + dx * off;
    const double r = chord * (1 + b * b) / (4 * std::fabs(b));
    extents_.add(cx, cy, r + pl.halfWidth);
  }
  pl.points.clear();
  pl.bulges.clear();
}

// The entity read so far is complete.
void ExtentsScanner::take() {
  const Entity &en = current_;
  const std::string &t = en.type;
  if (t != "VERTEX") finishPolyline();
  if (t.empty() || t == "BLOCK" || t == "ENDBLK" || t == "SEQEND" || t == "SECTION" ||
      t == "ENDSEC" || t == "EOF")
    return;
  if (t == "POLYLINE") {
    polyline_.open = true;
    polyline_.halfWidth = std::max(en.num(40), en.num(41)) / 2;
    polyline_.closed = (static_cast<int>(en.num(70)) & 1) != 0;
    return;
  }
  if (t == "VERTEX") {
    if (!polyline_.open) return;
    polyline_.points.push_back({en.num(10), en.num(20)});
    polyline_.bulges.push_back(en.num(42));
    return;
  }
  if (t == "TEXT") {
    addText();
    return;
  }
  if (t == "CIRCLE" || t == "ARC") {
    extents_.add(en.num(10), en.num(20), en.num(40));
    return;
  }
  // Every other entity: the points it names (line ends, solid corners,
  // dimension points).
  for (int k = 0; k <= 4; ++k)
    if (en.has(10 + k) && en.has(20 + k)) extents_.add(en.num(10 + k), en.num(20 + k));
}

namespace {

// The number of a code line: blanks around a few digits as a rule, anything
// else read as any number.
std::optional<long long> codeNumber(std::string_view code) {
  code = TrimmedView(code);
  if (code.empty() || code.size() > 9) return zul::parseIntStrict(code);
  long long n = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return zul::parseIntStrict(code);
    n = n * 10 + (c - '0');
  }
  return n;
}

// The codes an entity is read by (Entity::has, text and num below).
bool isRead(long long code) {
  return code == 1 || (code >= 10 && code <= 14) || (code >= 20 && code <= 24) || code == 40 ||
         code == 41 || code == 42 || code == 50 || code == 70 || code == 72 || code == 73;
}

} // namespace

// Lines come in pairs: a code line, then its value line.
void ExtentsScanner::line(std::string_view text) {
  if (!haveCode_) {
    code_ = codeNumber(text);
    haveCode_ = true;
    return;
  }
  haveCode_ = false;
  const std::optional<long long> number = code_;
  if (!number) return;
  if (*number != 0 && !isRead(*number)) return;
  if (*number == 0) {
    take();
    current_.type.assign(TrimmedView(text));
    current_.used = 0;
    return;
  }
  auto &groups = current_.groups;
  if (current_.used == groups.size()) groups.emplace_back();
  auto &g = groups[current_.used++];
  g.first = static_cast<int>(*number);
  g.second.assign(text);
}

void ExtentsScanner::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!partial_.empty()) {
      // The line cut at the end of the last piece goes on here.
      if (partial_.back() == '\r' && bytes.front() == '\n') {
        partial_.pop_back();
        bytes.remove_prefix(1);
      } else {
        const size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) {
          partial_.append(bytes);
          return;
        }
        partial_.append(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
      }
      line(partial_);
      partial_.clear();
      continue;
    }
    const size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) {
      partial_.assign(bytes);
      return;
    }
    line(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
}

Extents ExtentsScanner::finish() {
  take();
  finishPolyline();
  return extents_;
}

Extents DrawnExtents(std::string_view groups) {
  ExtentsScanner scanner;
  scanner.feed(groups);
  return scanner.finish();
}

} // namespace zuldxf
