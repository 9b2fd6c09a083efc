/*
 * Lays out the section sheet: each beam section with its width and depth dimensions, then each
 * column section with its dimensions, then the steel schedule read from the bar list. AnchorOf
 * gives every layout call the same reference corner, so a slot lands in the same place each time
 * it is laid out. BeamSectionDimensions and ColumnSectionDimensions are used both by
 * WriteSectionDimensionBlocks for the BLOCKS and by WriteSectionSheet for the ENTITIES, so an
 * entity's block number always matches the block written for it. Both writers skip the column
 * sections when the design is a continuous beam.
 */
#include "dxf/sections/section_sheet.h"

#include "dxf/sections/bar_list.h"
#include "dxf/sections/beam_section.h"
#include "dxf/sections/column_section.h"
#include "dxf/sections/steel_schedule.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace zuldxf {

namespace {

const char *const kSectionStepText = "Chuyển phần vẽ dầm ra file DXF ";

// Turns a drawn length back into the length the sheet labels by multiplying by the scale, with no
// decimals: 25 drawing units at scale 20 give "500".
std::string lengthText(double drawn, int scale) {
  return zul::formatFixed(drawn * static_cast<double>(scale), 0);
}

// Both extension points sit at height e, the definition point at (x2, d), and the text is centred
// between x1 and x2 at height ty.
DimensionGeometry horizontal(double x1, double x2, double e, double d, double ty, int scale) {
  DimensionGeometry g;
  g.ext1X = x1;
  g.ext1Y = e;
  g.ext2X = x2;
  g.ext2Y = e;
  g.defX = x2;
  g.defY = d;
  g.textX = x1 + (x2 - x1) / 2;
  g.textY = ty;
  g.text = lengthText(x2 - x1, scale);
  return g;
}

// The mirror of horizontal: extension points at x = e, definition point at (d, y2), text centred
// between y1 and y2 at x = tx.
DimensionGeometry vertical(double y1, double y2, double e, double d, double tx, int scale) {
  DimensionGeometry g;
  g.vertical = true;
  g.ext1X = e;
  g.ext1Y = y1;
  g.ext2X = e;
  g.ext2Y = y2;
  g.defX = d;
  g.defY = y2;
  g.textX = tx;
  g.textY = y1 + (y2 - y1) / 2;
  g.text = lengthText(y2 - y1, scale);
  return g;
}

} // namespace

// The X and Y maxima are taken separately, so the anchor need not be one beam's end: ends (5, 2)
// and (3, 7) give (5, 7). Starting from the first beam rather than 0 keeps all-negative
// coordinates.
SheetAnchor AnchorOf(const DesignData &design) {
  SheetAnchor a;
  if (design.Beams.empty()) return a;
  a.largestEndX = design.Beams.front().X2;
  a.largestEndY = design.Beams.front().Y2;
  for (const BeamRecord &b : design.Beams) {
    if (b.X2 > a.largestEndX) a.largestEndX = b.X2;
    if (b.Y2 > a.largestEndY) a.largestEndY = b.Y2;
  }
  return a;
}

std::vector<SectionDimension> BeamSectionDimensions(const DxfJob &job) {
  std::vector<SectionDimension> out;
  const DrawingParams &p = job.Params;
  const SheetAnchor anchor = AnchorOf(job.Design);
  const int T = p.BeamSectionScale;
  const auto &sections = job.Sections.BeamSections;
  for (size_t i = 0; i < sections.size(); ++i) {
    // Slots count from 1 while sections index from 0, so section 1 takes blocks 0 and 1, section 2
    // takes blocks 2 and 3.
    const int n = static_cast<int>(i) + 1;
    const BeamSectionGeometry g = LayOutBeamSection(n, ShapeOf(sections[i]), anchor, p.FrameScale, T);
    const DimensionPoints d = BeamSectionDimensionPoints(g, sections[i].Width, T);
    // The width runs from X1 to X2, with extension points 5 above Y1, the dimension line at Y2 and
    // the text 2 above Y1.
    out.push_back({2 * n - 2, horizontal(d.X[1], d.X[2], d.Y[1] + 5, d.Y[2], d.Y[1] + 2, T)});
    out.push_back({2 * n - 1, vertical(d.Y[4], d.Y[3], d.X[3], d.X[3] + 3, d.X[3] - 2, T)});
  }
  return out;
}

