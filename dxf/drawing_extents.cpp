#include "drawing_extents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"

namespace zuldxf {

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

struct Entity {
  std::string type;
  std::vector<std::pair<int, std::string>> groups;

  bool has(int code) const {
    for (const auto &g : groups)
      if (g.first == code) return true;
    return false;
  }
  std::string text(int code) const {
    for (const auto &g : groups)
      if (g.first == code) return g.second;
    return {};
  }
  double num(int code, double missing = 0) const {
    for (const auto &g : groups)
      if (g.first == code) return zul::parseRealLenient(g.second);
    return missing;
  }
};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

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

void addText(Extents &e, const Entity &t) {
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

// A polyline's vertices, each with the bulge of the segment that starts there.
struct Polyline {
  double halfWidth = 0;
  bool closed = false;
  std::vector<std::pair<double, double>> points;
  std::vector<double> bulges;
  bool open = false;

  void finish(Extents &e) {
    if (!open) return;
    open = false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
      e.add(points[i].first, points[i].second, halfWidth);
      if (bulges[i] == 0 || (i + 1 == n && !closed)) continue;
      const auto [x1, y1] = points[i];
      const auto [x2, y2] = points[(i + 1) % n];
      const double dx = x2 - x1, dy = y2 - y1, chord = std::hypot(dx, dy);
      if (chord == 0) continue;
      // The arc's whole circle: centre off the chord's middle along its normal.
      const double b = bulges[i];
      const double off = (1 - b * b) / (4 * b);
      const double cx = (x1 + x2) / 2 - dy * off, cy = (y1 + y2) / 2 + dx * off;
      const double r = chord * (1 + b * b) / (4 * std::fabs(b));
      e.add(cx, cy, r + halfWidth);
    }
    points.clear();
    bulges.clear();
  }
};

} // namespace

Extents DrawnExtents(std::string_view groups) {
  Extents e;
  Polyline polyline;
  auto take = [&](const Entity &en) {
    const std::string &t = en.type;
    if (t != "VERTEX") polyline.finish(e);
    if (t.empty() || t == "BLOCK" || t == "ENDBLK" || t == "SEQEND" || t == "SECTION" ||
        t == "ENDSEC" || t == "EOF")
      return;
    if (t == "POLYLINE") {
      polyline.open = true;
      polyline.halfWidth = std::max(en.num(40), en.num(41)) / 2;
      polyline.closed = (static_cast<int>(en.num(70)) & 1) != 0;
      return;
    }
    if (t == "VERTEX") {
      if (!polyline.open) return;
      polyline.points.push_back({en.num(10), en.num(20)});
      polyline.bulges.push_back(en.num(42));
      return;
    }
    if (t == "TEXT") {
      addText(e, en);
      return;
    }
    if (t == "CIRCLE" || t == "ARC") {
      e.add(en.num(10), en.num(20), en.num(40));
      return;
    }
    // Every other entity: the points it names (line ends, solid corners,
    // dimension points).
    for (int k = 0; k <= 4; ++k)
      if (en.has(10 + k) && en.has(20 + k)) e.add(en.num(10 + k), en.num(20 + k));
  };

  Entity current;
  size_t pos = 0;
  for (;;) {
    const size_t codeEnd = groups.find("\r\n", pos);
    if (codeEnd == std::string_view::npos) break;
    const size_t valueEnd = groups.find("\r\n", codeEnd + 2);
    if (valueEnd == std::string_view::npos) break;
    const std::string_view code = trimmed(groups.substr(pos, codeEnd - pos));
    const std::string_view value = groups.substr(codeEnd + 2, valueEnd - codeEnd - 2);
    pos = valueEnd + 2;
    const auto number = zul::parseIntStrict(code);
    if (!number) continue;
    if (*number == 0) {
      take(current);
      current = Entity{std::string(trimmed(value)), {}};
      continue;
    }
    current.groups.emplace_back(static_cast<int>(*number), std::string(value));
  }
  take(current);
  polyline.finish(e);
  return e;
}

} // namespace zuldxf
