// zultool post-… : the viewer's commands on a project, without a window.
//
// post-open P: opens P and its result files as the viewer's open command
// does (minus the recent-file list) and prints the model and the results.
// post-render P VIEW ...: opens P as the viewer does on a view of the given
// size, runs the view command VIEW (with --fit WxH then the zoom-to-fit
// command, as the user fits the view shown) and prints the drawing of that
// redraw, or with --print the page that the print command draws on a
// recording printer.
// post-print P VIEW ... --pdf OUT: the same view printed into a PDF through
// the real print path.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/canvas_qt.h"
#include "platform/canvas_record.h"

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/print_port.h"
#include "platform/shown_numbers.h"
#include "platform/tcvn3.h"
#include "post/frame_painter.h"
#include "post/open_result_set.h"
#include "post/result_view.h"
#include "post/settings.h"
#include "headless_app.h"
#include "post_tool.h"
#include "zultool.h"

namespace {

using namespace zulpost;
using namespace zultool::post;

// Every number the tool prints goes through this one formatter, so all output lines share
// zul::formatGeneral's rendering of a double.
std::string g(double v) { return zul::formatGeneral(v); }

// Prints the opened model as plain lines in a fixed order: units, counts, nodes, elements, element
// loads, node loads, end forces, displacements, envelopes, then extents. Tables are read from
// index 1 to their count inclusive, so index 0 is never printed.
void printModel(const ResultModel &m) {
  std::printf("units %s\n", zul::tcvn3ToUtf8(m.UnitsText).c_str());
  std::printf("counts nodes %d elements %d cases %d supports %d\n", m.NodeCount, m.ElementCount,
              m.LoadCaseCount, m.SupportEntryCount);
  // Each node line gives its table index i first and then its own stored Number, which may differ
  // from i.
  for (int i = 1; i <= m.NodeCount; ++i) {
    const NodeRecord &n = m.NodeTable[i];
    std::printf("node %d %d %s %s restraint=%d\n", i, n.Number, g(n.X).c_str(), g(n.Y).c_str(),
                n.Restraint);
  }
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    std::string dims;
    // The comma goes before every dimension but the first; three dimensions a, b, c give "a,b,c".
    for (int d = 1; d <= kSectionDims; ++d) dims += (d > 1 ? "," : "") + g(e.Section.Dim[d]);
    std::printf("element %d %d %d %d %s %s %s %s section=%d %s name='%s'\n", i, e.Number, e.Node1,
                e.Node2, g(e.X1).c_str(), g(e.Y1).c_str(), g(e.X2).c_str(), g(e.Y2).c_str(),
                e.Section.Kind, dims.c_str(), zul::tcvn3ToUtf8(e.Section.Name).c_str());
  }
  // Cases form the outer loop and elements the inner one. Each block holds Count loads, indexed
  // from 1, and each load prints its kind and all five values, whether or not the kind uses them.
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.ElementCount; ++i) {
      const ElementLoadBlock &b = m.ElementTable[i].Loads[k];
      for (int j = 1; j <= b.Count; ++j)
        std::printf("load %d element %d %d %s %s %s %s %s\n", k, i, b.Kind[j],
                    g(b.Value1[j]).c_str(), g(b.Value2[j]).c_str(), g(b.Value3[j]).c_str(),
                    g(b.Value4[j]).c_str(), g(b.Value5[j]).c_str());
    }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.NodeCount; ++i) {
      const NodeLoad &l = m.NodeTable[i].Load[k];
      // Only non-zero node loads are printed; a node with Fx, Fy and M all zero in a case prints
      // no line for that case.
      if (l.Fx != 0 || l.Fy != 0 || l.M != 0)
        std::printf("nodeload %d node %d %s %s %s\n", k, i, g(l.Fx).c_str(), g(l.Fy).c_str(),
                    g(l.M).c_str());
    }
  // End forces are printed for every case and element with no filter. The per-case values sit in
  // arrays inside each element's record, indexed by k.
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.ElementCount; ++i) {
      const EndForceRecord &r = m.EndForceTable[i];
      std::printf("endforce %d %d %s %s %s %s %s %s\n", k, i, g(r.N1[k]).c_str(),
                  g(r.Q1[k]).c_str(), g(r.M1[k]).c_str(), g(r.N2[k]).c_str(), g(r.Q2[k]).c_str(),
                  g(r.M2[k]).c_str());
    }
  for (int k = 1; k <= m.LoadCaseCount; ++k)
    for (int i = 1; i <= m.NodeCount; ++i) {
      const NodeRecord &n = m.NodeTable[i];
      std::printf("displacement %d %d %s %s %s\n", k, i, g(n.Dx[k]).c_str(), g(n.Dy[k]).c_str(),
                  g(n.Rotation[k]).c_str());
    }
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    int line = 1;
    // Each element prints two envelope lines, numbered 1 and 2. Every station value is preceded by
    // a space, so an empty envelope prints just "envelope i n".
    for (const StationValues *v : {&e.Envelope1, &e.Envelope2}) {
      std::string text;
      for (double x : *v) text += " " + g(x);
      std::printf("envelope %d %d%s\n", i, line++, text.c_str());
    }
  }
  std::printf("extents maxlength=%s axisarrow=%s reference=%s maxx=%s maxy=%s\n",
              g(m.MaxElementLength).c_str(), g(m.AxisArrowLength).c_str(),
              g(m.ReferenceLength).c_str(), g(m.ModelMaxX).c_str(), g(m.ModelMaxY).c_str());
}

