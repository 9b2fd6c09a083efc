// A displacement file (".cv" + k) as the viewer reads it into the sample
// project, for the first and the last load case.
#include "post_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = zulfuzz::sampleResultModel();
  for (int k : {1, m->LoadCaseCount}) {
    const auto status = zulpost::ReadDisplacementFile(*m, k, zulfuzz::bytes(data, size));
    zulfuzz::reportResult(status, "fuzz.cv1");
    if (status) zulpost::ClearDisplacements(*m, k);
  }
  return 0;
}
