// Zultohop's member-force file, combined by the sample project's rules and
// written into the four tables.
#include <memory>

#include "combine/zultohop.h"
#include "fuzz_common.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  // The rules are read from the sample project and the combinations are built once, on the first
  // input.
  static const Zultohop::ControlInfo rules = [] {
    Zultohop::ControlInfo info;
    Zultohop::ReadControlInfo(zul::splitLines(zulfuzz::sample(".zul")), "khung.zul", info);
    Zultohop::BuildCombinations(info);
    return info;
  }();
  const std::vector<std::string> lines = zul::splitLines(zulfuzz::bytes(data, size));
  // Each input works on its own copy, so the static rules stay as they were read.
  Zultohop::ControlInfo info = rules;
  try {
    auto member = std::make_unique<Zultohop::MemberForces>();
    Zultohop::MemberReader reader(lines, "fuzz.vux", info.loadCaseCount);
    Zultohop::OutputTables out(info, nullptr, "fuzz.mct");
    // Each member is read, combined, checked and written in turn. A RunError from any step ends
    // only this input.
    while (reader.next(*member)) {
      Zultohop::CombineMember(info, *member);
      Zultohop::CheckCombinedValues(*member, "fuzz.vux");
      out.writeMember(*member);
    }
  } catch (const Zultohop::RunError &) {
  }
  return 0;
}
