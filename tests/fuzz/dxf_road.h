#pragma once
// zuldxf's export road in memory for the dxf fuzz targets: the sample
// project's inputs, of which a target replaces one by the fuzzed file, and
// the two drawings and their merge.
#include "dxf/design_data.h"
#include "dxf/drawing_params.h"
#include "dxf/job.h"
#include "dxf/merge.h"
#include "dxf/passes.h"
#include "dxf/sections/bar_list.h"
#include "fuzz_common.h"

namespace zulfuzz {

// A job holding the sample project's design results, drawing parameters and bar list.
inline zuldxf::DxfJob sampleJob() {
  static const zuldxf::DxfJob job = [] {
    zuldxf::DxfJob j;
    j.Design = zuldxf::ReadDesignData(sample(".slv"), "khung.slv");
    zuldxf::SetTableDefaults(j.Params);
    zuldxf::ReadLayerBlock(sample(".zul"), "khung.zul", j.Params);
    std::string error;
    zuldxf::ParseBarList(sample(".tkt"), "khung.tkt", j.BarList, error);
    return j;
  }();
  return job;
}

// The rest of the road once every input is read: the scale check, both
// drawings and their merge. A fault it reports ends it as it ends the run.
inline void drawJob(zuldxf::DxfJob &job) {
  try {
    zuldxf::CheckScales(job.Params, "khung.zul");
    const zuldxf::Drawing frame = zuldxf::WriteFrameDrawing(job);
    const zuldxf::Drawing sections = zuldxf::WriteSectionsDrawing(job);
    (void)zuldxf::MergeDrawings(frame, sections);
  } catch (const zuldxf::InputError &) {
  }
}

} // namespace zulfuzz
