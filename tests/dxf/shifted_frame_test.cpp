// Projects drawn twice, the second time moved along the frame in their design
// results: the whole drawing moves with the frame. Every point of every
// entity and dimension block (the section sheet and the schedule stand right
// of the frame's largest beam end and move with it) and the header's extents
// move by the shift at the frame scale, and nothing else changes: no level,
// no text, no other value.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_util.h"
#include "dxf/export_road.h"
#include "dxf_tags.h"
#include "platform/files.h"

using zultest::readAll;
using zultest::writeAll;

namespace {

std::vector<std::string> words(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The line with `dx` added to the numbers at the positions given.
std::string shifted(const std::string &line, std::initializer_list<size_t> positions, double dx) {
  std::vector<std::string> w = words(line);
  for (size_t k : positions) {
    char text[64];
    const double v = std::strtod(w.at(k).c_str(), nullptr) + dx;
    w[k].assign(text, std::to_chars(text, text + sizeof text, v).ptr);
  }
  std::string out;
  for (const std::string &s : w) out += (out.empty() ? "" : " ") + s;
  return out;
}

// A design-results file moved `dx` metres along the frame: the beams' ends,
// the x of their bars, stirrup runs and supports, and the column axes (the
// levels and the columns' own bars and runs stay).
std::string shiftedDesign(const std::string &bytes, double dx) {
  const std::vector<std::string> in = zul::splitLines(bytes);
  std::vector<std::string> out(in.begin(), in.begin() + 2);
  const std::vector<std::string> counts = words(in[1]);
  size_t i = 2;
  auto copy = [&](size_t n) {
    for (size_t k = 0; k < n; ++k) out.push_back(in.at(i++));
  };
  auto group = [&](std::initializer_list<size_t> positions) {
    const size_t n = std::stoul(words(in.at(i)).at(1));
    copy(1);
    for (size_t k = 0; k < n; ++k) out.push_back(positions.size() ? shifted(in.at(i++), positions, dx) : in.at(i++));
  };
  for (int b = 0; b < std::stoi(counts[0]); ++b) {
    copy(2);                                       // slab, level
    out.push_back(shifted(in.at(i++), {0, 2}, dx)); // X1 Y1 X2 Y2
    copy(1);                                       // section
    group({2, 3});                                 // bars
    group({});                                     // side bars
    group({2, 3});                                 // stirrup runs
    group({0, 1, 2});                              // supports
    copy(1);
  }
  for (int c = 0; c < std::stoi(counts[1]); ++c) {
    copy(1);
    out.push_back(shifted(in.at(i++), {1}, dx)); // axis
    copy(std::stoul(words(out.back()).at(3)));   // storeys
    group({});
    group({});
    copy(1);
  }
  for (; i < in.size(); ++i) out.push_back(in[i]);
  std::string joined;
  for (const std::string &l : out) joined += l + "\r\n";
  return joined;
}

// The drawing of the project `stem` in `dir`.
std::string drawing(const std::string &dir, const std::string &stem) {
  writeAll(dir + "/zulin.sys", dir + "/" + stem + ".zul\r\n");
  zuldxf::SilentProgress progress;
  EXPECT_EQ(zuldxf::RunExport(dir, progress), zuldxf::kExitOk) << dir;
  return readAll(dir + "/" + stem + ".dxf");
}

int codeOf(const std::string &codeLine) { return std::atoi(codeLine.c_str()); }

// One unit of the last decimal a number is written with: how far two
// written values may part from their exact difference.
double lastUnit(const std::string &text) {
  const size_t dot = text.find('.');
  return dot == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(text.size() - dot - 1));
}

// Expects drawing `b` to be drawing `a` moved `dx` drawing units along x:
// the same entities with the same groups, every x of a point (codes 10 to
// 18) `dx` further, every other value as it was. A block's base point and a
// polyline's own point are no drawn points and stay.
void expectMoved(const std::string &a, const std::string &b, double dx, const std::string &what) {
  const std::vector<dxftest::Entity> ea = dxftest::parse(a), eb = dxftest::parse(b);
  ASSERT_EQ(ea.size(), eb.size()) << what;
  int faults = 0;
  auto fault = [&](size_t k, const dxftest::Entity &e, const std::string &code, const std::string &va,
                   const std::string &vb) {
    if (++faults <= 20)
      ADD_FAILURE() << what << ": entity " << k << " " << e.type << " on " << e.get("8") << ", code " << code
                    << ": " << va << " -> " << vb;
  };
  std::string section, variable;
  size_t moved = 0;
  for (size_t k = 0; k < ea.size(); ++k) {
    const dxftest::Entity &x = ea[k], &y = eb[k];
    if (x.type == "SECTION") section = x.get("2");
    ASSERT_EQ(x.type, y.type) << what << ": entity " << k;
    ASSERT_EQ(x.groups.size(), y.groups.size()) << what << ": entity " << k << " " << x.type;
    const bool stays = x.type == "BLOCK" || x.type == "POLYLINE";
    for (size_t g = 0; g < x.groups.size(); ++g) {
      const auto &[codeLine, va] = x.groups[g];
      const std::string &vb = y.groups[g].second;
      if (codeLine != y.groups[g].first) {
        fault(k, x, codeLine, codeLine, y.groups[g].first);
        continue;
      }
      const int code = codeOf(codeLine);
      if (code == 9) variable = va;
      bool isX = code >= 10 && code <= 18 && !stays;
      if (section == "HEADER") isX = code == 10 && (variable == "$EXTMIN" || variable == "$EXTMAX");
      else if (section != "BLOCKS" && section != "ENTITIES") isX = false;
      if (!isX) {
        if (va != vb) fault(k, x, codeLine, va, vb);
        continue;
      }
      ++moved;
      const double d = std::strtod(vb.c_str(), nullptr) - std::strtod(va.c_str(), nullptr);
      if (!(std::fabs(d - dx) <= 1.0001 * std::max(lastUnit(va), lastUnit(vb)))) fault(k, x, codeLine, va, vb);
    }
  }
  EXPECT_EQ(faults, 0) << what;
  EXPECT_GT(moved, 100u) << what;
}

struct Project {
  const char *folder; // from the source tree
  const char *stem;
  double unitsPerMetre; // 1000 / the frame scale TLK of its LOP VE block
};

// The sample with two top bars more that neither start at the beam's start
// nor end at its end (a top bar and a second-layer one over the middle of
// the span, 2 to 4 m and 2.5 to 3.5 m).
std::string sampleWithMidSpanBars() {
  std::string design = readAll(zultest::sourceDir() + "/examples/khung.slv");
  const std::string bars = "THEP 5\r\n";
  const size_t at = design.find(bars);
  EXPECT_NE(at, std::string::npos);
  design.replace(at, bars.size(), "THEP 7\r\n8 14 2 4 2 1\r\n9 14 2.5 3.5 2 2\r\n");
  return design;
}

// The project's files copied into `dir`, its design results as given.
void placeProject(const zultest::TempDir &dir, const Project &p, const std::string &design) {
  const std::string from = zultest::sourceDir() + "/" + p.folder + "/" + p.stem;
  for (const char *ext : {".zul", ".tkt"}) writeAll(dir.file(std::string(p.stem) + ext), readAll(from + ext));
  writeAll(dir.file(std::string(p.stem) + ".slv"), design);
}

} // namespace

