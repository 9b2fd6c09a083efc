// The run: project pointer file, HE THONG and TO HOP checks, rules, members,
// and the four outputs, written as they grow and put in place together at
// the end.
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

enum class Step { Go, Done, Failed };

// A table goes to its file in whole steps of this many bytes, the few past
// the last step kept for the next: each file grows in aligned pieces, which
// the system keeps in large pages and writes to the disk with less work than
// the same bytes in odd pieces. (What is left goes at the end.)
constexpr size_t kWriteStep = 64 * 1024;

// The outputs, in the order the tables are made.
const char *const kTableExtensions[4] = {".th", ".th1", ".tt", ".bdb"};

// What the run has read before the members.
struct Inputs {
  std::string projectName; // as the pointer file gives it
  std::string project;     // the project data file
  std::string base;        // the companion files' base name
  std::string mct, vux;    // the section-count and member-force files
  std::vector<std::string> tables; // the outputs, as kTableExtensions
  ControlInfo info;
  std::optional<std::vector<std::string>> sectionLines;
  std::vector<std::string> memberLines;
};

// Runs a step of the run. An allocation that fails in it ends the run with
// the program's out-of-memory message, saying what the run was doing:
// doing(). (That text is made only then; the memory the failed allocation
// asked for was never taken, so its few bytes are still to be had.)
template <class Work, class Doing>
auto orOutOfMemory(Work &&work, Doing &&doing) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc &) {
    throw RunError(zul::outOfMemoryText(doing()));
  }
}

// What a run refused by the record of a save cut short that could not be
// finished says: the tables have no other names to go to. The project's own
// files are named (its data file need not end in .zul).
std::string wayPastARecordLeft(const Inputs &in) {
  return " Zultohop chỉ ghi các bảng tổ hợp vào đúng tên của chúng, bên cạnh dự án: muốn chạy "
         "lại, bạn hãy xem tệp ghi chép ấy và các tệp nó nói đến rồi xoá tệp ghi chép đi, hoặc "
         "chép các tệp " +
         zul::pathForDisplay(zul::fileNameOf(in.project)) + ", " +
         zul::pathForDisplay(zul::fileNameOf(in.mct)) + ", " +
         zul::pathForDisplay(zul::fileNameOf(in.vux)) +
         " của dự án sang một thư mục khác, ghi tên dự án ở đó vào ZULIN.SYS rồi chạy lại.";
}

std::string readingFile(std::string_view path) { return "đọc tệp " + zul::pathForDisplay(path); }
std::string writingFile(std::string_view path) { return "ghi tệp " + zul::pathForDisplay(path); }
std::string writingTables(const Inputs &in) {
  return "ghi các bảng tổ hợp " + zul::pathForDisplay(in.base) + ".th, .th1, .tt, .bdb";
}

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
  // The pointer file names the project, and so every file of the run.
  Step step = orOutOfMemory(
      [&] {
        const std::string pointer = workDir.empty() ? "zulin.sys" : workDir + "/zulin.sys";
        auto pointerLines = readLines(pointer, "Không mở được tệp tin ZULIN.SYS");
        if (pointerLines.empty() || pointerLines[0].empty()) return Step::Done;
        in.projectName = pointerLines[0];
        in.project = in.projectName;
        if (in.project[0] != '/' && !workDir.empty()) in.project = workDir + "/" + in.project;
        in.base = zul::baseName(in.project);
        in.mct = in.base + ".mct";
        in.vux = in.base + ".vux";
        for (const char *ext : kTableExtensions) in.tables.push_back(in.base + ext);
        return Step::Go;
      },
      [&] { return readingFile(workDir.empty() ? "zulin.sys" : workDir + "/zulin.sys"); });
  if (step != Step::Go) return step;

  // The data file and its section-count file as one save left them (ZULPre
  // may save the project meanwhile), read before either is taken in.
  std::optional<std::string> projectBytes, mctBytes;
  std::string mctReason;
  orOutOfMemory(
      [&] {
        zul::SetReading reading(in.project, zul::ProjectSets::DataFile);
        do {
          projectBytes = readInput(in.project, "Không mở được tệp tin số liệu.");
          mctBytes = zul::readFileBytes(in.mct, &mctReason);
        } while (!reading.whole());
      },
      [&] { return readingFile(in.project); });
  step = orOutOfMemory(
      [&] {
        auto lines = zul::splitLines(*projectBytes);
        projectBytes.reset();
        int system = Thu_vien::FindHeadingLine("HE THONG", lines, true);
        if (system < 0)
          throw RunError("Không tìm thấy khối HE THONG trong " +
                         zul::pathForDisplay(in.projectName));
        // The first line after the heading that is no comment ("C "), or the last line.
        std::string systemLine;
        for (size_t i = static_cast<size_t>(system); i < lines.size(); ++i) {
          systemLine = Thu_vien::Trimmed(Thu_vien::UpperCased(lines[i]));
          if (systemLine.compare(0, 2, "C ") != 0) break;
        }
        const std::string analysis = Thu_vien::ValueAfterKey("PHANTICH=", systemLine);
        if (analysis.find("TH") == std::string::npos) return Step::Done;
        if (DocSL::FindTohopHeading(lines) < 0) {
          // Nothing to combine. Tables of an earlier run beside the project
          // would be read as this data's by zulpost: say that they stand.
          std::string standing;
          for (const auto &table : in.tables)
            if (zul::resolveExisting(table))
              standing += (standing.empty() ? "" : ", ") + zul::fileNameOf(table);
          if (standing.empty()) return Step::Done;
          throw RunError("Tệp tin số liệu không có khối TO HOP nên không tổ hợp; các bảng tổ hợp "
                         "của lần chạy trước (" + standing +
                         ") vẫn còn bên cạnh dự án nhưng không theo số liệu này.");
        }

        if (!ReadControlInfo(lines, in.project, in.info)) {
          Thu_vien::ShowError("Có lỗi trong tệp tin số liệu.");
          return Step::Failed;
        }
        return Step::Go;
      },
      [&] { return readingFile(in.project); });
  if (step != Step::Go) return step;

  orOutOfMemory(
      [&] {
        if (mctBytes) {
          in.sectionLines = zul::splitLines(*mctBytes);
          mctBytes.reset();
        } else if (zul::resolveExisting(in.mct))
          throw RunError(mctReason);
      },
      [&] { return readingFile(in.mct); });
  orOutOfMemory(
      [&] {
        in.memberLines =
            readLines(in.vux, "Không mở được tệp tin: " + zul::pathForDisplay(in.vux));
      },
      [&] { return readingFile(in.vux); });
  return Step::Go;
}

