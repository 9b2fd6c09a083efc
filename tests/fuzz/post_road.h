#pragma once
// The viewer's side of the fuzz targets: the sample project as the viewer
// reads it, with its tables sized, to which a fuzzed result file is added.
#include <memory>

#include "fuzz_common.h"
#include "post/project_reader.h"
#include "post/result_files.h"
#include "post/result_model.h"

namespace zulfuzz {

// A fresh copy of the sample project examples/khung.zul read by the viewer
// (the project is read once; each call copies it).
inline std::unique_ptr<zulpost::ResultModel> sampleResultModel() {
  static const auto read = [] {
    auto m = std::make_unique<zulpost::ResultModel>();
    zulpost::ReadInputFile(*m, sample(".zul"), "khung.zul");
    zulpost::SizeResultTables(*m);
    zulpost::ComputeExtents(*m);
    return m;
  }();
  return std::make_unique<zulpost::ResultModel>(*read);
}

// What the opening does with a result file that stopped its reader: the
// message, naming the file and the line.
inline void reportResult(const zulpost::ResultReadStatus &status, const char *fileName) {
  if (status) (void)zulpost::ResultReadMessage(*status, fileName);
}

} // namespace zulfuzz
