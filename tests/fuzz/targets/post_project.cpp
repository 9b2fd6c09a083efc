// The project data file as the viewer opens it: the model, the extents, and
// the sample's end-force, displacement and station-force files of case 1
// read into what the project holds.
#include <memory>

#include "fuzz_common.h"
#include "post/project_reader.h"
#include "post/result_files.h"
#include "post/result_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  auto m = std::make_unique<zulpost::ResultModel>();
  if (zulpost::ReadInputFile(*m, zulfuzz::bytes(data, size), "fuzz.zul") ==
      zulpost::ProjectReadOutcome::Refused)
    return 0;
  zulpost::SizeResultTables(*m);
  zulpost::ComputeExtents(*m);
  for (int k = 1; k <= m->LoadCaseCount && k <= 4; ++k) {
    const std::string n = std::to_string(k);
    (void)zulpost::ReadEndForceFile(*m, k, zulfuzz::sample(".nl" + n));
    (void)zulpost::ReadDisplacementFile(*m, k, zulfuzz::sample(".cv" + n));
  }
  (void)zulpost::ReadStationForceFile(zulfuzz::sample(".vu1"), m->ElementCount, m->StationBuffer);
  return 0;
}