int run(const std::string &workDir, MemberReading reading) {
  Inputs in;
  Step step = readInputs(workDir, in);
  if (step != Step::Go) return step == Step::Done ? 0 : 1;

  ControlInfo &info = in.info;
  orOutOfMemory(
      [&] {
        BuildCombinations(info);
        bool anyTerm = false;
        for (const auto &k : info.combinations) anyTerm = anyTerm || !k.terms.empty();
        if (!anyTerm)
          throw RunError("Các quy tắc trong khối TO HOP không cho tổ hợp nào; không ghi kết "
                         "quả tổ hợp.");
        if (info.longTermCombination == 0) info.longTermCombination = 1;
        if (info.longTermCombination < 1 ||
            info.longTermCombination > static_cast<int>(info.combinations.size()))
          throw RunError("Tổ hợp dài hạn số " + std::to_string(info.longTermCombination) +
                         " không có trong khối TO HOP (có " +
                         std::to_string(info.combinations.size()) + " tổ hợp).");
      },
      [&] { return "lập các tổ hợp theo khối TO HOP của tệp " + zul::pathForDisplay(in.project); });

  std::optional<OutputTables> out;
  zul::LineWriter *tables[4] = {};
  // The tables go to their files as they grow. A file that cannot be written
  // is told after the members, as a run that wrote at the end would meet it;
  // from then on the tables are made and dropped.
  zul::FileSetWriter files;
  std::string error;
  bool writing = false;
  orOutOfMemory(
      [&] {
        out.emplace(info, in.sectionLines ? &*in.sectionLines : nullptr, in.mct);
        tables[0] = &out->th;
        tables[1] = &out->th1;
        tables[2] = &out->tt;
        tables[3] = &out->bdb;
        writing = files.open(in.tables, &error);
      },
      [&] { return writingTables(in); });
  auto flush = [&](bool all) {
    for (size_t i = 0; i < 4; ++i) {
      std::string &text = tables[i]->buffer();
      const size_t size = all ? text.size() : text.size() / kWriteStep * kWriteStep;
      if (size == 0) continue;
      writing = writing && files.append(i, std::string_view(text).substr(0, size), &error);
      text.erase(0, size);
    }
  };
  // The table being written when the memory ran out, or the section-count file.
  auto writingMember = [&] {
    for (size_t i = 0; i < 4; ++i)
      if (out->writing() == tables[i]) return writingFile(in.tables[i]);
    return readingFile(in.mct);
  };
  // Reading overlaps with combining and writing, member after member, where
  // the machine has processors to spare. (The combining is too short a step
  // to pay for a thread of its own.) What is said when the memory runs out
  // while the members go through is the reading of the member-force file,
  // unless a step of the writing says what it was doing.
  orOutOfMemory(
      [&] {
        MemberReader reader(in.memberLines, in.vux, info.loadCaseCount);
        MemberPipeline members({
            [&](MemberForces &m) { return reader.next(m); },
            [&](MemberForces &m) {
              orOutOfMemory(
                  [&] {
                    CombineMember(info, m);
                    CheckCombinedValues(m, in.vux);
                  },
                  [&] { return "tổ hợp nội lực của phần tử " + zul::tcvn3ToUtf8Shown(m.name); });
              orOutOfMemory([&] { out->writeMember(m); }, writingMember);
              orOutOfMemory([&] { flush(false); }, [&] { return writingTables(in); });
              return true;
            },
        });
        members.run(reading == MemberReading::AsTheMachineAllows
                        ? ProcessorsToSpare()
                        : reading == MemberReading::SideBySide);
      },
      [&] { return readingFile(in.vux); });
  orOutOfMemory(
      [&] {
        flush(true);
        // "Kept" only where it is so: an old table that could not be put
        // back is named in the error, and where it is now.
        if (!writing || !files.commit(&error))
          throw RunError(error +
                         (files.oldFilesInPlace() ? "; các kết quả tổ hợp cũ được giữ nguyên."
                                                  : ".") +
                         (files.refusedForARecordLeft() ? wayPastARecordLeft(in) : ""));
      },
      [&] { return writingTables(in); });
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
    MemberReader reader(in.memberLines, in.vux, in.info.loadCaseCount);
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
