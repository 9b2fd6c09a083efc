#pragma once
// The load view (view 2): every member load and node load of one load case
// drawn over the frame with its value, on the main view and on paper.
//
// Symbol scale S, the one scale of every painter: the mapping's scale times
// the case's LoadScale, DrawScale LoadScale on the screen (view units per unit
// of load value) and the print scale LoadScale on paper, so that the printed
// symbols stand to the frame as they do on the screen. Every size
// is further multiplied by a factor of the settings: "TaiTrong" for the
// distributed loads and every moment symbol, "TaiTrongTT" for the
// concentrated loads of an element and the node loads. A factor whose text is
// no number counts as 1, and the redraw's status names the key.
//
// Geometry of one element (canvas units, y down): P1 and P2 its mapped ends,
// L = |P2 - P1|, u = (P2 - P1) / L, the normal n = (uy, -ux) (up the screen
// for an element drawn left to right), B(t) = P1 + t u. Positions along the
// element are given already multiplied by the mapping scale (DrawScale on the
// screen, the print scale on paper). Every point is rounded to the nearest
// pixel when it is drawn; a text "at the midpoint" of two points stands at
// the integer halves of their rounded coordinates. A member load on an
// element of zero length has no direction and draws nothing.
//
// Value texts are "%8.2f" of the value (eight columns, two decimals, the
// shown decimal mark), anchored at the middle of their lower edge, upright
// and regular: in the view's font on the screen, in ".VnArial" 8 on paper.
//
// Colours on the screen: the distributed kinds (1, 3, 4, 6) white lines and
// arrows with green texts; the concentrated load in local axes (2) yellow
// arrows and texts; in global axes (7) yellow arrows and green texts; the
// axial load (5) white arrows and no text; node loads yellow arrows, green
// texts. On paper everything is black with pen width 1 and the arrows of
// kind 2 and of the node loads are the small arrows.
#include <array>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "post/frame_painter.h"
#include "post/result_model.h"
#include "post/settings.h"
#include "post/view_drawing.h"

namespace zulpost {

// Screen colours of the load symbols.
constexpr zul::Colour kLoadLineColour = 0xFFFFFF; // white
constexpr zul::Colour kLoadTextColour = 65280;    // green
constexpr zul::Colour kPointLoadColour = 0xFFFF;  // yellow

// The two factors of the load symbols.
struct LoadFactors {
  double Load = 1;      // "TaiTrong": distributed loads, axial loads, moments
  double PointLoad = 1; // "TaiTrongTT": concentrated loads and node loads
};
// The factors of a settings snapshot; a text that is no number gives 1 and
// its message in `status`.
LoadFactors ReadLoadFactors(const ViewerSettings &settings, std::optional<std::string> &status);

// Sets the model's LoadScale for case `loadCase` (1..): half the longest
// element over the largest magnitude among all five values of every member
// load of the case (positions count with intensities); 1 when the case has
// no member load, or no non-zero value.
void ComputeLoadScale(ResultModel &model, int loadCase);

// The loads of the case chosen in cbTAI, ComputeLoadScale first: on the view
// canvas and on paper with the print mapping.
void DrawLoadView(zul::Canvas &canvas, ViewContext &context);
void PrintLoadView(zul::Canvas &canvas, ViewContext &context, const PrintMapping &mapping);

// The viewer's arrows, drawn by the suite's one arrow helper: a line from
// (x1, y1) to its head at (x2, y2), pen width 1, head 8 by 3 on the screen
// and 40 by 15 on paper; the small arrow is black, of the thinnest pen and
// head 8 by 3 everywhere. Nothing when the two points meet.
void DrawArrow(zul::Canvas &canvas, zul::Colour colour, double x1, double y1, double x2, double y2);
void DrawSmallArrow(zul::Canvas &canvas, double x1, double y1, double x2, double y2);

// A moment symbol at (x, y): a quarter circle of radius 20 r f ("TaiTrong")
// over the point, its head and value at the upper right for m > 0 and at the
// upper left for m < 0, with the canvas's current pen and font. Nothing for
// m = 0.
void DrawMomentSymbol(zul::Canvas &canvas, const LoadFactors &factors, double x, double y, double m,
                      double r);
// The node loads of one node at its canvas point (x, y).
void DrawNodeLoads(zul::Canvas &canvas, const LoadFactors &factors, double x, double y, double fx,
                   double fy, double m, double s);

// The member-load painters, one per kind (see MemberLoadKind). Positions
// (t...) are multiplied by the mapping scale, the other values as stored.
void DrawPHANBODP(zul::Canvas &canvas, const LoadFactors &factors, double t1, double t2, double x1,
                  double y1, double x2, double y2, double q1, double q2, double s);
void DrawTAPTRUNGDP(zul::Canvas &canvas, const LoadFactors &factors, double t, double x1, double y1,
                    double x2, double y2, double along, double across, double m, double s);
void DrawTAMGIAC(zul::Canvas &canvas, const LoadFactors &factors, double t1, double t2, double x1,
                 double y1, double x2, double y2, double qEnds, double qMiddle, double s);
void DrawTHANG(zul::Canvas &canvas, const LoadFactors &factors, double t1, double t2, double t3,
               double x1, double y1, double x2, double y2, double qEnds, double qFlat, double s);
void DrawDOCTRUC(zul::Canvas &canvas, double x1, double y1, double x2, double y2, double q1,
                 double s);
void DrawPHANBOTT(zul::Canvas &canvas, const LoadFactors &factors, double x1, double y1, double x2,
                  double y2, double qx1, double qx2, double qy1, double qy2, double s);
void DrawTAPTRUNGTT(zul::Canvas &canvas, const LoadFactors &factors, double t, double x1, double y1,
                    double x2, double y2, double fx, double fy, double m, double s);

// One member load of kind `kind` with its five values as stored: the
// painter of the kind with the positions multiplied by `positionScale`.
// Kinds outside 1..7 draw nothing.
void DrawElementLoad(zul::Canvas &canvas, const LoadFactors &factors, int kind,
                     double positionScale, double x1, double y1, double x2, double y2,
                     const std::array<double, 5> &values, double s);

} // namespace zulpost
