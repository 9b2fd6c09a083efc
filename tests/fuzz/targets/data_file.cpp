// The project data file as ZULPre loads it (the model blocks, then the
// THIET KE, TO HOP and BAN VE blocks) and saves it back.
#include <memory>

#include "fuzz_common.h"
#include "model/blocks.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "model/model_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  static const auto model = std::make_unique<Bien::Model>();
  Bien::Model &m = *model;
  Bien::ResetModel(m);
  const std::string_view text = zulfuzz::bytes(data, size);
  const Bien::ReadStatus status = Bien::ReadModelBlocks(m, text, "fuzz.zul");
  if (!status.Stopped) {
    Bien::ReadDesignBlock(m, text, "fuzz.zul");
    Bien::ReadCombinationBlock(m, text, "fuzz.zul");
    Bien::ReadDrawingBlock(m, text, "fuzz.zul");
  }
  Bien::RecomputeScreenPositions(m);
  Bien::XulySL(m);
  (void)Bien::DataFileText(m);
  (void)Bien::SectionCountText(m);
  return 0;
}
