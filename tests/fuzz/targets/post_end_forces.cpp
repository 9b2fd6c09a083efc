// An end-force file (".nl" + k) as the viewer reads it into the sample
// project, for the first and the last load case.
#include "post_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = zulfuzz::sampleResultModel();
  for (int k : {1, m->LoadCaseCount}) {
    const auto status = zulpost::ReadEndForceFile(*m, k, zulfuzz::bytes(data, size));
    zulfuzz::reportResult(status, "fuzz.nl1");
    if (status) zulpost::ClearEndForces(*m, k);
  }
  return 0;
}
