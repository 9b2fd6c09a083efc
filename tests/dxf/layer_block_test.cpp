// The LOP VE block of the project data file and the table defaults.
#include <gtest/gtest.h>

#include "dxf/design_data.h"
#include "dxf/drawing_params.h"

using namespace zuldxf;

namespace {

// Five layer lines, each with a name, a line type and a colour, ending in CRLF as in a project
// file.
const char *kLayers = "0 Continuous 7\r\nthep Continuous 1\r\ntext Continuous 3\r\nDEFPOINTS Continuous 7\r\n"
                      "Gchan Continuous 9\r\n";

// Returns the message of the first InputError from reading the block or checking the scales, or ""
// when both pass. Both steps run on the table defaults.
std::string failure(const std::string &bytes) {
  DrawingParams p;
  SetTableDefaults(p);
  try {
    ReadLayerBlock(bytes, "k.zul", p);
    CheckScales(p, "k.zul");
  } catch (const InputError &e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(LayerBlock, ScalesTakenByPosition) {
  // The three numbers are taken by their place on the line, whatever labels or spacing come before
  // them. The heading still matches when lower-case and padded with blanks.
  for (const char *line : {"TLK=100 TLMC=25 KTC=2.5", "A=100 B=25 C=2.5", "100 25 2.5", "TLK=100   TLMC=25  KTC = 2.5"}) {
    DrawingParams p;
    SetTableDefaults(p);
    ReadLayerBlock(std::string("HE THONG\r\n  lop ve \r\n") + line + "\r\n" + kLayers + "KET THUC\r\n", "k.zul", p);
    EXPECT_EQ(p.FrameScale, 100) << line;
    EXPECT_EQ(p.BeamSectionScale, 25) << line;
    // The one TLMC value sets both the beam and the column section scales.
    EXPECT_EQ(p.ColumnSectionScale, 25) << line;
    EXPECT_EQ(p.DrawingTextHeight, 2.5) << line;
    // ScaleLine is the file line that held the scales, 3 here after the two lines before it. Later
    // messages cite this line.
    EXPECT_EQ(p.ScaleLine, 3) << line;
  }
}

TEST(LayerBlock, LayersReplaceTheFirstFive) {
  DrawingParams p;
  SetTableDefaults(p);
  EXPECT_EQ(p.StyleNames[4], "STANDARD");
  EXPECT_EQ(p.StyleFonts[4], "romans");
  EXPECT_EQ(p.StyleNames[1], "ROMANS");
  EXPECT_EQ(p.StyleFonts[1], "txt");
  EXPECT_EQ(p.LayerNames[5], "Gchan");
  EXPECT_EQ(p.LayerColours[5], 9);
  // The five layer lines replace entries 1 to 5 in order and leave the style defaults alone. A
  // line type is taken as written ("x"), and a name keeps its bytes unconverted.
  ReadLayerBlock("LOP VE\r\nTLK=50 TLMC=20 KTC=3\r\nA Continuous 7\r\nThep2   HIDDEN   1\r\nC x 3\r\n"
                 "D y 4\r\nE\xb8 z 8\r\nLOP VE\r\n",
                 "k.zul", p);
  EXPECT_EQ(p.LayerNames[2], "Thep2");
  EXPECT_EQ(p.LayerLineTypes[2], "HIDDEN");
  EXPECT_EQ(p.LayerColours[2], 1);
  EXPECT_EQ(p.LayerNames[5], "E\xb8"); // bytes as read
  EXPECT_EQ(p.LayerColours[5], 8);
  EXPECT_EQ(p.LayerCount, 5);
}

TEST(LayerBlock, Faults) {
  const std::string missing = "Không thấy phần số liệu lớp vẽ .";
  struct Case {
    std::string bytes;
    std::string message;
  } cases[] = {
      {"HE THONG\r\nKET THUC\r\n", missing},
      {"HE THONG\r\nLOP VE\r\n", missing}, // the heading on the last line
      {"LOP VEX\r\nTLK=1 TLMC=1 KTC=1\r\n", missing},
      {std::string("LOP VE\r\nTLK= 100 TLMC=25 KTC=2.5\r\n") + kLayers,
       "Sai số liệu lớp vẽ ở file k.zul, dòng 2: '' không phải là số nguyên"},
      {std::string("LOP VE\r\nTLK=100 TLMC=25 KTC=2,5\r\n") + kLayers,
       "Sai số liệu lớp vẽ ở file k.zul, dòng 2: '2,5' không phải là số"},
      {"LOP VE\r\nTLK=100 TLMC=25 KTC=2.5\r\n0 Continuous 7\r\nthep Continuous\r\n",
       "Sai số liệu lớp vẽ ở file k.zul, dòng 4: dòng lớp vẽ cần tên lớp, kiểu đường và màu"},
      {"LOP VE\r\nTLK=100 TLMC=25 KTC=2.5\r\n0 Continuous 7\r\n",
       "Sai số liệu lớp vẽ ở file k.zul, dòng 4: thiếu dòng lớp vẽ thứ 2"},
      {"LOP VE\r\nTLK=100 TLMC=25 KTC=2.5\r\n0 Continuous trang\r\n",
       "Sai số liệu lớp vẽ ở file k.zul, dòng 3: 'trang' không phải là số nguyên"},
      {std::string("LOP VE\r\nTLK=0 TLMC=25 KTC=2.5\r\n") + kLayers,
       "Tỷ lệ vẽ khung TLK phải lớn hơn 0 (0) ở file k.zul, dòng 2"},
      {std::string("C\r\nLOP VE\r\nTLK=50 TLMC=-20 KTC=2.5\r\n") + kLayers,
       "Tỷ lệ vẽ mặt cắt TLMC phải lớn hơn 0 (-20) ở file k.zul, dòng 3"},
      // Texts, bubbles and marks sized by a text height of 0 or less would
      // be of no size; below 0.001, written to thousandths, a line of
      // 2 x KTC can be written of no length (KTC 0.0005: a leg of 0.001 in
      // the steel schedule) and the text height itself as 0 (below 0.0005).
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=0\r\n") + kLayers,
       "Chiều cao chữ KTC phải lớn hơn 0 (0) ở file k.zul, dòng 2"},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=-2.5\r\n") + kLayers,
       "Chiều cao chữ KTC phải lớn hơn 0 (-2.5) ở file k.zul, dòng 2"},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=0.0004\r\n") + kLayers,
       "Chiều cao chữ KTC quá nhỏ để vẽ: dưới 0.001 đơn vị bản vẽ (0.0004) ở file k.zul, dòng 2"},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=0.0005\r\n") + kLayers,
       "Chiều cao chữ KTC quá nhỏ để vẽ: dưới 0.001 đơn vị bản vẽ (0.0005) ở file k.zul, dòng 2"},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=0.00099\r\n") + kLayers,
       "Chiều cao chữ KTC quá nhỏ để vẽ: dưới 0.001 đơn vị bản vẽ (0.00099) ở file k.zul, dòng 2"},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=0.001\r\n") + kLayers, ""},
      {std::string("LOP VE\r\nTLK=50 TLMC=20 KTC=2.5\r\n") + kLayers, ""},
  };
  for (const Case &c : cases) EXPECT_EQ(failure(c.bytes), c.message) << c.bytes;
}
