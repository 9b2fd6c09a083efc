/*
 * Writes the DXF text of one drawing. DrawingBytes frames the stored TABLES, BLOCKS and ENTITIES
 * contents behind a HEADER whose extents are taken from what the block and entity outputs recorded
 * as drawn. The table writers read parallel 1-based arrays of DrawingParams for entries 1 to
 * count, and WriteTablesSection gives each table its count from the params. The line and text
 * writers format each coordinate once and use those written values both in the file and in the
 * extents, so the header bounds match what the file says.
 */
#include "framework.h"

#include <cmath>

#include "model/text_helpers.h"
#include "platform/numbers.h"

namespace zuldxf {

std::string DrawingBytes(const Drawing &d) {
  DxfOut out;
  WriteDxfHeader(out, DrawingExtents(d));
  out.append(d.tables);
  out.text("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n");
  out.append(d.blocks);
  out.text("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  out.append(d.entities);
  out.text("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  return out.bytes();
}

Extents DrawingExtents(const Drawing &d) {
  Extents e = d.blocks.drawn();
  e.add(d.entities.drawn());
  return e;
}

void WriteDxfHeader(DxfOut &out, const Extents &drawn) {
  // The A3 sheet the drawing is laid out on.
  constexpr double kSheetWidth = 420, kSheetHeight = 297;
  // Tenths, rounded outwards, so that everything drawn lies inside.
  auto down = [](double v) { return std::floor(v * 10 + 1e-6) / 10; };
  // The 1e-6 nudge keeps a value already on a tenth but held just off it, such as 12.3, from
  // moving a tenth outwards; 12.34 goes down to 12.3 and 12.31 goes up to 12.4.
  auto up = [](double v) { return std::ceil(v * 10 - 1e-6) / 10; };
  const double minX = drawn.any ? down(drawn.minX) : 0, minY = drawn.any ? down(drawn.minY) : 0;
  const double maxX = drawn.any ? up(drawn.maxX) : kSheetWidth;
  const double maxY = drawn.any ? up(drawn.maxY) : kSheetHeight;
  out.group("0", "SECTION");
  out.group("2", "HEADER");
  out.group("9", "$EXTMIN");
  out.group("10", real(minX, 1, 1));
  out.group("20", real(minY, 1, 1));
  out.group("30", "0");
  out.group("9", "$EXTMAX");
  out.group("10", real(maxX, 1, 1));
  out.group("20", real(maxY, 1, 1));
  out.group("30", "0");
  out.group("9", "$LIMMIN");
  out.group("10", real(0, 1, 1));
  out.group("20", real(0, 1, 1));
  out.group("9", "$LIMMAX");
  out.group("10", real(kSheetWidth, 1, 1));
  out.group("20", real(kSheetHeight, 1, 1));
  out.group("0", "ENDSEC");
}

namespace {

// Opens a table with its name and, in group 70, the number of entries that follow.
void tableStart(DxfOut &out, std::string_view name, int count) {
  out.group("  0", "TABLE");
  out.group("  2", name);
  out.group(" 70", integer(count, 6));
}

} // namespace

void WriteLineTypeTable(DxfOut &out, const DrawingParams &p, int count) {
  tableStart(out, "LTYPE", count);
  for (int i = 1; i <= count; ++i) {
    out.group("  0", "LTYPE");
    out.group("  2", p.LineTypeNames[i]);
    out.group(" 70", integer(64, 6));
    out.group("  3", zul::padLeft(p.LineTypeDescriptions[i], 6));
    out.group(" 72", integer(65, 6));
    // HIDDEN is a 0.25 dash and a 0.125 gap, total 0.375; CENTER's four elements sum to its 2.0;
    // any other name is written as a solid line with no elements.
    if (p.LineTypeNames[i] == "HIDDEN") {
      out.group(" 73", integer(2, 6));
      out.group(" 40", real(0.375, 5, 3));
      out.group(" 49", real(0.25, 4, 2));
      out.group(" 49", real(-0.125, 6, 3));
    } else if (p.LineTypeNames[i] == "CENTER") {
      // A long dash, a gap, a short dash and a gap.
      out.group(" 73", integer(4, 6));
      out.group(" 40", real(2.0, 5, 3));
      for (double element : {1.25, -0.25, 0.25, -0.25}) out.group(" 49", real(element, 5, 3));
    } else {
      out.group(" 73", integer(0, 6));
      out.group(" 40", real(0, 3, 1));
    }
  }
  out.group("  0", "ENDTAB");
}

void WriteLayerTable(DxfOut &out, const DrawingParams &p, int count) {
  tableStart(out, "LAYER", count);
  for (int i = 1; i <= count; ++i) {
    out.group("  0", "LAYER");
    out.group("  2", p.LayerNames[i]);
    out.group(" 70", integer(64, 6));
    out.group(" 62", integer(p.LayerColours[i], 6));
    // The line type is written upper-cased, whatever case it is held in.
    out.group("  6", Thu_vien::UpperCased(p.LayerLineTypes[i]));
  }
  out.group("  0", "ENDTAB");
}

void WriteStyleTable(DxfOut &out, const DrawingParams &p, int count) {
  tableStart(out, "STYLE", count);
  for (int i = 1; i <= count; ++i) {
    out.group("  0", "STYLE");
    out.group("  2", p.StyleNames[i]);
    // Only the romans font gets flag 64; a height of 0 leaves the text height free.
    out.group(" 70", integer(p.StyleFonts[i] == "romans" ? 64 : 0, 6));
    out.group(" 40", real(0, 3, 1));
    out.group(" 41", real(p.StyleWidthFactors[i], 3, 1));
    out.group(" 50", real(0, 3, 1));
    out.group(" 71", integer(0, 6));
    out.group(" 42", real(0.2, 3, 1));
    out.group("  3", p.StyleFonts[i]);
    out.group("4", p.StyleBigFonts[i]);
  }
  out.group("  0", "ENDTAB");
}

void WriteDimStyleTable(DxfOut &out, const DrawingParams &p, int count) {
  tableStart(out, "DIMSTYLE", count);
  for (int i = 1; i <= count; ++i) {
    out.group("  0", "DIMSTYLE");
    out.group("  2", p.DimStyleNames[i]);
    out.group("70", integer(0, 3));
    for (const char *code : {"3", "4", "5", "6", "7"}) out.group(code, "");
    out.group("40", real(p.DimScale[i], 3, 1));
    out.group("41", real(p.DimArrowSize[i], 3, 1));
    out.group("42", real(1.0, 3, 1));
    out.group("43", real(0.5, 3, 1));
    for (const char *code : {"44", "45", "46", "47", "48"}) out.group(code, real(0, 3, 1));
    out.group("140", real(p.DimTextHeight[i], 3, 1));
    out.group("141", real(0.1, 3, 1));
    out.group("142", real(0, 3, 1));
    out.group("143", real(25.4, 3, 1));
    out.group("144", real(1.0, 3, 1));
    out.group("145", real(0, 3, 1));
    out.group("146", real(0.04, 3, 1));
    out.group("147", real(0.1, 3, 1));
    for (const char *code : {"71", "72", "73", "74", "75", "76", "77", "78"})
      out.group(code, integer(0, 3));
    for (const char *code : {"170", "171", "172", "173", "174", "175"})
      out.group(code, integer(0, 3));
    // Colour 256 is BYLAYER in DXF.
    for (const char *code : {"176", "177", "178"}) out.group(code, integer(256, 5));
  }
  out.group("0", "ENDTAB");
}

void WriteTablesSection(DxfOut &out, const DrawingParams &p) {
  out.group("  0", "SECTION");
  out.group("  2", "TABLES");
  // Line types are written before the layers that name them.
  WriteLineTypeTable(out, p, p.LineTypeCount);
  WriteLayerTable(out, p, p.LayerCount);
  WriteStyleTable(out, p, p.StyleCount);
  WriteDimStyleTable(out, p, p.DimStyleCount);
  out.group("  0", "ENDSEC");
}

// The z of every point is 0, written 5:3. A line whose two ends are written
// alike has no length and draws nothing: it is not written at all, whatever
// draws it (a side of a shape that has no room, two bars on one spot).
void WriteDxfLine(DxfOut &out, std::string_view layer, double x1, double y1, double x2, double y2) {
  const zul::FixedNumber ax = zul::fixedNumber(x1, 3, 5), ay = zul::fixedNumber(y1, 3, 5);
  const zul::FixedNumber bx = zul::fixedNumber(x2, 3, 5), by = zul::fixedNumber(y2, 3, 5);
  // The ends are compared as written, not as doubles, so ends that differ only past the written
  // digits count as one point.
  if (ax.value == bx.value && ay.value == by.value) return;
  out.text("  0\r\nLINE\r\n");
  out.group("  8", layer);
  out.group("10", ax.text);
  out.group("20", ay.text);
  out.text("30\r\n0.000\r\n");
  out.group("11", bx.text);
  out.group("21", by.text);
  out.text("31\r\n0.000\r\n");
  // The extents grow by the written values, so the header bounds what the file holds.
  out.drawn().add(ax.value, ay.value);
  out.drawn().add(bx.value, by.value);
}

void WriteDxfText(DxfOut &out, std::string_view layer, std::string_view text, double x, double y,
                  double height, double rotation, double widthFactor, std::string_view style) {
  const zul::FixedNumber xAt = zul::fixedNumber(x, 3, 5), yAt = zul::fixedNumber(y, 3, 5);
  const zul::NumberText &xText = xAt.text, &yText = yAt.text;
  TextBox box;
  box.x = box.alignX = xAt.value;
  box.y = box.alignY = yAt.value;
  box.text = text;
  box.align = 4; // centred on (x, y)
  box.aligned = true;
  out.text("  0\r\nTEXT\r\n");
  out.group("  8", layer);
  out.group("10", xText);
  out.group("20", yText);
  out.text("30\r\n0.000\r\n");
  // The box takes height, rotation and width factor as realGroup returns them, so AddText measures
  // the text as written.
  box.height = out.realGroup("40", height, 5, 3);
  out.group("  1", text);
  box.rotation = out.realGroup("50", rotation, 5, 3);
  box.widthFactor = out.realGroup("41", widthFactor, 5, 3);
  out.group("7", style);
  out.text("72\r\n 4\r\n73\r\n 0\r\n");
  // With horizontal alignment 4 the text is placed by this second point, so it repeats the first.
  out.group("11", xText);
  out.group("21", yText);
  out.text("31\r\n0.000\r\n");
  AddText(out.drawn(), box);
}

} // namespace zuldxf
