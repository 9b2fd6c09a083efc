// The LOP VE block of a project data file as zuldxf reads it, and the sample
// project drawn with those parameters.
#include "dxf_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  zuldxf::DxfJob job = zulfuzz::sampleJob();
  zuldxf::SetTableDefaults(job.Params);
  try {
    zuldxf::ReadLayerBlock(zulfuzz::bytes(data, size), "fuzz.zul", job.Params);
  } catch (const zuldxf::InputError &) {
    return 0;
  }
  zulfuzz::drawJob(job);
  return 0;
}
