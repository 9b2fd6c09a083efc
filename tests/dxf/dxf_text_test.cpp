// The DXF text form: groups, number formats, the header and the tables.
#include <clocale>
#include <cstdlib>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "common/test_util.h"
#include "dxf/dimensions.h"
#include "dxf/framework.h"
#include "dxf/sections/sheet_writer.h"

using namespace zuldxf;

namespace {

// Lines joined with CR LF, as the writers give them.
std::string crlf(std::initializer_list<const char *> lines) {
  std::string s;
  for (const char *l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

void checkRealForms() {
  struct Case {
    double value;
    int width, decimals;
    const char *text;
  } cases[] = {
      {0, 5, 3, "0.000"},   {0, 3, 1, "0.0"},       {0, 5, 1, "  0.0"},   {2.25, 3, 1, "2.3"},
      {-0.125, 6, 3, "-0.125"}, {12.345, 5, 3, "12.345"}, {-3.5, 5, 3, "-3.500"}, {1.5, 5, 1, "  1.5"},
      {12.5, 5, 1, " 12.5"}, {123.4, 5, 1, "123.4"},  {0.04, 3, 1, "0.0"},  {420, 1, 1, "420.0"},
      {0.375, 5, 3, "0.375"}, {0.25, 4, 2, "0.25"},   {-0.0004, 5, 3, "0.000"}, {2.0005, 5, 3, "2.001"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(real(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width << ":" << c.decimals;
  EXPECT_EQ(integer(64, 6), "    64");
  EXPECT_EQ(integer(4, 2), " 4");
  EXPECT_EQ(integer(256, 5), "  256");

  DxfOut out;
  WriteDxfLine(out, "thep", 1.5, 0, 12.25, -3);
  EXPECT_EQ(out.bytes(), crlf({"  0", "LINE", "  8", "thep", "10", "1.500", "20", "0.000", "30", "0.000",
                               "11", "12.250", "21", "-3.000", "31", "0.000"}));
  EXPECT_EQ(out.bytes().substr(0, 22),
            std::string("\x20\x20\x30\x0D\x0A\x4C\x49\x4E\x45\x0D\x0A\x20\x20\x38\x0D\x0A\x74\x68\x65\x70\x0D\x0A"));
}

} // namespace

TEST(DxfText, RealFormsAndLine) { checkRealForms(); }

TEST(DxfText, RealFormsUnderCommaLocale) {
  const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "vi_VN.UTF-8"};
  const char *found = nullptr;
  for (const char *n : names)
    if (std::setlocale(LC_ALL, n)) {
      found = n;
      break;
    }
  ZUL_NEEDS(found, "ZUL_REQUIRE_LOCALE", "a locale with a decimal comma");
  checkRealForms();
  std::setlocale(LC_ALL, "C");
}

// A line whose two ends are written alike, to thousandths, has no length: it
// is not written, and it takes nothing into the extents. Ends a thousandth
// apart as written make a line.
TEST(DxfText, ALineOfNoLengthIsNotWritten) {
  const struct Case {
    double x1, y1, x2, y2;
    const char *ends; // "x1 y1 x2 y2" as written, or nothing
  } cases[] = {
      {0, 0, 0, 0, nullptr},
      {693, -73, 693, -73, nullptr},
      // 1.0004 and 0.9996 are both written 1.000, -0.0004 and 0.0004 0.000.
      {1.0004, -0.0004, 0.9996, 0.0004, nullptr},
      // 2.0005 is written 2.001, 2.0004 2.000.
      {2.0005, 5, 2.0004, 5, "2.001 5.000 2.000 5.000"},
      {3, 4, 3, 4.001, "3.000 4.000 3.000 4.001"},
      {-1, 0, 1, 0, "-1.000 0.000 1.000 0.000"},
  };
  for (const Case &c : cases) {
    DxfOut out;
    WriteDxfLine(out, "thep", c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + std::to_string(c.x2) + " " +
                 std::to_string(c.y2));
    if (!c.ends) {
      EXPECT_TRUE(out.empty());
      EXPECT_FALSE(out.drawn().any);
      continue;
    }
    std::string x1, y1, x2, y2;
    std::istringstream(c.ends) >> x1 >> y1 >> x2 >> y2;
    EXPECT_EQ(out.bytes(), "  0\r\nLINE\r\n  8\r\nthep\r\n10\r\n" + x1 + "\r\n20\r\n" + y1 +
                               "\r\n30\r\n0.000\r\n11\r\n" + x2 + "\r\n21\r\n" + y2 + "\r\n31\r\n0.000\r\n");
    EXPECT_TRUE(out.drawn().any);
  }
}

TEST(DxfText, TextAndHeader) {
  DxfOut out;
  WriteDxfText(out, "text", "6000", 30, -30, 2.5, 90, 0.8, "ROMANS");
  EXPECT_EQ(out.bytes(), crlf({"  0", "TEXT", "  8", "text", "10", "30.000", "20", "-30.000", "30", "0.000",
                               "40", "2.500", "  1", "6000", "50", "90.000", "41", "0.800", "7", "ROMANS",
                               "72", " 4", "73", " 0", "11", "30.000", "21", "-30.000", "31", "0.000"}));
}

// The header's extents are those of what was drawn, widened to whole tenths;
// the A3 sheet stays as the drawing limits. A drawing with nothing in it
// spans the sheet.
TEST(DxfText, HeaderExtentsAndLimits) {
  auto header = [](const Extents &e) {
    DxfOut out;
    WriteDxfHeader(out, e);
    return out.bytes();
  };
  auto expected = [](const char *x1, const char *y1, const char *x2, const char *y2) {
    return crlf({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", x1, "20", y1, "30", "0",
                 "9", "$EXTMAX", "10", x2, "20", y2, "30", "0",
                 "9", "$LIMMIN", "10", "0.0", "20", "0.0", "9", "$LIMMAX", "10", "420.0", "20", "297.0",
                 "0", "ENDSEC"});
  };
  EXPECT_EQ(header(Extents{}), expected("0.0", "0.0", "420.0", "297.0"));
  Extents e;
  e.add(-12.34, 5.01);
  e.add(612.25, -40.0);
  EXPECT_EQ(header(e), expected("-12.4", "-40.0", "612.3", "5.1"));
}

// What each writer takes into the extents of its drawing, worked by hand.
TEST(DxfText, DrawnExtentsOfEachEntity) {
  DrawingParams p;
  SetTableDefaults(p);
  // A horizontal dimension from (100, 120) to (110, 120), its line at 125
  // and its text "10" at (105, 122); ticks of half size 1.5, text 3 high.
  const DimensionGeometry dim = HorizontalDimension(100, 110, 120, 125, 105, 122, "10");
  struct Case {
    const char *what;
    std::function<void(DxfOut &, SheetWriter &)> draw;
    double minX, minY, maxX, maxY;
  } cases[] = {
      {"line", [](DxfOut &o, SheetWriter &) { WriteDxfLine(o, "0", 1.5, 0, 12.25, -3); }, 1.5, -3, 12.25, 0},
      // A centred text of four characters, 2.5 high: 10 wide, 1.25 each side
      // of its middle (x 25 to 35, y -31.25 to -28.75); and, for a reader
      // that sets it from its first point, x 30 to 40 and y -30.625 to -27.5.
      {"centred text", [](DxfOut &o, SheetWriter &) { WriteDxfText(o, "0", "6000", 30, -30, 2.5, 0, 1, "S"); },
       25, -31.25, 40, -27.5},
      // The same turned a quarter: both boxes stand up (x 28.75 to 31.25, y
      // -35 to -25; x 27.5 to 30.625, y -30 to -20).
      {"turned text", [](DxfOut &o, SheetWriter &) { WriteDxfText(o, "0", "6000", 30, -30, 2.5, 90, 1, "S"); },
       27.5, -35, 31.25, -20},
      // Narrower letters take less: 0.8 of 10.
      {"narrow text", [](DxfOut &o, SheetWriter &) { WriteDxfText(o, "0", "6000", 30, -30, 2.5, 0, 0.8, "S"); },
       26, -31.25, 38, -27.5},
      // A left-baseline text: "%%c8" shows two characters, 2 high, with room
      // for descenders a quarter of the height below the line.
      {"label", [](DxfOut &, SheetWriter &w) { w.labelText("text", 4, 7, 2, "%%c8"); }, 4, 6.5, 8, 9},
      // Turned a quarter: 4 wide upwards, from 0.5 right to 2 left.
      {"upright label", [](DxfOut &, SheetWriter &w) { w.verticalText("text", 10, 20, 2, "ab"); }, 8, 20, 10.5, 24},
      // A centred mark: x 8 to 12 and y 19 to 21 about (10, 20); from its
      // first point x 10 to 14, y 19.5 to 22.
      {"mark", [](DxfOut &, SheetWriter &w) { w.markText("text", 10, 20, 2, "12"); }, 8, 19, 14, 22},
      {"circle", [](DxfOut &, SheetWriter &w) { w.circle("0", 10, 20, 11.25); }, -1.25, 8.75, 21.25, 31.25},
      {"bubble", [](DxfOut &, SheetWriter &w) { w.bubble(10, 20, 3); }, 7, 17, 13, 23},
      {"solid",
       [](DxfOut &, SheetWriter &w) {
         const double x[4] = {1, 5, 1, 5}, y[4] = {2, 2, 6, 7};
         w.solid("0", x, y);
       },
       1, 2, 5, 7},
      // A bar dot: two half circles of radius 0.25 between 99.8 and 100.3
      // drawn 0.5 wide reach 0.5 from the centre; the polyline's own point
      // (0, 0) is no drawing.
      {"dot", [](DxfOut &, SheetWriter &w) { w.donut(100.05, 50); }, 99.55, 49.5, 100.55, 50.5},
      // The dimension block: extension lines from y 120 to 125, the ticks
      // 1.5 around (100, 125) and (110, 125), the text from its first point
      // (105, 126.5): 6 wide, y 125.75 to 129.5; aligned, x 102 to 108 and
      // y 120.5 to 123.5 about (105, 122). Its base point (0, 0) is none.
      {"dimension block", [&](DxfOut &o, SheetWriter &) { WriteDimensionBlock(o, p, dim, 0); }, 98.5, 120, 111.5,
       129.5},
      // The DIMENSION entity: its four points.
      {"dimension", [&](DxfOut &o, SheetWriter &) { WriteDimensionEntity(o, p, dim, 0); }, 100, 120, 110, 125},
  };
  for (const Case &c : cases) {
    DxfOut out;
    SheetWriter w(out, p);
    c.draw(out, w);
    const Extents &e = out.drawn();
    ASSERT_TRUE(e.any) << c.what;
    EXPECT_NEAR(e.minX, c.minX, 1e-9) << c.what;
    EXPECT_NEAR(e.minY, c.minY, 1e-9) << c.what;
    EXPECT_NEAR(e.maxX, c.maxX, 1e-9) << c.what;
    EXPECT_NEAR(e.maxY, c.maxY, 1e-9) << c.what;
  }
  // Tables and other groups draw nothing.
  DxfOut tables;
  WriteTablesSection(tables, p);
  tables.group("  0", "LINE");
  tables.group(" 10", "5.0");
  EXPECT_FALSE(tables.drawn().any);
  // The points as written: 1.0004 is written 1.000 and 2.9996 3.000.
  DxfOut rounded;
  WriteDxfLine(rounded, "0", 1.0004, -0.0004, 2.9996, 7.12349);
  EXPECT_EQ(rounded.drawn().minX, 1.0);
  EXPECT_EQ(rounded.drawn().minY, 0.0);
  EXPECT_EQ(rounded.drawn().maxX, 3.0);
  EXPECT_EQ(rounded.drawn().maxY, 7.123);
  // An appended or copied writer carries what it drew.
  DxfOut joined;
  WriteDxfLine(joined, "0", 0, 0, 1, 1);
  joined.append(rounded);
  const DxfOut copy = joined;
  for (const DxfOut *o : {static_cast<const DxfOut *>(&joined), &copy}) {
    EXPECT_EQ(o->drawn().minX, 0.0);
    EXPECT_EQ(o->drawn().maxX, 3.0);
    EXPECT_EQ(o->drawn().maxY, 7.123);
  }
}

namespace {

const std::string kLineTypes = crlf({
    "  0", "TABLE", "  2", "LTYPE", " 70", "     2",
    "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "    64", "  3", "Solid line", " 72", "    65", " 73", "     0",
    " 40", "0.0",
    "  0", "LTYPE", "  2", "HIDDEN", " 70", "    64", "  3", "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --",
    " 72", "    65", " 73", "     2", " 40", "0.375", " 49", "0.25", " 49", "-0.125",
    "  0", "ENDTAB"});

const std::string kStyles = crlf({
    "  0", "TABLE", "  2", "STYLE", " 70", "     4",
    "  0", "STYLE", "  2", "ROMANS", " 70", "     0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0",
    " 42", "0.2", "  3", "txt", "4", "",
    "  0", "STYLE", "  2", "ROMANC", " 70", "     0", " 40", "0.0", " 41", "0.8", " 50", "0.0", " 71", "     0",
    " 42", "0.2", "  3", "romanc", "4", "vn1",
    "  0", "STYLE", "  2", "ROMAND", " 70", "     0", " 40", "0.0", " 41", "0.8", " 50", "0.0", " 71", "     0",
    " 42", "0.2", "  3", "romand", "4", "vnd",
    "  0", "STYLE", "  2", "STANDARD", " 70", "    64", " 40", "0.0", " 41", "0.8", " 50", "0.0", " 71", "     0",
    " 42", "0.2", "  3", "romans", "4", "vns",
    "  0", "ENDTAB"});

const std::string kDimStyles = crlf({
    "  0", "TABLE", "  2", "DIMSTYLE", " 70", "     1",
    "  0", "DIMSTYLE", "  2", "CTVORP", "70", "  0", "3", "", "4", "", "5", "", "6", "", "7", "",
    "40", "1.0", "41", "1.5", "42", "1.0", "43", "0.5", "44", "0.0", "45", "0.0", "46", "0.0", "47", "0.0",
    "48", "0.0", "140", "3.0", "141", "0.1", "142", "0.0", "143", "25.4", "144", "1.0", "145", "0.0",
    "146", "0.0", "147", "0.1", "71", "  0", "72", "  0", "73", "  0", "74", "  0", "75", "  0", "76", "  0",
    "77", "  0", "78", "  0", "170", "  0", "171", "  0", "172", "  0", "173", "  0", "174", "  0", "175", "  0",
    "176", "  256", "177", "  256", "178", "  256",
    "0", "ENDTAB"});

std::string layerTable(std::initializer_list<const char *> entries) {
  std::string s = crlf({"  0", "TABLE", "  2", "LAYER", " 70", "     5"});
  const char *const *e = entries.begin();
  for (size_t i = 0; i + 2 < entries.size(); i += 3)
    s += crlf({"  0", "LAYER", "  2", e[i], " 70", "    64", " 62", e[i + 1], "  6", e[i + 2]});
  return s + crlf({"  0", "ENDTAB"});
}

} // namespace

// The whole TABLES section of the defaults, and the LAYER table of a LOP VE
// block that gives a hidden line type in lower case.
TEST(DxfText, TablesSection) {
  DrawingParams p;
  SetTableDefaults(p);
  DxfOut out;
  WriteTablesSection(out, p);
  std::string layers = layerTable({"0", "     7", "CONTINUOUS", "thep", "     1", "CONTINUOUS", "text", "     3",
                                   "CONTINUOUS", "DEFPOINTS", "     7", "CONTINUOUS", "Gchan", "     9",
                                   "CONTINUOUS"});
  EXPECT_EQ(out.bytes(), crlf({"  0", "SECTION", "  2", "TABLES"}) + kLineTypes + layers + kStyles + kDimStyles +
                             crlf({"  0", "ENDSEC"}));

  ReadLayerBlock("LOP VE\r\nTLK=100 TLMC=25 KTC=2.5\r\n0 Continuous 7\r\nThep2   hidden   1\r\ntext Continuous 3\r\n"
                 "DEFPOINTS Continuous 7\r\nGchan Dashdot 8\r\n",
                 "k.zul", p);
  DxfOut layerOut;
  WriteLayerTable(layerOut, p, p.LayerCount);
  EXPECT_EQ(layerOut.bytes(), layerTable({"0", "     7", "CONTINUOUS", "Thep2", "     1", "HIDDEN", "text", "     3",
                                          "CONTINUOUS", "DEFPOINTS", "     7", "CONTINUOUS", "Gchan", "     8",
                                          "DASHDOT"}));

  // Only the exact lower-case font "romans" is flagged.
  p.StyleFonts[1] = "ROMANS";
  DxfOut styleOut;
  WriteStyleTable(styleOut, p, 1);
  EXPECT_NE(styleOut.bytes().find(crlf({"ROMANS", " 70", "     0"})), std::string::npos);
}

// A layer drawn with a line type of the pre-processor's dialog that the
// defaults lack ("Center", in any case, on one layer or several) adds it to
// the LTYPE table once, after the defaults: every layer's line type is then
// defined. A name the pre-processor never offers is left to its layer.
TEST(DxfText, LineTypesTheLayersName) {
  const std::string center = crlf({
      "  0", "LTYPE", "  2", "CENTER", " 70", "    64", "  3", "____ _ ____ _ ____ _ ____ _ ____ _ ____",
      " 72", "    65", " 73", "     4", " 40", "2.000", " 49", "1.250", " 49", "-0.250", " 49", "0.250",
      " 49", "-0.250"});
  const std::string defaults = kLineTypes.substr(kLineTypes.find("  0\r\nLTYPE"));
  const std::string withCenter =
      crlf({"  0", "TABLE", "  2", "LTYPE", " 70", "     3"}) +
      defaults.substr(0, defaults.size() - crlf({"  0", "ENDTAB"}).size()) + center + crlf({"  0", "ENDTAB"});
  struct Case {
    const char *layers;
    std::string table;
  } cases[] = {
      {"0 Continuous 7\r\nthep Continuous 1\r\ntext Continuous 3\r\nDEFPOINTS Continuous 7\r\nGchan Center 9\r\n",
       withCenter},
      {"0 center 7\r\nthep Hidden 1\r\ntext CENTER 3\r\nDEFPOINTS Continuous 7\r\nGchan Center 9\r\n",
       withCenter},
      {"0 Continuous 7\r\nthep Hidden 1\r\ntext Continuous 3\r\nDEFPOINTS Continuous 7\r\nGchan Continuous 9\r\n",
       kLineTypes},
      {"0 Continuous 7\r\nthep Hidden 1\r\ntext Continuous 3\r\nDEFPOINTS Continuous 7\r\nGchan Dashdot 9\r\n",
       kLineTypes},
  };
  for (const Case &c : cases) {
    DrawingParams p;
    SetTableDefaults(p);
    ReadLayerBlock(std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=2.5\r\n") + c.layers, "k.zul", p);
    DxfOut out;
    WriteLineTypeTable(out, p, p.LineTypeCount);
    EXPECT_EQ(out.bytes(), c.table) << c.layers;
  }
}
