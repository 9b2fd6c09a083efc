/*
 * Builds scratch inputs for the viewer's tests and runs the two programs under test. SampleCopy
 * copies each file of the examples' khung sample into a temporary folder and adds a zulin.sys
 * holding the project's path. runZultool runs the command-line tool with a settings folder of its
 * own and captures what it prints. rowProject writes a minimal project text, dump flattens a
 * ResultModel into lines that a test can compare whole, and numbersOf turns a text into its reals.
 * Process statuses are decoded with WIFEXITED/WEXITSTATUS, so a run that did not exit normally
 * reports -1.
 */
#include "post_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>

#include "platform/numbers.h"

namespace posttest {

namespace {
// Extensions of the sample files that the constructor copies, each read from examples/khung plus
// the extension.
const char *const kSampleFiles[] = {".zul", ".mct", ".vux", ".nl1", ".nl2", ".nl3", ".nl4",
                                    ".cv1", ".cv2", ".cv3", ".cv4", ".vu1", ".vu2", ".vu3",
                                    ".vu4", ".sdt", ".nlf", ".cvi"};
}

// dir is declared before zul in the struct, so both zul's initializer and file() can already use
// the scratch folder here.
SampleCopy::SampleCopy() {
  for (const char *ext : kSampleFiles)
    zultest::writeAll(file(ext),
                      zultest::readAll(zultest::sourceDir() + "/examples/khung" + ext));
  // zulin.sys holds the project's full path followed by CRLF.
  zultest::writeAll(dir.file("zulin.sys"), zul + "\r\n");
}

// Deleting an absent file is not an error, because std::filesystem::remove just returns false in
// that case.
void SampleCopy::remove(const std::string &ext) const { std::filesystem::remove(file(ext)); }

void SampleCopy::write(const std::string &ext, const std::string &bytes) const {
  zultest::writeAll(file(ext), bytes);
}

int SampleCopy::runZultohop() const {
  // DISPLAY and WAYLAND_DISPLAY are unset and Qt is forced offscreen, so the program runs without
  // a display. The command first changes into the copy's folder and discards stderr.
  const std::string cmd = "cd '" + dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          "QT_QPA_PLATFORM=offscreen '" + ZULTOHOP_EXE + "' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  // Only a normal exit yields its code; death by a signal or a failed system() call gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ToolRun runZultool(const std::string &args, const std::string &settings) {
  zultest::TempDir dir;
  // With empty settings no config folder is made, so the tool is pointed at an XDG_CONFIG_HOME
  // that does not exist.
  if (!settings.empty()) {
    std::system(("mkdir -p '" + dir.file("config/zul") + "'").c_str());
    zultest::writeAll(dir.file("config/zul/DUZURE.INI"), settings);
  }
  // XDG_CONFIG_HOME makes the tool look for config/zul/DUZURE.INI in the scratch folder. args is
  // pasted in unquoted, and stdout and stderr go to files that are read back after the run.
  const std::string cmd = "env XDG_CONFIG_HOME='" + dir.file("config") + "' '" + ZULTOOL_EXE + "' " + args +
                          " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "'";
  const int status = std::system(cmd.c_str());
  ToolRun r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = zultest::readAll(dir.file("out"));
  r.err = zultest::readAll(dir.file("err"));
  return r;
}

// Node i lies at x = i - 1, y = 0. For count 2 and cases 1 this gives nodes 1 (0,0), 2 (1,0) and 3
// (2,0), elements 1-2 and 2-3, then "TAI TRONG 1" and one TH TAI heading, with every line ending
// in CRLF.
std::string rowProject(int count, int cases, const std::string &extra) {
  std::ostringstream s;
  s << "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n";
  for (int i = 1; i <= count + 1; ++i) s << i << " " << i - 1 << " 0\r\n";
  s << "\r\nPHAN TU\r\n";
  for (int i = 1; i <= count; ++i) s << i << " " << i << " " << i + 1 << "\r\n";
  // extra is inserted as it stands, so it must carry its own line endings.
  s << "\r\n" << extra << "TAI TRONG " << cases << "\r\n";
  for (int k = 1; k <= cases; ++k) s << "TH TAI " << k << " TRUONG HOP " << k << "\r\n";
  s << "\r\nKET THUC\r\n";
  return s.str();
}

// Each table is walked from index 1 up to its count, so slot 0 is never printed. A node shows its
// number, coordinates and restraint, then for each case its load and its three displacements.
std::string dump(const zulpost::ResultModel &m) {
  using zul::formatGeneral;
  std::ostringstream s;
  s << "units " << m.UnitsText << " nodes " << m.NodeCount << " elements " << m.ElementCount
    << " cases " << m.LoadCaseCount << " supports " << m.SupportEntryCount << "\n";
  for (int i = 1; i <= m.NodeCount; ++i) {
    const auto &n = m.NodeTable[i];
    s << "node " << i << " " << n.Number << " " << formatGeneral(n.X) << " " << formatGeneral(n.Y)
      << " " << n.Restraint << "\n";
    for (int k = 1; k <= m.LoadCaseCount; ++k)
      s << "  case " << k << " load " << formatGeneral(n.Load[k].Fx) << " "
        << formatGeneral(n.Load[k].Fy) << " " << formatGeneral(n.Load[k].M) << " d "
        << formatGeneral(n.Dx[k]) << " " << formatGeneral(n.Dy[k]) << " "
        << formatGeneral(n.Rotation[k]) << "\n";
  }
  for (int i = 1; i <= m.ElementCount; ++i) {
    const auto &e = m.ElementTable[i];
    s << "element " << i << " " << e.Number << " " << e.Node1 << " " << e.Node2 << " "
      << formatGeneral(e.X1) << " " << formatGeneral(e.Y1) << " " << formatGeneral(e.X2) << " "
      << formatGeneral(e.Y2) << " section " << e.Section.Kind;
    for (int d = 1; d <= zulpost::kSectionDims; ++d) s << " " << formatGeneral(e.Section.Dim[d]);
    s << " '" << e.Section.Name << "'\n";
    for (int k = 1; k <= m.LoadCaseCount; ++k) {
      const auto &b = e.Loads[k];
      for (int j = 1; j <= b.Count; ++j)
        s << "  case " << k << " load " << b.Kind[j] << " " << formatGeneral(b.Value1[j]) << " "
          << formatGeneral(b.Value2[j]) << " " << formatGeneral(b.Value3[j]) << " "
          << formatGeneral(b.Value4[j]) << " " << formatGeneral(b.Value5[j]) << "\n";
      // When EndForceTable is shorter than i, this element's end lines are left out.
      if (m.EndForceTable.size() >= i) {
        const auto &r = m.EndForceTable[i];
        s << "  case " << k << " end " << r.Element[k] << " " << formatGeneral(r.N1[k]) << " "
          << formatGeneral(r.Q1[k]) << " " << formatGeneral(r.M1[k]) << " "
          << formatGeneral(r.N2[k]) << " " << formatGeneral(r.Q2[k]) << " "
          << formatGeneral(r.M2[k]) << "\n";
      }
    }
    // Both envelope arrays are printed whole, whatever their length, separated by "/".
    s << "  envelope";
    for (double v : e.Envelope1) s << " " << formatGeneral(v);
    s << " /";
    for (double v : e.Envelope2) s << " " << formatGeneral(v);
    s << "\n";
  }
  return s.str();
}

std::vector<double> numbersOf(const std::string &text) {
  std::vector<double> out;
  std::istringstream in(text);
  std::string token;
  while (in >> token) out.push_back(*zul::parseRealStrict(token));
  return out;
}

} // namespace posttest
