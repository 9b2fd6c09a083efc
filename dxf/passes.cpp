#include "passes.h"

#include "sections/section_sheet.h"

namespace zuldxf {

namespace {

const char *const kBeamStepText = "Chuyển phần vẽ dầm ra file DXF ";

void writeFramework(DxfJob &job, Drawing &d, bool sectionSheet) {
  WriteDxfHeader(d.header);
  WriteTablesSection(d.tables, job.Params);
  WriteBlocksSection(job, d, sectionSheet);
}

} // namespace

void WriteBlocksSection(DxfJob &job, Drawing &d, bool sectionSheet) {
  d.dimensionBlockCount = 0;
  if (sectionSheet) WriteSectionDimensionBlocks(job, d);
}

void WriteFrameEntities(DxfJob &job, Drawing &) {
  const int beams = static_cast<int>(job.Design.Beams.size());
  for (int i = 1; i <= beams; ++i) job.step(kBeamStepText, 25 + progressShare(20, beams, i));
  job.Sections = CollectSections(job.Design);
}

void WriteSectionEntities(DxfJob &job, Drawing &d) { WriteSectionSheet(job, d); }

Drawing WriteFrameDrawing(DxfJob &job) {
  Drawing d;
  writeFramework(job, d, false);
  WriteFrameEntities(job, d);
  return d;
}

Drawing WriteSectionsDrawing(DxfJob &job) {
  Drawing d;
  writeFramework(job, d, true);
  WriteSectionEntities(job, d);
  return d;
}

} // namespace zuldxf