// The sample (with bars over the middle of its span), the portal frame, the
// frame with a cantilever on one support, and the two continuous beams, each
// moved 10 m right and 7.3 m left: to the right of its largest beam end, or
// with its first column left of the origin and the strip beside the frame
// over nothing.
TEST(ShiftedFrame, EveryEntityMovesWithTheFrame) {
  const Project projects[] = {{"examples", "khung", 20},
                              {"tests/dxf/fixtures/motnhip", "motnhip", 10},
                              {"tests/dxf/fixtures/congxon", "congxon", 10},
                              {"tests/dxf/fixtures/daymay", "daymay", 10},
                              {"tests/dxfsheet/fixtures/lientuc", "lientuc", 20}};
  for (const Project &p : projects) {
    const std::string design = std::string(p.stem) == "khung"
                                   ? sampleWithMidSpanBars()
                                   : readAll(zultest::sourceDir() + "/" + p.folder + "/" + p.stem + ".slv");
    zultest::TempDir here;
    placeProject(here, p, design);
    const std::string original = drawing(here.path(), p.stem);
    for (double metres : {10.0, -7.3}) {
      zultest::TempDir moved;
      placeProject(moved, p, shiftedDesign(design, metres));
      expectMoved(original, drawing(moved.path(), p.stem), metres * p.unitsPerMetre,
                  std::string(p.stem) + " moved " + std::to_string(metres) + " m");
    }
  }
}

// The two added bars of the sample, 2 to 4 m and 2.5 to 3.5 m (40 to 80 and
// 50 to 70 units at 1:50): their labels stand 5 text heights (12.5) left of
// their ends, over the bars.
TEST(ShiftedFrame, MidSpanTopBarLabelsStandOverTheirBars) {
  const Project sample{"examples", "khung", 20};
  zultest::TempDir here;
  placeProject(here, sample, sampleWithMidSpanBars());
  bool top = false, second = false;
  for (const dxftest::Entity &e : dxftest::parse(drawing(here.path(), "khung")))
    if (e.type == "TEXT" && e.get("1") == "2/g14") {
      top |= std::abs(e.num("10") - 67.5) < 0.0005;
      second |= std::abs(e.num("10") - 57.5) < 0.0005;
    }
  EXPECT_TRUE(top);
  EXPECT_TRUE(second);
}
