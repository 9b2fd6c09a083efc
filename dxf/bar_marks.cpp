/*
 * Draws the reinforcement marks of a DXF sheet: beam bars, column bars ending at a storey, and a
 * bubble under each column axis. A mark is the label "count/gdiameter", a leader and the bar's
 * mark number in a circle of radius K, all on layer 3. Frame x and levels are scaled by
 * 1000/FrameScale (s in the beam code); fixed offsets such as 200.0/T are scaled by 1/FrameScale
 * only. The SheetWriter of each function writes straight into the given DxfOut.
 */
#include "bar_marks.h"

#include <string>

#include "elevation.h"
#include "framework.h"
#include "sections/sheet_writer.h"

namespace zuldxf {

namespace {

std::string barLabel(const BarItem &bar) {
  return std::to_string(bar.Count) + "/g" + std::to_string(bar.Diameter);
}

struct BeamMark {
  double xt, yt, xl, yf, yk;
  bool right; // the bubble right of the label
};

// The leader runs up or down from (xl, yf) to yk, then across to xe, which is the circle's near
// edge: xc - K when the bubble is right of the label, xc + K when left. A two-digit mark moves the
// circle 2.5 width factors instead of one, which leaves room for the wider number.
void writeBeamMark(SheetWriter &w, const DrawingParams &p, const BarItem &bar, const BeamMark &m) {
  const double K = p.DrawingTextHeight, wf = p.StyleWidthFactors[1];
  const double shift = bar.Mark < 10 ? wf : 2.5 * wf;
  const double xc = m.right ? m.xt + 5 * K + shift : m.xt - 2 * K + shift;
  const double xe = m.right ? xc - K : xc + K;
  const std::string &l3 = p.LayerNames[3];
  w.labelText(l3, m.xt, m.yt, K, barLabel(bar));
  w.markText(l3, xc, m.yk, K, std::to_string(bar.Mark));
  w.line(l3, m.xl, m.yf, m.xl, m.yk);
  w.line(l3, m.xl, m.yk, xe, m.yk);
  w.circle(l3, xc, m.yk, K);
}

} // namespace

void WriteBeamBarMarks(DxfOut &out, const DesignData &design, const DrawingParams &p,
                       const std::vector<BeamCorners> &corners) {
  SheetWriter w(out, p);
  const int T = p.FrameScale;
  const double s = 1000.0 / T;
  const double K = p.DrawingTextHeight, wf = p.StyleWidthFactors[1];
  const double c = p.BarCover;
  for (size_t i = 0; i < design.Beams.size(); ++i) {
    const BeamRecord &beam = design.Beams[i];
    const BeamCorners &g = corners[i];
    const int n = static_cast<int>(beam.Segments.size());
    // Segment k counted from 1; zeros outside the list.
    auto Sa = [&](int k) { return ItemAt(beam.Segments, k).SegmentStart; };
    auto Sb = [&](int k) { return ItemAt(beam.Segments, k).SegmentEnd; };
    // P is the end of the last-but-one segment, or the beam's start for a single segment. A puts
    // the end marks a third of the gap from P to the last segment's start back from the beam's end
    // corner; only bars that reach the beam's end use it.
    const double P = n == 1 ? beam.X1 : Sb(n - 1);
    const double A = g.xE - (Sa(n) - P) * s / 3;
    const double h = beam.Depth;
    for (size_t j = 0; j < beam.Bars.size(); ++j) {
      const BarItem &bar = beam.Bars[j];
      const bool atStart = bar.Start == beam.X1, atEnd = bar.End == beam.X2;
      switch (bar.Kind) {
      case 1:
      case 2: {
        // Kind 1 has its foot one cover below the top, and kind 2 has it two covers below. The
        // foot is the leader's lower point.
        const double yfS = g.yTS - (bar.Kind == 1 ? c : 2 * c) * s;
        const double yfE = g.yTE - (bar.Kind == 1 ? c : 2 * c) * s;
        // Knee above the foot: kind 1 by the variant, kind 2 always (0.15 + c).
        auto knee = [&](double yf, double kind1Rise) {
          return bar.Kind == 1 ? yf + kind1Rise / T + K / 2 : yf + (0.15 + c) * s + K / 2;
        };
        if (atStart && atEnd) {
          // A kind-2 bar over the whole beam gets no mark.
          if (bar.Kind == 2) break;
          // One mark per span (one at least).
          int k = 1;
          // The do-while gives a one-segment beam one mark, whereas a for loop up to n - 1 would
          // give it none. Example: n = 1, Sa(1) = 0, Sb(1) = 0.3, X2 = 6 gives xt = 0.8·5.7·s =
          // 4.56·s.
          do {
            double f = 0.4, next = Sa(k + 1);
            if (n == 1) {
              f = 0.8;
              next = beam.X2;
            }
            const double xt = (Sa(k) + f * (next - Sb(k))) * s;
            writeBeamMark(w, p, bar, {xt, g.yTS + 200.0 / T, xt - 10.0 / T, yfS, yfS + 150.0 / T + K / 2, true});
            ++k;
          } while (k <= n - 1);
        } else if (atStart) {
          // A sixth of the first span past the beam's start. A beam on one
          // support has no second: its span runs on to the beam's end, as
          // for a bar over the whole beam (a missing support would read as
          // x = 0 and set the mark off by the beam's distance from 0).
          const double spanEnd = n == 1 ? beam.X2 : Sa(2);
          const double xt = g.xS + (spanEnd - Sb(1)) * s / 6;
          const double rise = bar.Kind == 1 ? 500.0 : 200.0;
          writeBeamMark(w, p, bar, {xt, g.yTS + rise / T, xt - 10.0 / T, yfS, knee(yfS, 450), true});
        } else if (atEnd) {
          const double rise = bar.Kind == 1 ? 500.0 : 200.0;
          writeBeamMark(w, p, bar, {A - 2 * K, g.yTE + rise / T, A + 5 * wf, yfE, knee(yfE, 450), false});
        } else {
          // Over the bar, 5K left of its end (End is an x of the frame, as
          // the beam's own ends are).
          const double xt = bar.End * s - 5 * K;
          const double rise = bar.Kind == 1 ? 400.0 : 200.0;
          writeBeamMark(w, p, bar, {xt, g.yTS + rise / T, xt - 10.0 / T, yfS, knee(yfS, 350), true});
        }
        break;
      }
      case 3: {
        const double xt = (bar.Start + (bar.End - bar.Start) / 3) * s;
        // Kinds 3 and 4 are marked below the beam: the label sits 0.2 plus the depth under the
        // top, and the leader drops from the foot above the bottom to yk.
        const double yf = g.yBS + 2 * c * s;
        writeBeamMark(w, p, bar, {xt, g.yTS - (0.2 + h) * s, xt - 10.0 / T, yf, yf - (2 * c + 0.25) * s, true});
        break;
      }
      case 4: {
        const double yt = g.yTS - (0.2 + h) * s;
        const double yf = g.yBS + c * s;
        const double yk = yf - (c + 0.25) * s;
        if (atStart && atEnd) {
          bool twin = false;
          // A bar earlier in the list with the same start, end and kind makes this one a twin. Its
          // marks move 10K right, so the two sets of marks do not fall on each other.
          for (size_t e = 0; e < j; ++e) {
            const BarItem &o = beam.Bars[e];
            if (o.Start == bar.Start && o.End == bar.End && o.Kind == bar.Kind) twin = true;
          }
          const double shift = twin ? 10 * K : 0;
          for (int k = 1; k <= n - 1; ++k) {
            const double xt = Sa(k) * s + shift + 0.75 * (Sa(k + 1) - Sb(k)) * s;
            writeBeamMark(w, p, bar, {xt, yt, xt - 10.0 / T, yf, yk, true});
          }
        } else {
          const double xt = (bar.Start + (bar.End - bar.Start) / 4) * s;
          writeBeamMark(w, p, bar, {xt, yt, xt - 10.0 / T, yf, yk, true});
        }
        break;
      }
      default:
        break;
      }
    }
  }
}

void WriteColumnBarMarks(DxfOut &out, const DrawingParams &p, const ColumnRecord &col, int j,
                         const StoreyOutline &o) {
  SheetWriter w(out, p);
  const int T = p.FrameScale;
  const double K = p.DrawingTextHeight;
  const double cs = p.BarCover * 1000 / T;
  const std::string &l3 = p.LayerNames[3];
  const double level = col.storey(j).StoreyLevel;
  for (const BarItem &bar : col.Bars) {
    // Only kind-1 and kind-2 bars whose end is this storey's level are marked here; exact equality
    // is required.
    if (bar.End != level || (bar.Kind != 1 && bar.Kind != 2)) continue;
    const double d = bar.Mark < 10 ? 0 : K / 2;
    double xt, yt, xl, yq, xe, xc;
    // A kind-1 mark goes right of the outline at mid-height, with the leader from one cover inside
    // the left face. A kind-2 mark goes left at a fifth of the height, with the leader from two
    // covers inside the right face. d moves two-digit marks half a text height.
    if (bar.Kind == 1) {
      xt = o.xR + K / 2;
      yt = o.yB + (o.yT - o.yB) / 2 + 200.0 / T;
      xl = o.xL + cs;
      yq = o.yB + (o.yT - o.yB) / 2 + 150.0 / T;
      xe = xt + 4 * K - K / 2 + d;
      xc = xe + K;
    } else {
      xt = o.xL - 4 * K;
      yt = o.yB + (o.yT - o.yB) / 5 + 200.0 / T;
      xl = o.xR - 2 * cs;
      yq = o.yB + (o.yT - o.yB) / 5 + 150.0 / T;
      xe = xt - K / 2 + d;
      xc = xe - K;
    }
    w.labelText(l3, xt, yt, K, barLabel(bar));
    w.markText(l3, xc, yq, K, std::to_string(bar.Mark));
    w.line(l3, xl, yq, xe, yq);
    w.circle(l3, xc, yq, K);
  }
}

void WriteAxisBubbles(DxfOut &out, const DesignData &design, const DrawingParams &p) {
  SheetWriter w(out, p);
  const double K = p.DrawingTextHeight;
  for (const ColumnRecord &col : design.Columns) {
    const double x = col.AxisX * 1000 / p.FrameScale;
    // The tick runs from y = -35 to -45. The bubble has radius 2K and is centred 2K below the
    // tick, so it touches the tick's end. The column's name is written in the bubble on layer 5.
    w.line(p.LayerNames[3], x, -35, x, -45);
    w.circle(p.LayerNames[3], x, -45 - 2 * K, 2 * K);
    w.markText(p.LayerNames[5], x, -45 - 2 * K, 2 * K, col.Name);
  }
}

} // namespace zuldxf
