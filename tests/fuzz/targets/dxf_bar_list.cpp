// zuldxf's bar-list file, its weights and the steel schedule of the sample
// project's drawing.
#include "dxf_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  zuldxf::DxfJob job = zulfuzz::sampleJob();
  std::string error;
  if (!zuldxf::ParseBarList(zulfuzz::bytes(data, size), "fuzz.tkt", job.BarList, error)) return 0;
  const zuldxf::ScheduleWeights w = zuldxf::SumWeights(job.BarList);
  (void)zuldxf::FormatTonnes(w.UpTo10);
  (void)zuldxf::FormatTonnes(w.UpTo18);
  (void)zuldxf::FormatTonnes(w.Over18);
  zulfuzz::drawJob(job);
  return 0;
}
