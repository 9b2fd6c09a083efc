/*
 * Builds the small inputs that the section-sheet tests share, and checks parsed DXF entities
 * against expected ones. params starts from SetTableDefaults and then overrides the scales and the
 * text height. beam makes a level beam that ends at the given point. Want values from L, C, T and
 * M are checked field by field by expectEntity, which maps their numbers onto DXF group codes by
 * entity type. withoutDonuts and donutCentres split a parsed entity list into its plain entities
 * and the centres of its POLYLINE runs.
 */
#include "sheet_fixture.h"

#include <cmath>

namespace sheettest {

zuldxf::DrawingParams params(int frameScale, int sectionScale, double textHeight) {
  zuldxf::DrawingParams p;
  // SetTableDefaults runs first, so the overrides below replace whatever it set for these fields.
  zuldxf::SetTableDefaults(p);
  p.FrameScale = frameScale;
  p.BeamSectionScale = sectionScale;
  p.ColumnSectionScale = sectionScale;
  p.DrawingTextHeight = textHeight;
  return p;
}

zuldxf::BeamRecord beam(double x2, double y2) {
  zuldxf::BeamRecord b;
  b.X1 = 0;
  b.X2 = x2;
  // Y1, Y2 and Level all take y2, so the beam is horizontal from x 0 to x2.
  b.Y1 = y2;
  b.Y2 = y2;
  b.Level = y2;
  return b;
}

zuldxf::BarGroup group(int count, int diameter, int mark) {
  zuldxf::BarGroup g;
  g.Count = count;
  g.Diameter = diameter;
  g.Mark = mark;
  return g;
}

Want L(const std::string &layer, double x1, double y1, double x2, double y2) {
  return {"LINE", layer, {x1, y1, x2, y2}};
}
Want C(double x, double y) { return {"CIRCLE", "text", {x, y, 3}}; }
Want T(double x, double y, double h, const std::string &text, const std::string &layer) {
  return {"TEXT", layer, {x, y, h}, text, false};
}
Want M(double x, double y, double h, const std::string &text, const std::string &layer) {
  return {"TEXT", layer, {x, y, h}, text, true};
}

void expectEntity(const dxftest::Entity &got, const Want &want, const std::string &where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(got.type, want.type);
  EXPECT_EQ(got.get("8"), want.layer);
  std::vector<std::string> codes;
  // TEXT uses the same three codes as CIRCLE, with 40 read as the height instead of the radius.
  if (want.type == "LINE")
    codes = {"10", "20", "11", "21"};
  else if (want.type == "CIRCLE")
    codes = {"10", "20", "40"};
  else
    codes = {"10", "20", "40"};
  // Only as many numbers as both lists hold are compared, so a Want with fewer nums checks only
  // the leading codes.
  for (size_t i = 0; i < codes.size() && i < want.nums.size(); ++i)
    EXPECT_NEAR(got.num(codes[i]), want.nums[i], 0.0005) << "group " << codes[i];
  if (want.type == "TEXT") {
    EXPECT_EQ(got.get("1"), want.text);
    EXPECT_EQ(got.has("72"), want.centred);
    // A centred text must have its alignment point (11, 21) equal to its insertion point (10, 20),
    // compared as written strings.
    if (want.centred) {
      EXPECT_EQ(got.get("11"), got.get("10"));
      EXPECT_EQ(got.get("21"), got.get("20"));
    }
  }
}

void expectEntities(const std::vector<dxftest::Entity> &got, size_t first, const std::vector<Want> &want) {
  ASSERT_GE(got.size(), first + want.size());
  for (size_t i = 0; i < want.size(); ++i)
    expectEntity(got[first + i], want[i], "entity " + std::to_string(first + i));
}

std::vector<dxftest::Entity> withoutDonuts(const std::vector<dxftest::Entity> &all) {
  std::vector<dxftest::Entity> out;
  for (const auto &e : all)
    if (e.type != "POLYLINE" && e.type != "VERTEX" && e.type != "SEQEND") out.push_back(e);
  return out;
}

std::vector<Dot> donutCentres(const std::vector<dxftest::Entity> &all) {
  std::vector<Dot> out;
  // A donut is read as a POLYLINE followed by two VERTEXes. Its centre is the midpoint of the two
  // vertex x values, at the first vertex's y, so vertices at x 10 and 14 give x 12. The bound i +
  // 2 < size keeps the two-entity lookahead in range.
  for (size_t i = 0; i + 2 < all.size(); ++i)
    if (all[i].type == "POLYLINE")
      out.push_back({(all[i + 1].num("10") + all[i + 2].num("10")) / 2, all[i + 1].num("20")});
  return out;
}

} // namespace sheettest