// Exits with 2 on a usage error, 1 when the project or its results cannot be read (ReadResultSet
// gives nothing), and 0 after printing.
int postOpen(const std::vector<std::string> &args) {
  RenderArgs a;
  if (!parseProjectArgs(args, a)) {
    std::fprintf(stderr, "usage: zultool post-open PROJECT.zul [--decimal C --group C]\n");
    return 2;
  }
  zul::setProgramStyle(zul::ProgramStyle::Post);
  auto m = ReadResultSet(a.project, LoadViewerSettings());
  if (!m) return 1;
  printModel(*m);
  return 0;
}

} // namespace

// The drawing ops and the prepared view, shared with post-detail (post_tool.h).
namespace zultool::post {

using namespace zulpost;

// ------------------------------------------------------------ post-render

const char *penStyleName(zul::PenStyle s) {
  // Maps each listed pen style to the word used in the op lines; a value outside these cases falls
  // through to "?".
  switch (s) {
  case zul::PenStyle::Solid: return "solid";
  case zul::PenStyle::Dash: return "dash";
  case zul::PenStyle::Dot: return "dot";
  case zul::PenStyle::DashDot: return "dashdot";
  case zul::PenStyle::DashDotDot: return "dashdotdot";
  case zul::PenStyle::Clear: return "clear";
  }
  return "?";
}

const char *brushStyleName(zul::BrushStyle s) {
  // Like penStyleName, but for brushes; FDiagonal and BDiagonal are shortened to fdiag and bdiag.
  switch (s) {
  case zul::BrushStyle::Solid: return "solid";
  case zul::BrushStyle::Clear: return "clear";
  case zul::BrushStyle::Horizontal: return "horizontal";
  case zul::BrushStyle::Vertical: return "vertical";
  case zul::BrushStyle::FDiagonal: return "fdiag";
  case zul::BrushStyle::BDiagonal: return "bdiag";
  case zul::BrushStyle::Cross: return "cross";
  case zul::BrushStyle::DiagCross: return "diagcross";
  }
  return "?";
}

// Gives "pen=colour,width,style,mode"; a colour 0, width 1, solid copy pen gives
// "pen=0,1,solid,copy". Any mode other than NotXor prints as copy.
std::string penText(const zul::Pen &p) {
  return "pen=" + std::to_string(p.colour) + "," + std::to_string(p.width) + "," +
         penStyleName(p.style) + "," + (p.mode == zul::PenMode::NotXor ? "notxor" : "copy");
}

std::string brushText(const zul::Brush &b) {
  return "brush=" + std::to_string(b.colour) + "," + brushStyleName(b.style);
}

// Each point adds " x y", so the result starts with a space and joins directly after the kind
// word. Points (1,2) and (3,4) give " 1 2 3 4"; no points give "".
std::string pointsText(const std::vector<zul::Point> &points) {
  std::string s;
  for (const zul::Point &p : points) s += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  return s;
}

// One draw operation as the line the tool prints.
std::string opLine(const zul::CanvasOp &op) {
  using K = zul::CanvasOp::Kind;
  // Each line starts with the kind's word, then the points, then the pen. Filled shapes also carry
  // a brush, and polygon and polyline put the point count before the points, as in "polygon 3 x1
  // y1 x2 y2 x3 y3".
  switch (op.kind) {
  case K::Line: return "line" + pointsText(op.points) + " " + penText(op.pen);
  case K::Rectangle: return "rect" + pointsText(op.points) + " " + penText(op.pen) + " " + brushText(op.brush);
  case K::Ellipse: return "ellipse" + pointsText(op.points) + " " + penText(op.pen) + " " + brushText(op.brush);
  case K::FillRect: return "fillrect" + pointsText(op.points) + " " + penText(op.pen) + " " + brushText(op.brush);
  // The black raster fill, which takes neither pen nor brush, as a solid black fill.
  case K::FillBlack:
    // A FillBlack line is therefore identical to a FillRect with a solid black brush, so the
    // output cannot tell the two apart.
    return "fillrect" + pointsText(op.points) + " " + penText(op.pen) + " " +
           brushText({zul::colours::Black, zul::BrushStyle::Solid});
  case K::Polygon:
    return "polygon " + std::to_string(op.points.size()) + pointsText(op.points) + " " +
           penText(op.pen) + " " + brushText(op.brush);
  case K::Polyline:
    return "polyline " + std::to_string(op.points.size()) + pointsText(op.points) + " " + penText(op.pen);
  case K::Arc: return "arc" + pointsText(op.points) + " " + penText(op.pen);
  case K::Text: {
    const zul::Font &f = op.font;
    // The alignment words are picked by the enumerators' integer values: 0 gives left or top, 1
    // centre or baseline, 2 right or bottom.
    static const char *const h[] = {"left", "centre", "right"};
    static const char *const v[] = {"top", "baseline", "bottom"};
    // The font prints as name, size, b or -, i or -, colour and escapement. The text itself is
    // quoted but not escaped.
    return "text" + pointsText(op.points) + " font=\"" + f.name + "\"," + std::to_string(f.size) +
           "," + (f.bold ? "b" : "-") + "," + (f.italic ? "i" : "-") + "," +
           std::to_string(f.colour) + "," + std::to_string(f.escapement) + " align=" +
           h[static_cast<int>(op.textAlign.h)] + "," + v[static_cast<int>(op.textAlign.v)] +
           " bg=" + (op.textBackground == zul::TextBackground::Transparent ? "transparent" : "opaque") +
           " \"" + op.text + "\"";
  }
  }
  // Reached only for a kind the switch does not list.
  return "?";
}

// The chooser a view's --case chooses in.
std::optional<ChooserId> caseChooserOf(int view) {
  // Only these five views have a case chooser. For any other view the result is empty, and
  // prepareView then ignores --case without checking it.
  switch (view) {
  case ViewLoads: return ChooserLoads;
  case ViewAxialForce: return ChooserAxial;
  case ViewShearForce: return ChooserShear;
  case ViewMoment: return ChooserMoment;
  case ViewDisplacedShape: return ChooserDisplacement;
  default: return std::nullopt;
  }
}

// "A-B,C-D,...": node index pairs.
bool parseDims(const std::string &text, std::vector<std::pair<int, int>> &out) {
  // Because the loop runs while start <= size, a trailing comma leaves an empty last piece with no
  // dash and fails; empty text fails the same way. For "1-2,3-4" the pieces are "1-2" and "3-4",
  // and then start becomes 8 and the loop ends. Pairs are appended to whatever out already holds.
  size_t start = 0;
  while (start <= text.size()) {
    // std::min turns the npos of a missing comma into the end of the text, so the last piece runs
    // to the end.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string pair = text.substr(start, comma - start);
    const size_t dash = pair.find('-');
    if (dash == std::string::npos) return false;
    auto a = zul::parseIntStrict(pair.substr(0, dash));
    auto b = zul::parseIntStrict(pair.substr(dash + 1));
    // Both ends must lie in 1..kMaxNodes. A pair may repeat the same node, and the check against
    // the model's actual node count happens later, in prepareView.
    if (!a || !b || *a < 1 || *b < 1 || *a > kMaxNodes || *b > kMaxNodes) return false;
    out.emplace_back(static_cast<int>(*a), static_cast<int>(*b));
    start = comma + 1;
  }
  return !out.empty();
}

// Reads the option at args[i] and its value only if the option's bit is in takes. Taken and Bad
// both advance i onto the value, so the caller's ++i moves past it. NotOurs leaves i unchanged, so
// the caller can handle the word itself.
OptionRead readViewOption(const std::vector<std::string> &args, size_t &i, unsigned takes,
                          RenderArgs &r) {
  const std::string &a = args[i];
  // The last word never has a value, so an option there counts as not ours, and the callers then
  // report it as not understood or fail.
  if (i + 1 >= args.size()) return OptionRead::NotOurs;
  const std::string &value = args[i + 1];
  auto took = [&i](bool good) {
    ++i;
    return good ? OptionRead::Taken : OptionRead::Bad;
  };
  if ((takes & OptionNumbers) && (a == "--decimal" || a == "--group")) {
    (a == "--decimal" ? r.decimal : r.group) = value;
    return took(true);
  }
  if ((takes & OptionCase) && a == "--case") {
    auto k = zul::parseIntStrict(value);
    if (!k || *k < 1 || *k > kMaxLoadCases) return took(false);
    r.loadCase = static_cast<int>(*k);
    return took(true);
  }
  if ((takes & OptionComponent) && a == "--component") {
    // The component is its position in "NQM": N is 0, Q 1, M 2. The size check stops a value such
    // as "QM" from matching at position 1.
    const size_t at = std::string("NQM").find(value);
    if (value.size() != 1 || at == std::string::npos) return took(false);
    r.component = static_cast<int>(at);
    return took(true);
  }
  if ((takes & OptionScale) && a == "--scale") {
    auto s = zul::parseRealStrict(value);
    // Written as !(s > 0) so that zero, negative values and NaN are all rejected.
    if (!s || !(*s > 0)) return took(false);
    r.scale = *s;
    return took(true);
  }
  if ((takes & OptionFit) && a == "--fit") {
    const size_t x = value.find('x');
    if (x == std::string::npos) return took(false);
    auto w = zul::parseIntStrict(value.substr(0, x));
    auto h = zul::parseIntStrict(value.substr(x + 1));
    // "800x600" gives width 800, height 600 and turns fit on. Each side must be 1 to 20000.
    if (!w || !h || *w < 1 || *h < 1 || *w > 20000 || *h > 20000) return took(false);
    r.width = static_cast<int>(*w);
    r.height = static_cast<int>(*h);
    r.fit = true;
    return took(true);
  }
  if ((takes & OptionPdf) && a == "--pdf") {
    r.pdf = value;
    return took(true);
  }
  return OptionRead::NotOurs;
}

// Accepts only --decimal and --group. The first plain word is the project; a second plain word, or
// any other word starting with "--", prints "không hiểu" and fails.
bool parseProjectArgs(const std::vector<std::string> &args, RenderArgs &r) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    if (readViewOption(args, i, OptionNumbers, r) == OptionRead::Taken) continue;
    if (a.rfind("--", 0) == 0 || !r.project.empty()) {
      std::fprintf(stderr, "không hiểu: %s\n", a.c_str());
      return false;
    }
    r.project = a;
  }
  return !r.project.empty();
}

