#pragma once
// The displaced shape (view 8) and its oscillation.
//
// The shape of one load case is read straight from its displacement file
// (base + ".cv" + k), by node number: every element is drawn as a straight
// line between its two displaced end nodes, the displacements magnified
// 1000 times in view units on the screen (whatever the zoom) and 10000 times
// in page units on paper, over the frame. Node numbers that no record names
// stay in place. On the screen the status gives the largest horizontal and
// vertical displacement over the model's nodes, in centimetres by the
// project's length unit (M x100, CM x1, MM x0.1; any other unit is taken as
// metres).
//
// The oscillation draws the shape alone in seven phases between the
// displacement (phase 1) and its mirror image (phase 7) and back; phase 0 is
// the undisplaced frame. The phase machine and the tables are kept for the
// whole run: stopping and starting again continues where it stopped, and a
// node absent from the file of a later start keeps the values of an earlier
// one.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "post/frame_painter.h"
#include "post/result_files.h"
#include "post/result_model.h"
#include "post/view_drawing.h"

namespace zulpost {

inline constexpr const char *kDisplacementStatusFormat =
    "Chuyển vị lớn nhất phương X: %8.3f(cm) - Chuyển vị lớn nhất phương Y: %8.3f(cm)";
constexpr double kScreenShapeMagnification = 1000;
constexpr double kPaperShapeMagnification = 10000;

// Centimetres per length unit of the project (its UnitsText).
double CentimetresPerLengthUnit(const ResultModel &model);

// The shape of a displacement file; nothing when the file is missing
// (`message` left empty). A file that cannot be read to its end gives the
// records before the fault (the other nodes stay in place) and `message`
// says why. It opens no box: the command that asked for the shape says it.
std::optional<DisplacementShape> ReadShapeFile(const std::string &fileName, std::string &message);

// The shape of the displacement file `fileName` over the frame: on the view
// canvas, with the status text; on paper in the print mapping. A file that is
// missing draws nothing; one that cannot be read to its end draws what it
// kept and sets the context's Status and Failure to why, which the command
// that asked for the view shows once (a redraw shows no box).
void DrawDisplacedShape(zul::Canvas &canvas, ViewContext &context, const std::string &fileName);
void PrintDisplacedShape(zul::Canvas &canvas, ViewContext &context, const std::string &fileName,
                         const PrintMapping &mapping);

// The phases of the oscillation, one tick of Timer1 at a time: phase 0 at
// first, rising to 7, falling to 1 and rising again. At the top the
// direction turns within one tick (phase 7 is drawn twice in it); at the
// bottom phase 1 shows on two ticks in a row:
//   0 1 2 3 4 5 6 7 6 5 4 3 2 1 1 2 ... 7 6 ...
class OscillationPhases {
public:
  // The phases one tick draws, in order (one, or 7 twice at the turn).
  std::vector<int> Tick();
  int phase() const { return AnimationPhase; }
  bool rising() const { return AnimationRising; }

private:
  int AnimationPhase = 0;    // the phase the next tick draws
  bool AnimationRising = true;
};

// The interval of Timer1 for the speed typed in the factors dialog: the
// speed in milliseconds; 100 for a speed below 1 (a timer of no interval
// would leave the window no time to answer).
int OscillationInterval(int speed);

// The displacement of every node number in phases 1..7 of the oscillation:
// d, 2d/3, d/3, 0, -d/3, -2d/3, -d.
class AnimationTables {
public:
  static constexpr int kPhases = 7;
  // Fills the phases of every node number of the shape.
  void Fill(const DisplacementShape &shape);
  // The displacement of node `number` in `phase` (0 for phase 0 and for a
  // number never filled).
  double dx(long long number, int phase) const;
  double dy(long long number, int phase) const;

private:
  using Phases = std::array<double, kPhases + 1>; // [0] unused
  std::unordered_map<long long, Phases> AnimationDX, AnimationDY;
};

// One frame of the oscillation on the view canvas: the view cleared and
// every element drawn white at `phase`, its displacements magnified by
// `factor` view units per length unit.
void DrawOscillationFrame(zul::Canvas &canvas, const ResultModel &model,
                          const AnimationTables &tables, int factor, int phase);

} // namespace zulpost
