#pragma once
// Shared fixtures of the section-sheet tests: drawing parameters, a job with
// hand-made section tables, and entity comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/job.h"
#include "tests/dxf/dxf_tags.h"

namespace sheettest {

zuldxf::DrawingParams params(int frameScale = 100, int sectionScale = 20, double textHeight = 2.5);

// One beam from 0 to 6 m at level 3.6, so the sheet's anchor is (6, 3.6).
zuldxf::BeamRecord beam(double x2 = 6, double y2 = 3.6);

zuldxf::BarGroup group(int count, int diameter, int mark);

// Expected entity: type, layer, numbers (LINE: x1 y1 x2 y2; CIRCLE: x y r;
// TEXT: x y height), text for TEXTs.
struct Want {
  std::string type;
  std::string layer;
  std::vector<double> nums;
  std::string text = {};
  bool centred = false;
};
Want L(const std::string &layer, double x1, double y1, double x2, double y2);
Want C(double x, double y); // a bubble of radius 3 on "text"
Want T(double x, double y, double h, const std::string &text, const std::string &layer = "text");
Want M(double x, double y, double h, const std::string &text, const std::string &layer = "text");

// Compares one parsed entity with what is wanted (points within 0.0005).
void expectEntity(const dxftest::Entity &got, const Want &want, const std::string &where);
// Compares a run of entities from `first`.
void expectEntities(const std::vector<dxftest::Entity> &got, size_t first, const std::vector<Want> &want);

// Entities without the donut runs (POLYLINE, VERTEX, SEQEND), and the donut centres.
std::vector<dxftest::Entity> withoutDonuts(const std::vector<dxftest::Entity> &all);
struct Dot {
  double x, y;
};
std::vector<Dot> donutCentres(const std::vector<dxftest::Entity> &all);

} // namespace sheettest