// Needs exactly two plain words: the project, then a view from 0 to 9. A Bad option value fails
// without a message. --dims and --png are taken only when a value follows them; otherwise they
// fall to the unknown-option branch.
bool parseRenderArgs(const std::vector<std::string> &args, RenderArgs &r) {
  constexpr unsigned takes =
      OptionNumbers | OptionCase | OptionComponent | OptionScale | OptionFit | OptionPdf;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &a = args[i];
    // Computed before readViewOption, which may move i onto a value.
    const bool hasValue = i + 1 < args.size();
    const OptionRead read = readViewOption(args, i, takes, r);
    if (read == OptionRead::Bad) return false;
    if (read == OptionRead::Taken) continue;
    if (a == "--print") {
      r.print = true;
    } else if (a == "--dims" && hasValue) {
      if (!parseDims(args[++i], r.dims)) return false;
    } else if (a == "--png" && hasValue) {
      r.png = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "không hiểu: %s\n", a.c_str());
      return false;
    } else {
      words.push_back(a);
    }
  }
  // "p.zul 3 --case 2" leaves words {"p.zul", "3"}, so the project is p.zul and the view is 3.
  if (words.size() != 2) return false;
  r.project = words[0];
  auto v = zul::parseIntStrict(words[1]);
  if (!v || *v < 0 || *v > 9) return false;
  r.view = static_cast<int>(*v);
  return true;
}