std::vector<SectionDimension> ColumnSectionDimensions(const DxfJob &job) {
  std::vector<SectionDimension> out;
  const DrawingParams &p = job.Params;
  const SheetAnchor anchor = AnchorOf(job.Design);
  const int T = p.BeamSectionScale, Tc = p.ColumnSectionScale;
  // Column blocks follow the two blocks of each beam section.
  int block = 2 * static_cast<int>(job.Sections.BeamSections.size());
  const auto &sections = job.Sections.ColumnSections;
  for (size_t i = 0; i < sections.size(); ++i) {
    const ColumnSectionRecord &s = sections[i];
    const ColumnSectionGeometry g =
        LayOutColumnSection(static_cast<int>(i) + 1, s.Width, s.Depth, anchor, p.FrameScale, Tc);
    // A depth of 0 marks a round column. A rectangular one takes two blocks and a round one takes
    // one, so later block numbers depend on the kinds before them.
    if (s.Depth != 0) {
      const auto &P = g.P;
      out.push_back({block, horizontal(P[4].x, P[3].x, P[3].y - 12, P[3].y - 15, P[3].y - 12, T)});
      out.push_back({block + 1, vertical(P[3].y, P[2].y, P[2].x + 10, P[2].x + 13, P[2].x + 8, T)});
      block += 2;
    } else {
      // R is the radius on the sheet: width 0.4 m at column scale 20 gives 0.4 * 1000 / 40 = 10.
      const double R = s.Width * 1000 / (2.0 * Tc);
      DimensionGeometry d =
          horizontal(g.X0 - R, g.X0 + R, g.Y0 - R - 8, g.Y0 - R - 12, g.Y0 - R - 10, T);
      d.textX = g.X0;
      out.push_back({block, d});
      block += 1;
    }
  }
  return out;
}

void WriteSectionDimensionBlocks(const DxfJob &job, Drawing &drawing) {
  int count = 0;
  auto write = [&](const std::vector<SectionDimension> &dims) {
    for (const auto &d : dims) {
      WriteDimensionBlock(drawing.blocks, job.Params, d.Geometry, d.Block);
      // The count ends one past the last block written.
      count = d.Block + 1;
    }
  };
  write(BeamSectionDimensions(job));
  // The count is reset to the beam blocks, so with no beam sections, or with the column part
  // skipped, it still covers exactly the beam blocks.
  count = 2 * static_cast<int>(job.Sections.BeamSections.size());
  if (!job.Design.continuousBeam()) write(ColumnSectionDimensions(job));
  drawing.dimensionBlockCount = count;
}

void WriteSectionSheet(DxfJob &job, Drawing &drawing) {
  const DrawingParams &p = job.Params;
  SheetWriter w(drawing.entities, p);
  const SheetAnchor anchor = AnchorOf(job.Design);

  std::vector<BarListItem> barList;
  std::string error;
  // A bar list that fails to parse stops the sheet before any entity is written.
  if (!ParseBarList(job.TktBytes, zul::displayPath(job.TktFileName), barList, error)) throw InputError(error);

  const auto &beams = job.Sections.BeamSections;
  const int beamCount = static_cast<int>(beams.size());
  for (int i = 1; i <= beamCount; ++i) {
    // Beam sections report progress starting at 50 and column sections starting at 60, each with a
    // share of 10.
    job.step(kSectionStepText, 50 + progressShare(10, beamCount, i));
    WriteBeamSection(w, i, beams[static_cast<size_t>(i - 1)], anchor);
  }
  for (const auto &d : BeamSectionDimensions(job))
    WriteDimensionEntity(drawing.entities, p, d.Geometry, d.Block);

  const auto &columns = job.Sections.ColumnSections;
  const int columnCount = static_cast<int>(columns.size());
  if (!job.Design.continuousBeam()) {
    for (int i = 1; i <= columnCount; ++i) {
      job.step(kSectionStepText, 60 + progressShare(10, columnCount, i));
      const ColumnSectionRecord &s = columns[static_cast<size_t>(i - 1)];
      // A depth of 0 marks a round column, as in ColumnSectionDimensions.
      if (s.Depth == 0)
        WriteRoundColumnSection(w, i, s, anchor);
      else
        WriteRectColumnSection(w, i, s, anchor);
    }
    for (const auto &d : ColumnSectionDimensions(job))
      WriteDimensionEntity(drawing.entities, p, d.Geometry, d.Block);
  }

  // The column count is passed even when the column sections were skipped, so the schedule keeps
  // its place below the rows they would use.
  WriteSteelSchedule(w, barList, columnCount, anchor);
}

} // namespace zuldxf
