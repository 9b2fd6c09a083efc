/*
 * Reads the design-results file into DesignData and answers what the drawing asks of it.
 * ReadDesignData runs the whole read inside cursor.guard, in a fixed order. First come a title
 * line and a line with the counts of beam and column records. Each beam record then gives lines A
 * to D, its bars, side-bar pairs, stirrup runs and supports, and a closing line. Each column
 * record gives an opening line, a header, its storey lines, bars, runs and a closing line. Every
 * list is led by a count line, capped at kMaxRecordItems. After the read, the cursor hands over
 * the rising magnitudes, which CheckDrawingRange later tests against the sheet's limit.
 */
#include "design_data.h"

#include <algorithm>

#include "dxf_out.h"
#include "input_lines.h"
#include "model/tokenizer.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/tcvn3.h"

namespace zuldxf {

// Compared after upper-casing, so the code DLT matches in any letter case.
bool DesignData::continuousBeam() const { return Thu_vien::UpperCased(StructureKind) == "DLT"; }

double DesignData::leftAxisX() const {
  if (Columns.empty()) return 0;
  double x = Columns.front().AxisX;
  for (const ColumnRecord &c : Columns) x = std::min(x, c.AxisX);
  return x;
}

// The dimensions of a section read its lengths in whole millimetres.
bool HasDrawnSize(double metres) { return writtenPositive(metres * 1000, 0); }

bool StoreyItem::hasWidth() const { return HasDrawnSize(SectionB); }

// A SectionH of 0 counts as a round column and passes; otherwise both sides need a drawn size.
bool StoreyItem::hasSection() const { return hasWidth() && (SectionH == 0 || HasDrawnSize(SectionH)); }

bool BeamRecord::hasSection() const { return HasDrawnSize(CutDepth) && HasDrawnSize(CutWidth); }

// For a span of 10 over 4 records, 2.5 rounds to 2 at i = 1 and 7.5 rounds to 8 at i = 3; with no
// records the share is 0.
int progressShare(int span, int n, int i) {
  if (n <= 0) return 0;
  return zul::roundHalfEven(static_cast<double>(span) / n * i);
}

namespace {

// A count line: a word, then the count. A count of 0 or less has no items.
int readCount(LineCursor &cursor, int limit, const char *what) {
  Fields f(cursor);
  f.next();
  int n = f.lastInt();
  // A count above the limit fails the read, and a negative one reads as no items.
  if (n > limit)
    cursor.fail(std::string("quá ") + std::to_string(limit) + " " + what + " (có " +
                std::to_string(n) + ")");
  return n < 0 ? 0 : n;
}

void readBars(LineCursor &cursor, std::vector<BarItem> &bars) {
  int n = readCount(cursor, kMaxRecordItems, "thanh thép");
  for (int k = 0; k < n; ++k) {
    Fields f(cursor);
    BarItem b;
    b.Mark = f.nextInt();
    b.Diameter = f.nextInt();
    b.Start = f.nextReal();
    b.End = f.nextReal();
    b.Count = f.nextInt();
    b.Kind = f.lastInt();
    // Mark, diameter and kind are taken as read; only the count is held to the range a
    // cross-section can draw.
    if (b.Count < 0 || b.Count > kMaxBarCount)
      cursor.fail("số thanh " + std::to_string(b.Count) + " không nằm trong khoảng 0.." +
                  std::to_string(kMaxBarCount) + " mà một mặt cắt vẽ được");
    bars.push_back(b);
  }
}

void readRuns(LineCursor &cursor, std::vector<RunItem> &runs) {
  int n = readCount(cursor, kMaxRecordItems, "đoạn cốt đai");
  for (int k = 0; k < n; ++k) {
    Fields f(cursor);
    RunItem r;
    r.RunMark = f.nextInt();
    r.RunDiameter = f.nextInt();
    r.RunStart = f.nextReal();
    r.RunEnd = f.nextReal();
    r.RunSpacing = f.lastInt();
    runs.push_back(r);
  }
}

void readBeam(LineCursor &cursor, const std::string &fileName, BeamRecord &beam, std::string &structureKind) {
  {
    Fields a(cursor);
    a.next();
    beam.LeftSlabTop = a.nextReal();
    beam.RightSlabTop = a.nextReal();
    beam.LeftSlabThickness = a.nextReal();
    beam.RightSlabThickness = a.lastReal();
  }
  {
    Fields b(cursor);
    // Every beam record writes its word over structureKind, so the last beam record's word
    // decides.
    structureKind = b.next();
    beam.Level = b.lastReal();
  }
  {
    Fields c(cursor);
    beam.X1 = c.nextReal();
    beam.Y1 = c.nextReal();
    beam.X2 = c.nextReal();
    beam.Y2 = c.lastReal();
  }
  {
    Fields d(cursor);
    // The line's text is taken before any field is read, so that the tokenizer below can read it
    // again for its second and third numbers whatever the flag says.
    const std::string whole = d.rest();
    // A flag other than 1 may stand alone on its line.
    beam.SectionFlag = d.hasMore() ? d.nextInt() : d.lastInt();
    if (beam.SectionFlag == 1) {
      beam.Depth = d.nextReal();
      beam.Width = d.lastReal();
    }
    Giaima::Tokenizer tok(Giaima::Variant::Dxf);
    tok.SetLocation(fileName, static_cast<int>(cursor.lineNumber()));
    // The tokenizer has already reported the field that is not a number, so the InputError carries
    // no text of its own.
    if (tok.ParseDataLine(whole) == Giaima::ParseStatus::NotANumber)
      throw InputError("", true); // the parser has said which field
    beam.CutDepth = tok.LineValues[1];
    beam.CutWidth = tok.LineValues[2];
    // These two reals come from the tokenizer rather than from Fields, so they are noted on the
    // cursor by hand and count among the magnitudes CheckDrawingRange tests.
    cursor.noteReal(beam.CutDepth);
    cursor.noteReal(beam.CutWidth);
  }
  readBars(cursor, beam.Bars);
  int pairs = readCount(cursor, kMaxRecordItems, "cặp thép giá");
  for (int k = 0; k < pairs; ++k) {
    Fields f(cursor);
    SideBarPair p;
    p.SideBarMark = f.nextInt();
    p.SideBarDiameter = f.lastInt();
    beam.Pairs.push_back(p);
  }
  readRuns(cursor, beam.Runs);
  int segments = readCount(cursor, kMaxRecordItems, "gối tựa");
  for (int k = 0; k < segments; ++k) {
    Fields f(cursor);
    SegmentItem s;
    s.SegmentStart = f.nextReal();
    s.SegmentAxis = f.nextReal();
    s.SegmentEnd = f.lastReal();
    beam.Segments.push_back(s);
  }
  cursor.take(); // closing line
}

void readColumn(LineCursor &cursor, ColumnRecord &column) {
  cursor.take(); // opening line
  int storeys = 0;
  {
    Fields h(cursor);
    h.next();
    column.AxisX = h.nextReal();
    column.Name = h.next();
    storeys = h.lastInt();
    // More storeys than the format holds fails the read; a negative count reads no storey lines.
    if (storeys > kMaxStoreys)
      cursor.fail("quá " + std::to_string(kMaxStoreys) + " tầng (có " + std::to_string(storeys) +
                  ")");
  }
  for (int k = 0; k < storeys; ++k) {
    Fields f(cursor);
    StoreyItem s;
    s.StoreyKind = f.nextInt();
    // Only kinds 1 and 2 carry a section; other storeys keep width 0, and their next field is read
    // as FaceTopLevel.
    if (s.StoreyKind == 1 || s.StoreyKind == 2) {
      s.SectionB = f.nextReal();
      s.SectionH = f.nextReal();
    }
    s.FaceTopLevel = f.nextReal();
    s.StoreyLevel = f.nextReal();
    s.XOffset = f.lastReal();
    column.Storeys.push_back(s);
  }
  readBars(cursor, column.Bars);
  readRuns(cursor, column.Runs);
  cursor.take(); // closing line
}

DesignData readDesignData(LineCursor &cursor, const std::string &fileName, const ProgressStep &progress) {
  DesignData data;
  cursor.take(); // title
  int beams = 0, columns = 0;
  {
    Fields f(cursor);
    beams = f.nextInt();
    columns = f.lastInt();
  }
  if (beams < 0) beams = 0;
  if (columns < 0) columns = 0;
  for (int i = 1; i <= beams; ++i) {
    // Beams fill the bar from 5 to 15 and columns from 15 to 25; with 4 beams, the first reports 5
    // + 2 = 7.
    if (progress) progress("Đọc số liệu dầm ", 5 + progressShare(10, beams, i));
    BeamRecord beam;
    readBeam(cursor, fileName, beam, data.StructureKind);
    data.Beams.push_back(std::move(beam));
  }
  for (int i = 1; i <= columns; ++i) {
    if (progress) progress("Đọc số liệu cột ", 15 + progressShare(10, columns, i));
    ColumnRecord column;
    readColumn(cursor, column);
    data.Columns.push_back(std::move(column));
  }
  return data;
}

} // namespace

DesignData ReadDesignData(std::string_view bytes, const std::string &fileName,
                          const ProgressStep &progress) {
  LineCursor cursor(bytes, fileName);
  DesignData data = cursor.guard([&] { return readDesignData(cursor, fileName, progress); });
  data.RisingMagnitudes = cursor.takeRisingMagnitudes();
  return data;
}

void CheckDrawingRange(const DesignData &design, int smallestScale, const std::string &fileName) {
  for (const LineMagnitude &m : design.RisingMagnitudes)
    if (!(m.magnitude * 1000 / smallestScale <= kDrawingLimit))
      FailAtLine(fileName, m.line,
                 "số quá lớn để vẽ: ở tỷ lệ 1:" + std::to_string(smallestScale) + " vượt quá " +
                     zul::formatInt(static_cast<long long>(kDrawingLimit)) + " đơn vị bản vẽ");
}

} // namespace zuldxf
