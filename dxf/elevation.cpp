/*
 * Draws the frame's beams in elevation: ComputeBeamGeometry turns each beam record into paper-unit
 * corners, and each Write function then reads corners[i] beside design.Beams[i], so the vector
 * must come from the same design and frame scale. Outlines and end lines go on layer 1; bars, side
 * bars and stirrup ends go on layer 2. Every segment passes through WriteDxfLine, so one whose
 * ends are written alike is dropped there.
 */
#include "elevation.h"

#include <cmath>
#include <numbers>

#include "framework.h"

namespace zuldxf {

namespace {

// The components of a hook or end tick: 1 paper unit at 30 degrees.
const double kSn = std::sin(std::numbers::pi / 6) * 1.0;
const double kCs = std::cos(std::numbers::pi / 6) * 1.0;

struct Point {
  double x, y;
};

void line(DxfOut &out, const std::string &layer, Point a, Point b) {
  WriteDxfLine(out, layer, a.x, a.y, b.x, b.y);
}

// Kind 1 lies c below the start's top face and kind 2 lies 2c below it, level whatever the slope:
// with c = 0.03 m and t = 100, yR = yTS - 0.3 or yTS - 0.6. Each end that meets the beam's end, by
// exact comparison, gets a leg set in by c down to that end's bottom face. The legs carry
// 30-degree ticks up from their feet only when both ends meet, and every end without a leg gets a
// 1-unit hook turned down 30 degrees.
void topBar(DxfOut &out, const std::string &layer, const BeamRecord &beam, const BarItem &bar,
            const BeamCorners &k, double c, int t) {
  const double d = bar.Kind == 1 ? c : 2 * c;
  const double yR = k.yTS - toPaper(d, t);
  const bool atStart = bar.Start == beam.X1;
  const bool atEnd = bar.End == beam.X2;
  const Point L0{(bar.Start + c) * 1000 / t, k.yBS};
  const Point L1{L0.x, yR};
  const Point R1{(bar.End - c) * 1000 / t, yR};
  const Point R0{R1.x, k.yBE};
  if (atStart && atEnd) {
    line(out, layer, L0, L1);
    line(out, layer, L1, R1);
    line(out, layer, R1, R0);
    line(out, layer, L0, {L0.x + kSn, L0.y + kCs});
    line(out, layer, R0, {R0.x - kSn, R0.y + kCs});
  } else if (atStart) {
    const Point E = R1;
    line(out, layer, L0, L1);
    line(out, layer, L1, E);
    line(out, layer, E, {E.x - kCs, E.y - kSn});
  } else if (atEnd) {
    // Here the bar begins c before bar.Start, not after it.
    const Point S{(bar.Start - c) * 1000 / t, yR};
    line(out, layer, S, R1);
    line(out, layer, R1, R0);
    line(out, layer, S, {S.x + kCs, S.y - kSn});
  } else {
    const Point S{bar.Start * 1000 / t, yR};
    const Point E{bar.End * 1000 / t, yR};
    line(out, layer, S, E);
    line(out, layer, S, {S.x + kCs, S.y - kSn});
    line(out, layer, E, {E.x - kCs, E.y - kSn});
  }
}

void bottomBar(DxfOut &out, const std::string &layer, Point p0, Point p1) {
  line(out, layer, p0, p1);
  line(out, layer, p0, {p0.x + kCs, p0.y + kSn});
  line(out, layer, p1, {p1.x - kCs, p1.y + kSn});
}

} // namespace

// The end's faces are the start's raised by Y2 - Y1. Example: X1 = 0, X2 = 6, Level = 3.6, Depth =
// 0.5, Y1 = Y2 and t = 100 give xS = 0, xE = 60, yTS = yTE = 36 and yBS = yBE = 31.
std::vector<BeamCorners> ComputeBeamGeometry(const DesignData &design, int t) {
  std::vector<BeamCorners> corners;
  corners.reserve(design.Beams.size());
  for (const BeamRecord &b : design.Beams) {
    BeamCorners k;
    k.xS = b.X1 * 1000 / t;
    k.yTS = b.Level * 1000 / t;
    k.xE = b.X2 * 1000 / t;
    k.yTE = (b.Y2 - b.Y1) * 1000 / t + k.yTS;
    k.yBS = k.yTS - b.Depth * 1000 / t;
    k.yBE = (b.Y2 - b.Y1) * 1000 / t + k.yBS;
    corners.push_back(k);
  }
  return corners;
}

void WriteBeamEndLines(DxfOut &out, const DrawingParams &p, const BeamCorners &k) {
  // (A beam line of no depth, its faces written alike, has end lines of no
  // length, which are not written.)
  line(out, p.LayerNames[1], {k.xS, k.yTS}, {k.xS, k.yBS});
  line(out, p.LayerNames[1], {k.xE, k.yTE}, {k.xE, k.yBE});
}

void WriteBeamSpanOutlines(DxfOut &out, const DesignData &design, const DrawingParams &p,
                           const std::vector<BeamCorners> &corners) {
  const int t = p.FrameScale;
  const std::string &layer = p.LayerNames[1];
  for (size_t i = 0; i < design.Beams.size(); ++i) {
    const BeamRecord &b = design.Beams[i];
    const BeamCorners &k = corners[i];
    // A beam line of no depth, its faces written alike, is drawn as its one
    // face line, not as two lines on one place.
    const bool bottomAtStart = !writtenAlike(k.yTS, k.yBS, 3), bottomAtEnd = !writtenAlike(k.yTE, k.yBE, 3);
    const auto &s = b.Segments;
    // The gaps between consecutive segments are the spans, drawn level at the start's faces;
    // writing j + 1 < size keeps an empty list from underflowing.
    for (size_t j = 0; j + 1 < s.size(); ++j) {
      const double xa = s[j].SegmentEnd * 1000 / t;
      const double xb = s[j + 1].SegmentStart * 1000 / t;
      line(out, layer, {xa, k.yTS}, {xb, k.yTS});
      if (bottomAtStart) line(out, layer, {xa, k.yBS}, {xb, k.yBS});
    }
    if (s.empty()) continue; // no support: no overhang to tell
    if (b.X1 != s.front().SegmentStart) {
      const double xa = s.front().SegmentStart * 1000 / t;
      line(out, layer, {k.xS, k.yTS}, {xa, k.yTS});
      if (bottomAtStart) line(out, layer, {k.xS, k.yBS}, {xa, k.yBS});
    }
    if (b.X2 != s.back().SegmentEnd) {
      const double xb = s.back().SegmentEnd * 1000 / t;
      line(out, layer, {k.xE, k.yTE}, {xb, k.yTE});
      if (bottomAtEnd) line(out, layer, {k.xE, k.yBE}, {xb, k.yBE});
    }
  }
}

void WriteBeamBars(DxfOut &out, const DesignData &design, const DrawingParams &p,
                   const std::vector<BeamCorners> &corners) {
  const int t = p.FrameScale;
  const double c = p.BarCover;
  const std::string &layer = p.LayerNames[2];
  for (size_t i = 0; i < design.Beams.size(); ++i) {
    const BeamRecord &b = design.Beams[i];
    const BeamCorners &k = corners[i];
    for (const BarItem &bar : b.Bars) {
      switch (bar.Kind) {
      case 1:
      case 2:
        topBar(out, layer, b, bar, k, c, t);
        break;
      case 3: {
        // From 0 the bar is set in by the cover; elsewhere it starts at its own x. It then runs
        // End - Start - c, so a bar from 0 to 6 m with c = 0.03 m at t = 100 spans 0.3 to 60,
        // raised 0.6 above the bottom faces.
        const double x0 = bar.Start == 0 ? (bar.Start + c) * 1000 / t : bar.Start * 1000 / t;
        const double x1 = x0 + (bar.End - bar.Start - c) * 1000 / t;
        bottomBar(out, layer, {x0, k.yBS + 2 * c * 1000 / t}, {x1, k.yBE + 2 * c * 1000 / t});
        break;
      }
      case 4: {
        const double cp = c * 1000 / t;
        bottomBar(out, layer, {k.xS + cp, k.yBS + cp}, {k.xE - cp, k.yBE + cp});
        break;
      }
      default:
        break; // not a kind the elevation draws
      }
    }
  }
}

void WriteBeamMidDepthBar(DxfOut &out, const DesignData &design, const DrawingParams &p,
                          const std::vector<BeamCorners> &corners) {
  const int t = p.FrameScale;
  for (size_t i = 0; i < design.Beams.size(); ++i) {
    const BeamRecord &b = design.Beams[i];
    if (b.Pairs.size() != 1) continue;
    const BeamCorners &k = corners[i];
    // The bar is set in 50 / t paper units at each end (0.5 at t = 100) and lies half the depth
    // below the top faces, so it follows a slope.
    const double half = b.Depth * 1000 / (2.0 * t);
    line(out, p.LayerNames[2], {k.xS + 50.0 / t, k.yTS - half}, {k.xE - 50.0 / t, k.yTE - half});
  }
}

void WriteStirrupRunEnds(DxfOut &out, const DesignData &design, const DrawingParams &p,
                         const std::vector<BeamCorners> &corners) {
  const int t = p.FrameScale;
  const double cp = p.BarCover * 1000 / t;
  for (size_t i = 0; i < design.Beams.size(); ++i) {
    const BeamCorners &k = corners[i];
    for (const RunItem &r : design.Beams[i].Runs) {
      const double xa = r.RunStart * 1000 / t;
      const double xb = r.RunEnd * 1000 / t;
      // Each run end spans from a cover below the start's top face to a cover above the start's
      // bottom face, whatever the slope.
      line(out, p.LayerNames[2], {xa, k.yTS - cp}, {xa, k.yBS + cp});
      line(out, p.LayerNames[2], {xb, k.yTS - cp}, {xb, k.yBS + cp});
    }
  }
}

} // namespace zuldxf
