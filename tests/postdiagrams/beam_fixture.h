#pragma once
// The one-element beam the diagram tests are worked on, written by hand.
//
// Element number 7 (index 1) from node 1 at (0, 0) to node 2 at (10, 0),
// pinned at node 1 and on a roller at node 2, carrying a uniform load of
// 0.8 (load case 1). At x from node 1:
//     M(x) = 0.4 x (10 - x),  Q(x) = 4 - 0.8 x,  N = 0.
// Station m lies at x = 1.25 m:
//     M = 0, 4.375, 7.5, 9.375, 10, 9.375, 7.5, 4.375, 0
//     Q = 4, 3, 2, 1, 0, -1, -2, -3, -4
// and the station-force file holds station 0 with the opposite sign (Q -4).
// The reversed twin has the same file but its element runs from node 2 to
// node 1.
//
// The envelope file, per station m (station 0 written with the opposite
// sign):
//     line 1 (largest)   N 2,   Q 5 - m,  M 1.2 M(m)  (up to 12 at midspan)
//     line 2 (smallest)  N -1,  Q 3 - m,  M M(m) - 5  (-5 at the ends,
//                        crossing 0 between stations 1 and 2, 6 and 7)
//
// On the view at the scale 20 the beam lies from (1250, 19500) to
// (1450, 19500); station m at (1250 + 25 m, 19500).
#include <algorithm>
#include <string>
#include <vector>

#include "common/test_util.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "post/result_view.h"

namespace beamtest {

// Whether `line` is one of `lines`.
inline bool has(const std::vector<std::string> &lines, const std::string &line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

extern const char *const kBeamStationForces; // beam.vu1
extern const char *const kBeamEnvelope;      // beam.bdb

struct BeamProject {
  zultest::TempDir dir;
  std::string zul = dir.file("beam.zul");
  explicit BeamProject(bool reversed = false);
  std::string file(const std::string &ext) const { return dir.file("beam" + ext); }
  void write(const std::string &ext, const std::string &bytes) const;
  void remove(const std::string &ext) const;
  // The viewer's settings file (config/zul/DUZURE.INI) with these lines.
  void settings(const std::string &ini) const;
  std::string settingsPath() const { return dir.file("config/zul/DUZURE.INI"); }
};

struct ToolRun {
  int status = -1;
  std::string out, err;
  std::vector<std::string> lines() const;
};
// zultool with the project's settings folder.
ToolRun zultool(const BeamProject &project, const std::string &args);

// The project opened as the viewer opens it on a view of 1000 x 700, then
// the view scale 20 and the boxes answered by a script.
class BeamView {
public:
  explicit BeamView(const BeamProject &project);
  zulpost::ResultView &view() { return view_; }
  zulpost::ResultModel &model() { return view_.model(); }
  zul::ScriptedBoxes boxes;
  // The lines of the last redraw in `colour`, "line x1,y1 x2,y2" (white: the
  // default colour of the diagrams and the envelope).
  std::vector<std::string> linesIn(zul::Colour colour = 0xFFFFFF) const;

private:
  zulpost::FixedViewHost host_{1000, 700};
  zulpost::ResultView view_;
};

} // namespace beamtest
