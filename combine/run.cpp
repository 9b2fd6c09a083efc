// The run: project pointer file, HE THONG and TO HOP checks, rules, members,
// and the four outputs written together at the end.
#include <memory>
#include <optional>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

enum class Step { Go, Done, Failed };

// What the run has read before the members.
struct Inputs {
  std::string projectName; // as the pointer file gives it
  std::string base;        // the companion files' base name
  ControlInfo info;
  std::optional<std::vector<std::string>> sectionLines;
  std::vector<std::string> memberLines;
};

std::vector<std::string> readLines(const std::string &path, const std::string &message) {
  auto bytes = zul::readFileBytes(path);
  if (!bytes) throw RunError(message);
  return zul::splitLines(*bytes);
}

// Steps up to the reading of the member-force file. Go: the members can be read.
Step readInputs(const std::string &workDir, Inputs &in) {
  const std::string pointer = workDir.empty() ? "zulin.sys" : workDir + "/zulin.sys";
  auto pointerLines = readLines(pointer, "Không mở được tệp tin ZULIN.SYS");
  if (pointerLines.empty() || pointerLines[0].empty()) return Step::Done;
  in.projectName = pointerLines[0];
  std::string project = in.projectName;
  if (project[0] != '/' && !workDir.empty()) project = workDir + "/" + project;
  in.base = zul::baseName(project);

  auto lines = readLines(project, "Không mở được tệp tin số liệu.");
  int system = Thu_vien::FindHeadingLine("HE THONG", lines, true);
  if (system < 0)
    throw RunError("Không tìm thấy khối HE THONG trong " + zul::pathForDisplay(in.projectName));
  // The first line after the heading that is no comment ("C "), or the last line.
  std::string systemLine;
  for (size_t i = static_cast<size_t>(system); i < lines.size(); ++i) {
    systemLine = Thu_vien::Trimmed(Thu_vien::UpperCased(lines[i]));
    if (systemLine.compare(0, 2, "C ") != 0) break;
  }
  const std::string analysis = Thu_vien::ValueAfterKey("PHANTICH=", systemLine);
  if (analysis.find("TH") == std::string::npos) return Step::Done;
  if (Thu_vien::FindHeadingLine("TO HOP", lines, true) < 0) return Step::Done;

  if (!ReadControlInfo(lines, project, in.info)) {
    Thu_vien::ShowError("Có lỗi trong tệp tin số liệu.");
    return Step::Failed;
  }
  if (auto mct = zul::readFileBytes(in.base + ".mct")) in.sectionLines = zul::splitLines(*mct);
  const std::string vux = in.base + ".vux";
  in.memberLines = readLines(vux, "Không mở được tệp tin: " + zul::pathForDisplay(vux));
  return Step::Go;
}

int run(const std::string &workDir) {
  Inputs in;
  Step step = readInputs(workDir, in);
  if (step != Step::Go) return step == Step::Done ? 0 : 1;

  ControlInfo &info = in.info;
  BuildCombinations(info);
  bool anyTerm = false;
  for (const auto &k : info.combinations) anyTerm = anyTerm || !k.terms.empty();
  if (!anyTerm)
    throw RunError("Các quy tắc trong khối TO HOP không cho tổ hợp nào; không ghi kết quả "
                   "tổ hợp.");
  if (info.longTermCombination == 0) info.longTermCombination = 1;
  if (info.longTermCombination < 1 ||
      info.longTermCombination > static_cast<int>(info.combinations.size()))
    throw RunError("Tổ hợp dài hạn số " + std::to_string(info.longTermCombination) +
                   " không có trong khối TO HOP (có " +
                   std::to_string(info.combinations.size()) + " tổ hợp).");

  const std::string mct = in.base + ".mct";
  OutputTables out(info, in.sectionLines ? &*in.sectionLines : nullptr, mct);
  MemberReader reader(in.memberLines, in.base + ".vux", info.loadCaseCount);
  auto member = std::make_unique<MemberForces>();
  while (reader.next(*member)) {
    CombineMember(info, *member);
    CheckCombinedValues(*member, in.base + ".vux");
    out.writeMember(*member);
  }

  std::string error;
  if (!zul::writeFilesAtomic({{in.base + ".th", out.th.bytes()},
                              {in.base + ".th1", out.th1.bytes()},
                              {in.base + ".tt", out.tt.bytes()},
                              {in.base + ".bdb", out.bdb.bytes()}},
                             &error))
    throw RunError(error + "; các kết quả tổ hợp cũ được giữ nguyên.");
  return 0;
}

} // namespace

int MainCombination(const std::string &workDir) {
  try {
    return run(workDir);
  } catch (const RunError &e) {
    Thu_vien::ShowError(e.what());
    return 1;
  }
}

int ReadInputsOnly(const std::string &workDir, long *members) {
  try {
    Inputs in;
    Step step = readInputs(workDir, in);
    if (step != Step::Go) return step == Step::Done ? 0 : 1;
    MemberReader reader(in.memberLines, in.base + ".vux", in.info.loadCaseCount);
    auto member = std::make_unique<MemberForces>();
    long count = 0;
    while (reader.next(*member)) ++count;
    if (members) *members = count;
    return 0;
  } catch (const RunError &e) {
    Thu_vien::ShowError(e.what());
    return 1;
  }
}

} // namespace Zultohop