// Paints the visible part of the view into a PNG of the view's size.
bool writePng(const ResultView &view, const FixedViewHost &host, const std::string &file) {
  // The image is filled black first, so any area the view does not paint stays black.
  QImage image(host.viewWidth(), host.viewHeight(), QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    const zul::Point at = host.scrollPosition();
    // Shifting by the negative scroll position puts the visible part at the image origin. With the
    // view scrolled to (100,50), the picture's point (100,50) lands on pixel (0,0).
    painter.translate(-at.x, -at.y);
    zul::QtCanvas canvas(painter);
    view.paint(canvas);
  }
  if (image.save(QString::fromLocal8Bit(file.c_str()), "PNG")) return true;
  std::fprintf(stderr, "Không ghi được tệp tin %s\n", file.c_str());
  return false;
}

// Opens the project as the viewer does on a view of the given size, sets the
// case, component and scale, adds the dimensions with the mouse as the user
// does (the dimension button, a press on the first node, a release on the
// second) and runs the view command; with --fit the zoom-to-fit command
// follows on the view shown. 0 when it ran; otherwise the exit status.
int prepareView(const RenderArgs &a, ResultView &view) {
  // The decimal and group characters are set before the project is read or anything is drawn.
  zul::setShownNumbers(zul::ShownNumbers(a.decimal, a.group));
  auto opened = ReadResultSet(a.project, LoadViewerSettings());
  if (!opened) return 1;
  view.model() = std::move(*opened);
  view.ShowOpened();
  ResultModel &m = view.model();
  // --case is 1-based and is stored as the 0-based chooser index. It is checked against the
  // model's case count only for views that have a case chooser.
  if (a.loadCase > 0) {
    if (auto id = caseChooserOf(a.view)) {
      if (a.loadCase > m.LoadCaseCount) {
        std::fprintf(stderr, "không có phương án tải %d\n", a.loadCase);
        return 2;
      }
      view.setChooserIndex(*id, a.loadCase - 1);
    }
  }
  // Only an explicit --component (0 N, 1 Q, 2 M) moves the envelope chooser.
  if (a.component >= 0) view.setChooserIndex(ChooserEnvelope, a.component);
  // A --scale replaces the model's draw scale. Since zoom-to-fit below runs only when scale is 0,
  // --scale wins over --fit.
  if (a.scale > 0) m.DrawScale = a.scale;
  // All pairs are checked first, so an unknown node exits with 2 before any dimension changes the
  // view.
  for (const auto &[from, to] : a.dims) {
    if (from > m.NodeCount || to > m.NodeCount) {
      std::fprintf(stderr, "không có nút %d\n", from > m.NodeCount ? from : to);
      return 2;
    }
  }
  // The dimension button is pressed once for all pairs, not once per pair.
  if (!a.dims.empty()) view.btnDIMClick();
  for (const auto &[from, to] : a.dims) {
    // Node positions become view pixels at the current DrawScale, which is why the scale is set
    // before the dimensions are added.
    auto at = [&m](int node) {
      const NodeRecord &n = m.NodeTable[node];
      return zul::Point{Pixel(ViewX(n.X, m.DrawScale)), Pixel(ViewY(n.Y, m.DrawScale))};
    };
    const zul::Point p = at(from), q = at(to);
    view.ImageMouseDown(MouseButton::Left, p.x, p.y);
    view.ImageMouseMove(q.x, q.y);
    view.ImageMouseUp(MouseButton::Left, q.x, q.y);
  }
  // The empty view is not passed to ShowView. Its mode is set directly and the image is repainted.
  if (a.view == ViewNothing) {
    m.ViewMode = ViewNothing;
    view.ImagePaint();
  } else {
    view.ShowView(a.view);
    // Zoom-to-fit follows the view command only with --fit and no --scale.
    if (a.fit && a.scale == 0) view.btnZoomAllClick();
  }
  return 0;
}

} // namespace zultool::post

