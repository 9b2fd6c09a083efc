// zuldxf's design-results file, drawn with the sample project's drawing
// parameters and bar list.
#include "dxf_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  zuldxf::DxfJob job = zulfuzz::sampleJob();
  try {
    job.Design = zuldxf::ReadDesignData(zulfuzz::bytes(data, size), "fuzz.slv");
  } catch (const zuldxf::InputError &) {
    return 0;
  }
  zulfuzz::drawJob(job);
  return 0;
}
