#pragma once
// The force diagrams of one load case over the whole frame (views 3, 4, 5)
// and the values written beside them.
//
// An entry operation (DrawAxialForceDiagram, DrawShearForceDiagram,
// DrawMomentDiagram) reads the station-force file of the case, finds the
// value of largest magnitude of its component (the first one visited among
// equal magnitudes, with its sign), keeps it in the model (MaxAxialForce,
// MaxShearForce, MaxMoment), fixes the scale
//     constant x ReferenceLength / |largest| x factor   (0 when largest is 0)
// in world units per unit of force (constant 0.02 for N and M, 0.01 for Q;
// the factor is the settings' "BDLucDoc", "BDLucCat" or "BDMomen") and has
// DrawForceDiagram draw every element; last it puts the largest magnitude
// into the status text. On the printer's canvas everything is drawn in the
// print mapping, black, in the settings' diagram pen width.
//
// DrawForceDiagram, per element in index order: the device points, the
// orientation case (an element whose ends meet on the device is skipped and
// keeps its SlotOrderFlags entry), the arrangement of the case, the element's
// SlotOrderFlags entry (1 reversed, 0 forward), the nine station points and
// the ordinate ends
//     forward   O(m) = S(m) + k u(m) n+   (DiagramOffsets)
//     reversed  O(m) = S(m) + k u(m) n-   (DiagramOffsetsReversed)
// with k = scale x the device's units per world unit; then 17 lines: node 1
// to O(0), the outline O(0) ... O(8), O(8) to node 2 and the ordinates
// O(m) to S(m) for m = 1..7; then the element's values when the model's
// ShowDiagramValues is set.
//
//   case  N and Q     M
//   1, 2  reversed    forward
//   3, 4  forward     forward
//   5     reversed    forward
//   6     forward     forward
//   7     reversed    forward
//   8     forward     forward
// So a positive N or Q lies above a non-vertical element and to the right of
// a vertical one whatever its direction, and a positive M on n+.
//
// Failures never open a box here: a station-force file that is missing
// leaves the diagram undrawn with a status naming the file; one that cannot
// be read to its end is drawn from what it kept (the elements before the
// fault) and sets the context's Status and Failure to why, which the command
// that asked for the view shows once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "post/diagrams/diagram_geometry.h"
#include "post/result_files.h"
#include "post/result_model.h"
#include "post/settings.h"
#include "post/view_drawing.h"

namespace zulpost {

enum DiagramComponent : int { ComponentN = 0, ComponentQ = 1, ComponentM = 2 };

// What differs between the three entry operations.
struct CaseDiagramKind {
  int Component;
  int32_t ViewerSettings::*Colour;   // "MauLD", "MauLC", "MauMM"
  std::string ViewerSettings::*Factor;
  const char *FactorKey;             // "BDLucDoc", "BDLucCat", "BDMomen"
  double ScaleConstant;              // 0.02, 0.01, 0.02
  double ResultModel::*Largest;      // MaxAxialForce, MaxShearForce, MaxMoment
  const char *StatusFormat;
};
const CaseDiagramKind &CaseDiagramOf(int component);

inline constexpr const char *kAxialStatusFormat = "Giá trị biểu đồ lực dọc lớn nhất =%20.3f";
inline constexpr const char *kShearStatusFormat = "Giá trị biểu đồ bao lực cắt lớn nhất =%20.3f";
inline constexpr const char *kMomentStatusFormat = "Giá trị biểu đồ bao mômen lớn nhất =%20.3f";

// --------------------------------------------------------------- file

using StationFileRead = ResultFileRead;
// The 27 ElementCount values of a station-force file. On Missing `values` is
// left as it was and `message` names the file; on Failed `values` holds what
// the file kept (the elements before the fault, zeros from there on) and
// `message` says why.
StationFileRead LoadStationForces(const std::string &fileName, int elementCount,
                                  std::vector<double> &values, std::string &message);

// The value of largest magnitude of `component` over the first
// `elementCount` elements, stations 0..8 in order; the first among equals.
double LargestStationValue(const std::vector<double> &values, int elementCount, int component);

// --------------------------------------------------------------- drawing

enum class Arrangement { Forward, Reversed };
Arrangement DiagramArrangement(int orientationCase, int component);

StationPoints DiagramOffsets(const DeviceElement &element, const StationPoints &stations,
                             const StationOrdinates &u, double k);
StationPoints DiagramOffsetsReversed(const DeviceElement &element, const StationPoints &stations,
                                     const StationOrdinates &u, double k);

// Every element's diagram of `component` from `values` (27 per element),
// `scale` world units per unit of force, in `colour` on the screen.
void DrawForceDiagram(zul::Canvas &canvas, ResultModel &model, const ViewerSettings &settings,
                      const DeviceMapping &mapping, const std::vector<double> &values,
                      int component, double scale, zul::Colour colour);

// The values of one element beside its diagram: N at both ends with "(N)"
// for a compressed end (its ordinate below 0) and "(K)" otherwise; Q and M at
// both ends and at midspan; "%8.3f" of the magnitudes, written along the
// element in ".VnArial" (white size 8 on the screen, black size 6 on paper).
void DrawDiagramValues(zul::Canvas &canvas, const DeviceElement &element, int component,
                       const double *values27);
// The escapement (tenths of a degree) of the element's value labels: 900 on
// an upright element, 0 on a level one, else ElementTextEscapement.
int DiagramValueEscapement(const DeviceElement &element);

// --------------------------------------------------------------- entries

// The diagram of `component` of the station-force file `fileName`; on the
// printer's canvas in the print mapping `paper`. True when it was drawn.
bool DrawCaseDiagram(zul::Canvas &canvas, ViewContext &context, int component,
                     const std::string &fileName, const PrintMapping &paper = {});
bool DrawAxialForceDiagram(zul::Canvas &canvas, ViewContext &context, const std::string &fileName,
                           const PrintMapping &paper = {});
bool DrawShearForceDiagram(zul::Canvas &canvas, ViewContext &context, const std::string &fileName,
                           const PrintMapping &paper = {});
bool DrawMomentDiagram(zul::Canvas &canvas, ViewContext &context, const std::string &fileName,
                       const PrintMapping &paper = {});

// The summary line of a printed diagram: "Giá trị biểu đồ ... lớn nhất:
// %20.3f" with the magnitude of the component's last largest value, centred
// on the page at the baseline y = 200 in ".VnArial" 8, black.
inline constexpr const char *kAxialSummaryFormat = "Giá trị biểu đồ lực dọc lớn nhất: %20.3f";
inline constexpr const char *kShearSummaryFormat = "Giá trị biểu đồ lực cắt lớn nhất: %20.3f";
inline constexpr const char *kMomentSummaryFormat = "Giá trị biểu đồ mômen lớn nhất: %20.3f";
void PrintDiagramSummary(zul::Canvas &canvas, const ResultModel &model, int component,
                         double pageWidth);
// The summary's font and place, shared with the envelope's.
void PrintSummaryLine(zul::Canvas &canvas, const std::string &text, double pageWidth);

} // namespace zulpost
