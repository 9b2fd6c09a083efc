/*
 * Fixture support for the hand-made beam tests. BeamProject writes the model and its result files
 * into a temporary folder. zultool runs the tool there against that folder's settings and captures
 * its output. BeamView opens the same project in a view at scale 20, and linesIn reads back the
 * lines of its last redraw.
 */
#include "beam_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>

#include "post/open_result_set.h"

namespace beamtest {

// Three stations per line, each an N Q M triple, for nine stations in all.
const char *const kBeamStationForces =
    "0.000 -4.000 0.000 0.000 3.000 4.375 0.000 2.000 7.500\r\n"
    "0.000 1.000 9.375 0.000 0.000 10.000 0.000 -1.000 9.375\r\n"
    "0.000 -2.000 7.500 0.000 -3.000 4.375 0.000 -4.000 0.000\r\n";

const char *const kBeamEnvelope =
    "-2 -5 0 2 4 5.25 2 3 9 2 2 11.25 2 1 12 2 0 11.25 2 -1 9 2 -2 5.25 2 -3 0\r\n"
    "1 -3 5 -1 2 -0.625 -1 1 2.5 -1 0 4.375 -1 -1 5 -1 -2 4.375 -1 -3 2.5 -1 -4 -0.625 -1 -5 -5\r\n";

BeamProject::BeamProject(bool reversed) {
  write(".zul", std::string("C Dam mot nhip\r\nHE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\n"
                            "NUT\r\n1 0 0\r\n2 10 0\r\n\r\nPHAN TU\r\n") +
                    (reversed ? "7 2 1\r\n" : "7 1 2\r\n") +
                    "\r\nTIET DIEN\r\n7 TD=CN 0.22,0.5\r\n\r\nDK BIEN\r\n1 BIEN=110\r\n"
                    "2 BIEN=010\r\n\r\nTAI TRONG 1\r\nTH TAI 1 TINH TAI\r\nTAITHANH\r\n"
                    "7 KIEU=PHANBODP 0,10,0.8,0.8\r\n\r\nKET THUC\r\n");
  write(".vu1", kBeamStationForces);
  write(".bdb", kBeamEnvelope);
  write(".nl1", "    1     0.000    -4.000     0.000     0.000    -4.000     0.000\r\n");
  write(".cv1", "    1  0.000000  0.000000 -0.001000\r\n    2  0.000000  0.000000  0.001000\r\n");
}

void BeamProject::write(const std::string &ext, const std::string &bytes) const {
  zultest::writeAll(file(ext), bytes);
}

void BeamProject::remove(const std::string &ext) const { std::filesystem::remove(file(ext)); }

void BeamProject::settings(const std::string &ini) const {
  std::filesystem::create_directories(dir.file("config/zul"));
  zultest::writeAll(settingsPath(), ini);
}

std::vector<std::string> ToolRun::lines() const {
  std::vector<std::string> out;
  std::istringstream s(this->out);
  // getline drops each '\n', so a final newline adds no empty line, but a '\r' stays in the line.
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

ToolRun zultool(const BeamProject &project, const std::string &args) {
  // The settings folder under the project becomes XDG_CONFIG_HOME, so the tool finds this
  // project's settings file. Paths are quoted, but args is not, so the shell splits it into words.
  const std::string cmd = "cd '" + project.dir.path() + "' && env XDG_CONFIG_HOME='" +
                          project.dir.file("config") + "' '" + ZULTOOL_EXE + "' " + args +
                          " >out.txt 2>err.txt";
  const int status = std::system(cmd.c_str());
  ToolRun r;
  // A run killed by a signal has no exit code and is recorded as -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = zultest::readAll(project.dir.file("out.txt"));
  r.err = zultest::readAll(project.dir.file("err.txt"));
  return r;
}

BeamView::BeamView(const BeamProject &project) : view_(host_, project.settingsPath()) {
  auto m = zulpost::ReadResultSet(project.zul, zulpost::LoadViewerSettings(project.settingsPath()));
  // If the project fails to open, the view keeps its empty model and nothing is drawn.
  if (!m) return;
  view_.model() = std::move(*m);
  view_.ShowOpened();
  view_.model().DrawScale = 20;
  // Drops any box shown while opening, so the tests count only the boxes their own clicks show.
  boxes.clear();
}

std::vector<std::string> BeamView::linesIn(zul::Colour colour) const {
  std::vector<std::string> out;
  for (const zul::CanvasOp &op : view_.picture().ops())
    if (op.kind == zul::CanvasOp::Kind::Line && op.pen.colour == colour) out.push_back(op.str());
  return out;
}

} // namespace beamtest
