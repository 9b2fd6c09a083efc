// The sample frame drawn twice, the second time moved 10 m to the right in
// its design results: every bar label of the drawing moves with it, by
// 10 m at the sample's frame scale 1:50, that is 200 drawing units.
#include <charconv>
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

struct Label {
  std::string text;
  double x, y;
};

// The bar labels ("2/g18") of the drawing of the project in `dir`, in order.
std::vector<Label> barLabels(const std::string &dir) {
  writeAll(dir + "/zulin.sys", dir + "/khung.zul\r\n");
  zuldxf::SilentProgress progress;
  EXPECT_EQ(zuldxf::RunExport(dir, progress), zuldxf::kExitOk);
  std::vector<Label> out;
  for (const dxftest::Entity &e : dxftest::parse(readAll(dir + "/khung.dxf")))
    if (e.type == "TEXT" && e.get("1").find("/g") != std::string::npos)
      out.push_back({e.get("1"), e.num("10"), e.num("20")});
  return out;
}

} // namespace

// The sample's beam, with two top bars more that neither start at the beam's
// start nor end at its end (a top bar and a second-layer one over the
// middle of the span), moved 10 m.
TEST(ShiftedFrame, EveryBarLabelMovesWithTheFrame) {
  const std::string examples = zultest::sourceDir() + "/examples/";
  std::string design = readAll(examples + "khung.slv");
  const std::string bars = "THEP 5\r\n";
  const size_t at = design.find(bars);
  ASSERT_NE(at, std::string::npos);
  design.replace(at, bars.size(), "THEP 7\r\n8 14 2 4 2 1\r\n9 14 2.5 3.5 2 2\r\n");

  zultest::TempDir here, moved;
  for (const zultest::TempDir *d : {&here, &moved})
    for (const char *ext : {".zul", ".tkt"}) writeAll(d->file(std::string("khung") + ext), readAll(examples + "khung" + ext));
  writeAll(here.file("khung.slv"), design);
  writeAll(moved.file("khung.slv"), shiftedDesign(design, 10));

  const std::vector<Label> a = barLabels(here.path()), b = barLabels(moved.path());
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GE(a.size(), 9u);
  for (size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].text, b[k].text) << k;
    EXPECT_NEAR(b[k].x - a[k].x, 200, 0.0005) << a[k].text << " " << a[k].x << " " << k;
    EXPECT_NEAR(b[k].y - a[k].y, 0, 0.0005) << a[k].text << " " << k;
  }
  // The two added bars, 2 to 4 m and 2.5 to 3.5 m (40 to 80 and 50 to 70
  // units): their labels stand 5 text heights (12.5) left of their ends.
  bool top = false, second = false;
  for (const Label &l : a) {
    top |= l.text == "2/g14" && std::abs(l.x - 67.5) < 0.0005;
    second |= l.text == "2/g14" && std::abs(l.x - 57.5) < 0.0005;
  }
  EXPECT_TRUE(top);
  EXPECT_TRUE(second);
}
