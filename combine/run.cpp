// The run: project pointer file, HE THONG and TO HOP checks, rules, members,
// and the four outputs, written as they grow and put in place together at
// the end.
#include <memory>
#include <optional>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

enum class Step { Go, Done, Failed };

// A table goes to its file in whole steps of this many bytes, the few past
// the last step kept for the next: each file grows in aligned pieces, which
// the system keeps in large pages and writes to the disk with less work than
// the same bytes in odd pieces. (What is left goes at the end.)
constexpr size_t kWriteStep = 64 * 1024;

// What the run has read before the members.
struct Inputs {
  std::string projectName; // as the pointer file gives it
  std::string base;        // the companion files' base name
  ControlInfo info;
  std::optional<std::vector<std::string>> sectionLines;
  std::vector<std::string> memberLines;
};

// The bytes of an input file. A file that is not there gives `missing` (or
// nothing when `missing` is null: a file the run can do without); one that is
// there but cannot be read (no regular file, far too large) ends the run with
// the reason, which names it.
std::optional<std::string> readInput(const std::string &path, const char *missing) {
  std::string reason;
  auto bytes = zul::readFileBytes(path, &reason);
  if (bytes) return bytes;
  if (zul::resolveExisting(path)) throw RunError(reason);
  if (missing) throw RunError(missing);
  return std::nullopt;
}

std::vector<std::string> readLines(const std::string &path, const std::string &missing) {
  return zul::splitLines(*readInput(path, missing.c_str()));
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
  if (auto mct = readInput(in.base + ".mct", nullptr)) in.sectionLines = zul::splitLines(*mct);
  const std::string vux = in.base + ".vux";
  in.memberLines = readLines(vux, "Không mở được tệp tin: " + zul::pathForDisplay(vux));
  return Step::Go;
}

int run(const std::string &workDir, MemberReading reading) {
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

  const std::string mct = in.base + ".mct", vux = in.base + ".vux";
  OutputTables out(info, in.sectionLines ? &*in.sectionLines : nullptr, mct);
  // The tables go to their files as they grow. A file that cannot be written
  // is told after the members, as a run that wrote at the end would meet it;
  // from then on the tables are made and dropped.
  zul::FileSetWriter files;
  std::string error;
  bool writing =
      files.open({in.base + ".th", in.base + ".th1", in.base + ".tt", in.base + ".bdb"}, &error);
  zul::LineWriter *const tables[] = {&out.th, &out.th1, &out.tt, &out.bdb};
  auto flush = [&](bool all) {
    for (size_t i = 0; i < 4; ++i) {
      std::string &text = tables[i]->buffer();
      const size_t size = all ? text.size() : text.size() / kWriteStep * kWriteStep;
      if (size == 0) continue;
      writing = writing && files.append(i, std::string_view(text).substr(0, size), &error);
      text.erase(0, size);
    }
  };
  // Reading overlaps with combining and writing, member after member, where
  // the machine has processors to spare. (The combining is too short a step
  // to pay for a thread of its own.)
  MemberReader reader(in.memberLines, vux, info.loadCaseCount);
  MemberPipeline members({
      [&](MemberForces &m) { return reader.next(m); },
      [&](MemberForces &m) {
        CombineMember(info, m);
        CheckCombinedValues(m, vux);
        out.writeMember(m);
        flush(false);
        return true;
      },
  });
  members.run(reading == MemberReading::AsTheMachineAllows ? ProcessorsToSpare()
                                                           : reading == MemberReading::SideBySide);
  flush(true);
  if (!writing || !files.commit(&error))
    throw RunError(error + "; các kết quả tổ hợp cũ được giữ nguyên.");
  return 0;
}

} // namespace

int MainCombination(const std::string &workDir, MemberReading reading) {
  try {
    return run(workDir, reading);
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
