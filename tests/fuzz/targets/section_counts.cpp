// The section-count file, read by ZULPre into the sample project's elements
// and by Zultohop beside the sample project's member forces.
#include <memory>

#include "combine/zultohop.h"
#include "fuzz_common.h"
#include "model/data_file_reader.h"
#include "model/model_store.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  const std::string_view text = zulfuzz::bytes(data, size);

  // Read once; every later input reads its section counts into this same model, so state left by
  // earlier inputs carries over.
  static const auto model = [] {
    auto m = std::make_unique<Bien::Model>();
    Bien::ResetModel(*m);
    Bien::ReadModelBlocks(*m, zulfuzz::sample(".zul"), "khung.zul");
    return m;
  }();
  Bien::ReadSectionCountFile(*model, text, "fuzz.mct");

  static const auto rules = [] {
    Zultohop::ControlInfo info;
    Zultohop::ReadControlInfo(zul::splitLines(zulfuzz::sample(".zul")), "khung.zul", info);
    Zultohop::BuildCombinations(info);
    return info;
  }();
  // The sample's first member, read and combined once. Only the first member is read here.
  static const auto member = [] {
    auto m = std::make_unique<Zultohop::MemberForces>();
    const auto lines = zul::splitLines(zulfuzz::sample(".vux"));
    // A copy, because rules is const.
    Zultohop::ControlInfo info = rules;
    Zultohop::MemberReader reader(lines, "khung.vux", info.loadCaseCount);
    reader.next(*m);
    Zultohop::CombineMember(info, *m);
    return m;
  }();
  const std::vector<std::string> lines = zul::splitLines(text);
  try {
    // The fuzzed lines are passed as the section-count source of the tables. One member is written
    // per input line, so a longer input means more writes against the same counts.
    Zultohop::OutputTables out(rules, &lines, "fuzz.mct");
    for (size_t i = 0; i < lines.size(); ++i) out.writeMember(*member);
  } catch (const Zultohop::RunError &) {
  }
  return 0;
}