namespace {

using namespace zulpost;
using namespace zultool::post;

// Starts the application the drawing needs (fonts, no display).
using ToolApplication = zultool::HeadlessApplication<QGuiApplication>;

// Exits with 2 on usage errors, including a --pdf (which belongs to post-print), or with
// prepareView's status when that fails. Otherwise it prints the print listing or the view listing
// and ends with the status line.
int postRender(const std::vector<std::string> &args) {
  RenderArgs a;
  if (!parseRenderArgs(args, a) || !a.pdf.empty()) {
    std::fprintf(stderr, "usage: zultool post-render PROJECT.zul VIEW [--case K] [--component N|Q|M] "
                         "[--scale S | --fit WxH] [--dims A-B,...] [--print] [--png FILE] "
                         "[--decimal C --group C]\n");
    return 2;
  }
  ToolApplication tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  FixedViewHost host(a.width, a.height);
  ResultView view(host);
  if (int status = prepareView(a, view)) return status;
  const ResultModel &m = view.model();

  if (a.print) {
    // The recording printer exists before the print click, and its jobs are read after it. Only
    // the first job's page and ops are printed; with no job it prints "page none".
    zul::RecordingPrinter printer;
    view.btnPrintClick();
    if (printer.jobs.empty()) {
      std::printf("page none\n");
    } else {
      const zul::RecordedPrintJob &job = printer.jobs.front();
      // With no last print, a default-constructed mapping is printed.
      const PrintMapping map = view.lastPrint() ? view.lastPrint()->Map : PrintMapping{};
      std::printf("%s scale=%s offx=%s offy=%s\n", job.pageLine().c_str(), g(map.ScaleX).c_str(),
                  g(map.OffsetX).c_str(), g(map.OffsetY).c_str());
      for (const zul::CanvasOp &op : job.canvas.ops()) std::printf("%s\n", opLine(op).c_str());
    }
    std::printf("status \"%s\"\n", view.statusText().c_str());
    return 0;
  }

  const zul::Point at = host.scrollPosition();
  // Left and top are the negated scroll position of the view.
  std::printf("view scale=%s left=%d top=%d\n", g(m.DrawScale).c_str(), -at.x, -at.y);
  // With --png the drawing goes to the file instead of the op lines; the status line is printed
  // either way.
  if (!a.png.empty()) {
    if (!writePng(view, host, a.png)) return 1;
  } else {
    for (const zul::CanvasOp &op : view.picture().ops()) std::printf("%s\n", opLine(op).c_str());
  }
  std::printf("status \"%s\"\n", view.statusText().c_str());
  return 0;
}

// post-print: the view printed through the real print path into a PDF.
int postPrint(const std::vector<std::string> &args) {
  RenderArgs a;
  // post-print needs --pdf and rejects --print and --png, which belong to post-render.
  if (!parseRenderArgs(args, a) || a.pdf.empty() || a.print || !a.png.empty()) {
    std::fprintf(stderr, "usage: zultool post-print PROJECT.zul VIEW [--case K] [--component N|Q|M] "
                         "[--scale S | --fit WxH] [--dims A-B,...] [--decimal C --group C] --pdf OUT\n");
    return 2;
  }
  ToolApplication tool;
  zul::setProgramStyle(zul::ProgramStyle::Post);
  FixedViewHost host(a.width, a.height);
  ResultView view(host);
  if (int status = prepareView(a, view)) return status;
  // Every job of the print port goes to the PDF, nothing is asked.
  ::setenv("ZUL_PRINT_TO", a.pdf.c_str(), 1);
  // The output target is set in the environment before this click. Only a Failed status gives exit
  // 1; any other outcome gives 0.
  const PrintOutcome outcome = view.btnPrintClick();
  return outcome.Status == zul::PrintStatus::Failed ? 1 : 0;
}

} // namespace

ZULTOOL_COMMAND("post-open", "post-open PROJECT.zul", postOpen);
ZULTOOL_COMMAND("post-render",
                "post-render PROJECT.zul VIEW [--case K] [--component N|Q|M] [--scale S | --fit WxH] "
                "[--dims A-B,...] [--print] [--png FILE] [--decimal C --group C]",
                postRender);
ZULTOOL_COMMAND("post-print",
                "post-print PROJECT.zul VIEW [--case K] [--component N|Q|M] [--scale S | --fit WxH] "
                "[--dims A-B,...] [--decimal C --group C] --pdf OUT",
                postPrint);
