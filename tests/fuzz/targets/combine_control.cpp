// Zultohop's control blocks (the load-case count and the TO HOP block of a
// project data file), the combinations they give, and the tables written
// with them for the sample project's first member.
#include <memory>

#include "combine/zultohop.h"
#include "fuzz_common.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  static const std::vector<std::string> memberLines = zul::splitLines(zulfuzz::sample(".vux"));
  const std::vector<std::string> lines = zul::splitLines(zulfuzz::bytes(data, size));
  Zultohop::ControlInfo info;
  if (!Zultohop::ReadControlInfo(lines, "fuzz.zul", info)) return 0;
  try {
    Zultohop::BuildCombinations(info);
    auto member = std::make_unique<Zultohop::MemberForces>();
    Zultohop::MemberReader reader(memberLines, "khung.vux", info.loadCaseCount);
    Zultohop::OutputTables out(info, nullptr, "khung.mct");
    while (reader.next(*member)) {
      Zultohop::CombineMember(info, *member);
      Zultohop::CheckCombinedValues(*member, "khung.vux");
      out.writeMember(*member);
    }
  } catch (const Zultohop::RunError &) {
  }
  return 0;
}
