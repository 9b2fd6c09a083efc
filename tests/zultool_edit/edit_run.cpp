/*
 * Runs the zultool executable's edit command on a project in a temporary folder and collects what
 * it leaves behind: the exit status, both output streams, and the saved data file and its
 * section-count file with their permissions. The tests keep their expected text with LF line ends,
 * and crlf and lf convert between that and the CRLF line ends the saved files are compared in.
 * Each runEdit call gets its own folder, so runs share no files.
 */
#include "edit_run.h"

#include <QProcess>
#include <QStringList>

#include <filesystem>

#include "common/test_util.h"

namespace zultest {

std::string crlf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string lf(const std::string &text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

std::string sample(const char *ext) { return lf(readAll(sourceDir() + "/examples/khung" + ext)); }

EditRun runEdit(const std::string &project, const std::string &script, const std::string &mct,
                const std::string &outName,
                const std::function<void(const std::string &folder)> &prepare) {
  TempDir dir;
  // "-" is passed through as the input so the tool starts a new project; otherwise an empty
  // project text leaves in.zul absent (the not-found case), and in.mct is written only when
  // section counts are given.
  std::string in = "-";
  if (project != "-") {
    in = dir.file("in.zul");
    if (!project.empty()) writeAll(in, crlf(project));
    if (!mct.empty()) writeAll(dir.file("in.mct"), crlf(mct));
  }
  const std::string out = dir.file(outName);
  // prepare runs after the output path is fixed but before the tool starts, so it can plant an old
  // output file or a folder in its place.
  if (prepare) prepare(dir.path());
  QProcess p;
  p.setProgram(QStringLiteral(ZULTOOL_EXE));
  p.setArguments({QStringLiteral("edit"), QString::fromStdString(in), QString::fromStdString(out)});
  p.start();
  p.waitForStarted();
  // The script goes in on standard input, and closing the write channel is what ends it; a run
  // that hangs is given up on after 120000 ms.
  p.write(script.data(), static_cast<qint64>(script.size()));
  p.closeWriteChannel();
  p.waitForFinished(120000);
  EditRun r;
  // A crash reads as -1, which none of the tool's statuses 0, 1 or 2 can be mistaken for.
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  // written tells only whether the data file exists; for a replaced file the contents are its new
  // or old bytes, as the caller checks.
  r.written = std::filesystem::exists(out);
  if (r.written) {
    // The section-count name swaps the last four characters, so outName must end in a
    // four-character extension such as ".zul": out.zul gives out.mct.
    const std::string mct = out.substr(0, out.size() - 4) + ".mct";
    r.zul = readAll(out);
    r.mct = readAll(mct);
    r.zulMode = std::filesystem::status(out).permissions();
    r.mctMode = std::filesystem::status(mct).permissions();
  }
  return r;
}

} // namespace zultest
