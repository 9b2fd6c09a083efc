// The section panel and the element fields of every detail form, as the form
// model holds them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/shown_numbers.h"
#include "platform/tcvn3.h"
#include "post/detail/detail_model.h"

using namespace zulpost;

namespace {

Kieu_TD section(int kind, std::initializer_list<double> dims, std::string name = {}) {
  Kieu_TD s;
  s.Kind = kind;
  int d = 1;
  for (double v : dims) s.Dim[d++] = v;
  s.Name = std::move(name);
  return s;
}

// The user's separators for one test.
struct Separators {
  Separators(const char *decimal, const char *group) {
    zul::setShownNumbers(zul::ShownNumbers(decimal, group));
  }
  ~Separators() { zul::setShownNumbers(zul::ShownNumbers()); }
};

} // namespace

// Each kind brings its own panel to the front and writes its labels: the
// dimensions with three decimals, a rolled profile's name as it reads, the
// general section's area and moment of inertia in the shortest form.
TEST(SectionPanel, EveryKindFillsItsPanelAndLabels) {
  struct Case {
    Kieu_TD s;
    const char *panel;
    std::map<std::string, std::string> labels;
  };
  const Case cases[] = {
      {section(1, {0.22, 0.5}), "pnCN", {{"lbW", "0.220"}, {"lbH", "0.500"}}},
      {section(2, {0.3}), "pnTR", {{"lbD", "0.300"}}},
      {section(3, {0.6, 0.2, 0.1, 0.5}),
       "pnTE",
       {{"lbTeA", "0.600"}, {"lbTeB", "0.200"}, {"lbTeC", "0.100"}, {"lbTeD", "0.500"}}},
      {section(4, {0.4, 0.2, 0.05, 0.6}),
       "pnHOP",
       {{"lbHopA", "0.400"}, {"lbHopB", "0.200"}, {"lbHopC", "0.050"}, {"lbHopD", "0.600"}}},
      {section(5, {0.01, 0.6, 0.3, 0.25, 0.02, 0.015}),
       "pnI",
       {{"lbiA", "0.010"}, {"lbiB", "0.600"}, {"lbiC", "0.300"}, {"lbiD", "0.250"},
        {"lbiE", "0.020"}, {"lbiF", "0.015"}}},
      {section(6, {}, "I20"), "pnTHI", {{"lbTEN_I", "I20"}}},
      {section(7, {}, "C16"), "pnTHC", {{"lbTEN_C", "C16"}}},
      {section(8, {}, "L50x5"), "pnTHL", {{"lbTEN_L", "L50x5"}}},
      {section(9, {}, zul::utf8ToTcvn3("Thép L63x40")), "pnLKD", {{"lbTH_LKD", "Thép L63x40"}}},
      {section(10, {}, "2C20"), "pn2C", {{"lbTH2C", "2C20"}}},
      {section(11, {}, "2L75x6"), "pn2LD", {{"lbTH2LD", "2L75x6"}}},
      {section(12, {}, "2L90x56"), "pn2LKD", {{"lb2LKD", "2L90x56"}}},
      {section(13, {0.05, 0.000417}), "pnTDBK", {{"lbTD", "A= 0.05 - I= 0.000417"}}},
      {section(13, {12, 1e-6}), "pnTDBK", {{"lbTD", "A= 12 - I= 1E-6"}}},
  };
  for (const Case &c : cases) {
    DetailFormModel form;
    FillSectionPanel(form, c.s);
    EXPECT_EQ(form.Panel, c.panel) << c.s.Kind;
    EXPECT_EQ(form.SectionKind, c.s.Kind);
    EXPECT_EQ(form.labels(), c.labels) << c.s.Kind;
  }
}

// No section (kind 0) or a kind the reader never gives: no panel, no label,
// and the sketch of the sheet has no kind to draw.
TEST(SectionPanel, AKindOutsideTheTableChangesNothing) {
  for (int kind : {0, 14, -1}) {
    DetailFormModel form;
    FillSectionPanel(form, section(kind, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(form.Panel, "");
    EXPECT_EQ(form.SectionKind, SectionNone);
    EXPECT_TRUE(form.labels().empty());
  }
}

// With a comma for decimals and a point between thousands (--decimal ,
// --group .), a dimension of 1234.5 shows as 1.234,500 and the general
// section's values keep their shortest form with the comma.
TEST(SectionPanel, NumbersTakeTheUsersSeparators) {
  Separators user(",", ".");
  DetailFormModel rect, general;
  FillSectionPanel(rect, section(1, {1234.5, 0.25}));
  EXPECT_EQ(rect.label("lbW"), "1.234,500");
  EXPECT_EQ(rect.label("lbH"), "0,250");
  FillSectionPanel(general, section(13, {1234.5, 0.000417}));
  EXPECT_EQ(general.label("lbTD"), "A= 1234,5 - I= 0,000417");
}

// The element's fields: its length from the end coordinates, its number and
// node numbers, the coordinates with three decimals and the units decoded.
TEST(ElementFields, NumbersCoordinatesLengthAndUnits) {
  KieuThanh e;
  e.Number = 12;
  e.Node1 = 4;
  e.Node2 = 9;
  e.X1 = 3;
  e.Y1 = 4;
  e.X2 = 6;
  e.Y2 = 8;
  DetailFormModel form;
  FillElementFields(form, e, ElementLength(e), zul::utf8ToTcvn3("KN,M"));
  const std::map<std::string, std::string> expected = {
      {"lbL", "5.000"},       {"lbTenThanh", "12"}, {"lbTenNut1", "4"}, {"lbTenNut2", "9"},
      {"lbn1", "4"},          {"lbn2", "9"},        {"lbX1", "3.000"},  {"lbY1", "4.000"},
      {"lbX2", "6.000"},      {"lbY2", "8.000"},    {"lbDV", "KN,M"}};
  EXPECT_EQ(form.labels(), expected);
  EXPECT_EQ(form.Units, "KN,M");

  // Two ends at one point: the length 0.000.
  e.X2 = 3;
  e.Y2 = 4;
  DetailFormModel same;
  FillElementFields(same, e, ElementLength(e), "T,M");
  EXPECT_EQ(same.label("lbL"), "0.000");
}
