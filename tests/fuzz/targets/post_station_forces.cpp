// A station-force file (".vu" + k) as the viewer reads it for the sample
// project's elements into its station buffer.
#include "post_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = zulfuzz::sampleResultModel();
  const auto status =
      zulpost::ReadStationForceFile(zulfuzz::bytes(data, size), m->ElementCount, m->StationBuffer);
  zulfuzz::reportResult(status, "fuzz.vu1");
  return 0;
}
