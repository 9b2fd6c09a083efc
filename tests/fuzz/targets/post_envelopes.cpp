// The envelope file (".bdb") as the viewer reads it into the sample project.
#include "post_road.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = zulfuzz::sampleResultModel();
  const auto status = zulpost::ReadEnvelopeFile(*m, zulfuzz::bytes(data, size));
  zulfuzz::reportResult(status, "fuzz.bdb");
  if (status) zulpost::ClearEnvelopes(*m);
  return 0;
}
