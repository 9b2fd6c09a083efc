/*
 * Drives the result viewer's window state: the view shown, the scale and scroll, the mouse modes
 * and the rubber band. Drawing is handed to DrawView, which records into a display list that paint
 * replays. Each view command sets model_.ViewMode and calls ImagePaint. ImagePaint rereads the
 * settings, starts a fresh picture carrying the last canvas state, draws, and takes back the
 * drawing's status and failure. Zoom-all fits the frame, and fitDrawing may then rescale and
 * recentre so the whole drawing is seen. Mouse down, move and up share the band and pan fields:
 * down records a start, move updates the end, and up acts and clears them.
 */
#include "post/result_view.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/messages.h"
#include "post/design_check_view.h"
#include "post/steel_area_view.h"
#include "post/diagrams/envelopes.h"
#include "post/dimensions.h"
#include "post/drawn_extents.h"
#include "post/frame_painter.h"
#include "post/hit_tests.h"
#include "post/open_result_set.h"
#include "post/result_files.h"

namespace zulpost {

using zul::Point;

void FixedViewHost::scrollTo(int x, int y) {
  // Clamps each axis to 0..kPaintBoxSize minus the view size; a view larger than the paint box
  // pins that axis at 0.
  scroll_ = {std::clamp(x, 0, std::max(0, kPaintBoxSize - width_)),
             std::clamp(y, 0, std::max(0, kPaintBoxSize - height_))};
}

std::pair<Point, Point> NormalizeBand(Point p1, Point p2) {
  // Orders the corners so the first is top-left, e.g. (50,10),(20,40) becomes (20,10),(50,40).
  return {{std::min(p1.x, p2.x), std::min(p1.y, p2.y)}, {std::max(p1.x, p2.x), std::max(p1.y, p2.y)}};
}

namespace {

// Sets the band's pen and clear brush, runs `draw`, and puts back the brush
// style, pen style and pen mode.
template <typename Draw>
void bandFigure(zul::Canvas &c, zul::Colour colour, Draw draw) {
  const zul::BrushStyle brushStyle = c.brush.style;
  const zul::PenStyle penStyle = c.pen.style;
  const zul::PenMode penMode = c.pen.mode;
  // NotXor makes a second drawing of the same figure restore the pixels beneath it.
  c.pen.mode = zul::PenMode::NotXor;
  c.pen.style = zul::PenStyle::Dot;
  c.pen.colour = colour;
  c.pen.width = 1;
  c.brush.style = zul::BrushStyle::Clear;
  draw();
  // Only the styles and mode are put back; the pen colour and width set above stay on the canvas.
  c.brush.style = brushStyle;
  c.pen.style = penStyle;
  c.pen.mode = penMode;
}

} // namespace

void DrawBandLine(zul::Canvas &c, Point from, Point to) {
  bandFigure(c, kBandLineColour, [&] { c.line(from.x, from.y, to.x, to.y); });
}

void DrawBandRectangle(zul::Canvas &c, Point corner1, Point corner2) {
  // Named corners, not a structured binding: clang 14 cannot capture one.
  const std::pair<Point, Point> band = NormalizeBand(corner1, corner2);
  const Point a = band.first, b = band.second;
  bandFigure(c, kBandRectangleColour, [&] { c.rectangle(a.x, a.y, b.x, b.y); });
}

ResultView::ResultView(ResultViewHost &host, std::string settingsPath)
    : host_(host), settingsPath_(std::move(settingsPath)),
      picture_(std::make_unique<zul::DisplayList>()) {
  // The paint box's canvas starts in the form's font.
  font_.name = kViewFontName;
  font_.size = kViewFontSize;
  // The first picture carries this font, and newPicture passes it on to every later picture.
  picture_->font = font_;
}

// ------------------------------------------------------------ opening

void ResultView::ResetView() {
  // Returns to the fresh-view scale and drops any pan or band in progress; the picture itself is
  // not redrawn here.
  model_.DrawScale = kDefaultDrawScale;
  Panning = false;
  BandActive = false;
  BandShown = false;
  model_.ViewMode = ViewNothing;
  model_.MouseMode = MouseNothing;
  cursor_ = CursorDefault;
  changed();
}

void ResultView::ShowOpened() {
  // What the status bar said was of the project before; the views of this
  // one write their own.
  status_.clear();
  // Drops the previous project's read failure together with its status text.
  failure_.reset();
  ResetView();
  const std::vector<std::string> cases = LoadCaseChooserItems(model_);
  for (ChooserId id : {ChooserLoads, ChooserAxial, ChooserShear, ChooserMoment, ChooserDisplacement}) {
    choosers_[id].Items = cases;
    // With no load case, each chooser holds -1, the same value setChooserIndex uses for no choice.
    choosers_[id].Index = cases.empty() ? -1 : 0;
  }
  choosers_[ChooserEnvelope].Items.assign(kEnvelopeChooserItems.begin(), kEnvelopeChooserItems.end());
  choosers_[ChooserEnvelope].Index = 0;
  ClearView();
  // The frame view, fitted to the window: the fit's redraw is the frame
  // view's own (a redraw of the frame before the fit would be drawn over
  // at once, and leaves nothing the fitted one does not).
  model_.ViewMode = ViewFrame;
  // Zoom-all sets scale and scroll from the extents just computed and ends in ImagePaint.
  btnZoomAllClick();
}

// ------------------------------------------------------------ picture

void ResultView::newPicture(bool clear) {
  // Carries the pen, brush, font and text settings that the last drawing left into the new
  // picture, so a redraw starts from that state; with no picture, the stored copies are used.
  if (picture_) {
    pen_ = picture_->pen;
    brush_ = picture_->brush;
    font_ = picture_->font;
    textAlign_ = picture_->textAlign;
    textBackground_ = picture_->textBackground;
  }
  // The old picture and all its recorded operations are released here.
  picture_ = std::make_unique<zul::DisplayList>();
  picture_->pen = pen_;
  picture_->brush = brush_;
  picture_->font = font_;
  picture_->textAlign = textAlign_;
  picture_->textBackground = textBackground_;
  // ImagePaint passes false, so the new list holds nothing before DrawView's operations.
  if (clear) zulpost::ClearView(*picture_);
}

void ResultView::ClearView() {
  newPicture(true);
  changed();
}

void ResultView::ImagePaint() {
  // One reading of the settings file serves the whole redraw.
  settings_ = LoadViewerSettings(settingsPath_);
  newPicture(false);
  // ctx collects the drawing's status text and read failure for the two lines below.
  ViewContext ctx{model_, settings_, chooserIndexes(), std::nullopt};
  DrawView(*picture_, ctx);
  // A drawing that sets no status keeps the old text, while failure_ is replaced every time, so a
  // redraw without failure clears it.
  if (ctx.Status) status_ = *ctx.Status;
  failure_ = ctx.Failure;
  changed();
}

void ResultView::paint(zul::Canvas &canvas) const {
  zul::replay(picture_->ops(), canvas);
  // The band is drawn over the replayed picture only once the pointer has moved after the press,
  // so a bare click shows no band.
  if (!BandActive || !BandShown) return;
  const Point start{BandStartX, BandStartY}, end{BandEndX, BandEndY};
  if (model_.MouseMode == MouseWindowListing) DrawBandRectangle(canvas, start, end);
  if (model_.MouseMode == MouseDimension) DrawBandLine(canvas, start, end);
}

ChooserIndexes ResultView::chooserIndexes() const {
  ChooserIndexes out{};
  for (int i = 0; i < kChooserCount; ++i) out[static_cast<size_t>(i)] = choosers_[static_cast<size_t>(i)].Index;
  return out;
}

void ResultView::setChooserIndex(ChooserId id, int index) {
  Chooser &c = choosers_[id];
  // Any index outside the items, e.g. 5 of 3 items or -2, becomes -1; no redraw follows here.
  c.Index = index >= 0 && index < static_cast<int>(c.Items.size()) ? index : -1;
  changed();
}

// ------------------------------------------------------------ views

void ResultView::btnKhungClick() {
  model_.ViewMode = ViewFrame;
  ImagePaint();
}

void ResultView::btnTaiClick() {
  model_.ViewMode = ViewLoads;
  ImagePaint();
}

// Draws first, then checks the file by name. A missing file gives only the missing-file message,
// while an existing file whose reading failed in DrawView gives that failure.
void ResultView::showFileView(int viewMode, const std::string &fileName, const char *missingText) {
  model_.ViewMode = viewMode;
  ImagePaint();
  if (!zul::resolveExisting(fileName))
    zul::showMessage(missingText, kContinueButton);
  else if (failure_)
    zul::showError(*failure_); // a file that is there but cannot be read: said once, here
}

// The axial, shear and moment views each read the station-force file of the case chosen in their
// own chooser.
void ResultView::btnLDClick() {
  showFileView(ViewAxialForce,
               StationForceFileName(model_.BaseName, ChosenCase(choosers_[ChooserAxial].Index)),
               kNoStationFileText);
}

void ResultView::btnLCClick() {
  showFileView(ViewShearForce,
               StationForceFileName(model_.BaseName, ChosenCase(choosers_[ChooserShear].Index)),
               kNoStationFileText);
}

void ResultView::btnMMClick() {
  showFileView(ViewMoment,
               StationForceFileName(model_.BaseName, ChosenCase(choosers_[ChooserMoment].Index)),
               kNoStationFileText);
}

void ResultView::btnBDBClick() {
  model_.ViewMode = ViewEnvelope;
  // The envelope scales come from the first case's station forces: without
  // them the view stays empty.
  const std::string caseOne = StationForceFileName(model_.BaseName, 1);
  if (!zul::resolveExisting(caseOne)) {
    ClearView();
    zul::showMessage(kNoEnvelopeStationFileText, kContinueButton);
    return;
  }
  std::string message;
  // Reads case 1 to set the envelope scales; Missing, Failed and success each take their own path
  // below.
  const StationFileRead read = ComputeEnvelopeScales(model_, caseOne, message);
  if (read == StationFileRead::Missing) {
    // The scales keep their values; the view stays empty until the next redraw.
    ClearView();
    status_ = message;
    changed();
    zul::showError(message);
    return;
  }
  // Reached on success and on Failed; only Missing returns before drawing.
  ImagePaint();
  if (read == StationFileRead::Failed) {
    // Scales from what the file kept; said once, here.
    status_ = message;
    changed();
    zul::showError(message);
  }
}

void ResultView::btnCHTClick() {
  model_.ViewMode = ViewSteelAreas;
  ImagePaint();
  // The steel-area view is drawn even without the design-area file; the summary replaces the
  // status only when the file exists.
  if (!zul::resolveExisting(DesignAreaFileName(model_.BaseName))) {
    zul::showMessage(kNoSteelAreaFileText, kContinueButton);
    return;
  }
  status_ = SteelSummaryText(model_);
  changed();
  if (failure_) zul::showError(*failure_);
}

void ResultView::btnCVClick() {
  showFileView(ViewDisplacedShape,
               DisplacementFileName(model_.BaseName,
                                    ChosenCase(choosers_[ChooserDisplacement].Index)),
               kNoDisplacementShapeText);
}

void ResultView::btnKTDClick() {
  model_.ViewMode = ViewDesignChecks;
  // The design-check command runs before the drawing, and its message is shown after the view is
  // drawn.
  const std::optional<ViewMessage> message = DesignCheckCommand(model_);
  ImagePaint();
  if (message) message->show();
}

// Any mode outside ViewFrame..ViewDesignChecks, such as ViewNothing, does nothing.
void ResultView::ShowView(int viewMode) {
  switch (viewMode) {
  case ViewFrame: btnKhungClick(); break;
  case ViewLoads: btnTaiClick(); break;
  case ViewAxialForce: btnLDClick(); break;
  case ViewShearForce: btnLCClick(); break;
  case ViewMoment: btnMMClick(); break;
  case ViewEnvelope: btnBDBClick(); break;
  case ViewSteelAreas: btnCHTClick(); break;
  case ViewDisplacedShape: btnCVClick(); break;
  case ViewDesignChecks: btnKTDClick(); break;
  default: break;
  }
}

// ------------------------------------------------------------ zoom and pan

void ResultView::btnZoomAllClick() {
  double maxX = model_.ModelMaxX, maxY = model_.ModelMaxY;
  // With no non-vertical element, ModelMaxX is 0, and 1 is used instead so the division stays
  // finite.
  if (maxX == 0) maxX = 1.0;
  if (maxY == 0) maxY = 1.0;
  const double fx = host_.viewWidth() / maxX;
  const double fy = host_.viewHeight() / maxY;
  // For example, a view of 800 by 600 with ModelMaxX 20 and ModelMaxY 10 gives fx 40, fy 60 and a
  // scale of 0.8 * 40 = 32.
  model_.DrawScale = 0.8 * std::min(fx, fy);
  // Image.Left = -1200, Image.Top = height - 19550: the world origin 50
  // pixels from the left and from the bottom of the scroll box.
  host_.scrollTo(1200, 19550 - host_.viewHeight());
  // The measured fit runs for the views DrawsBeyondFrame names, and for the frame view when some
  // element end falls outside the window at this scale.
  if (DrawsBeyondFrame(model_.ViewMode) || (model_.ViewMode == ViewFrame && !showsEveryNode()))
    fitDrawing();
  ImagePaint();
}

// Checks element ends, not NodeTable entries, in view coordinates against the scrolled window,
// edges included; a node on no element is not tested.
bool ResultView::showsEveryNode() const {
  const int width = host_.viewWidth(), height = host_.viewHeight();
  const Point at = host_.scrollPosition();
  const double s = model_.DrawScale;
  auto shown = [&](double x, double y) {
    const double vx = ViewX(x, s), vy = ViewY(y, s);
    return vx >= at.x && vx <= at.x + width && vy >= at.y && vy <= at.y + height;
  };
  // The min keeps a count above the table's size from reaching the range check.
  for (int i = 1; i <= std::min(model_.ElementCount, model_.ElementTable.size()); ++i) {
    const KieuThanh &e = model_.ElementTable[i];
    if (!shown(e.X1, e.Y1) || !shown(e.X2, e.Y2)) return false;
  }
  return true;
}

void ResultView::fitDrawing() {
  // Measured below the frame's fit, the redraw starting from the canvas
  // state the next redraw starts from.
  const double frameScale = model_.DrawScale;
  // DrawScale is set to the measuring scale so DrawView inside MeasureDrawing draws at it, and is
  // put back before any fit is decided.
  const double measuredScale = frameScale * kMeasuringFraction;
  const ViewerSettings settings = LoadViewerSettings(settingsPath_);
  zul::DisplayList measure;
  model_.DrawScale = measuredScale;
  const DrawingExtent extent =
      MeasureDrawing(false, measure, *picture_, kOriginX, kOriginY, measuredScale,
                     [&](zul::Canvas &c) {
                       ViewContext ctx{model_, settings, chooserIndexes(), std::nullopt};
                       DrawView(c, ctx);
                     });
  model_.DrawScale = frameScale;
  const int width = host_.viewWidth(), height = host_.viewHeight();
  const Point at = host_.scrollPosition();
  // The visible window in view coordinates, the same space that extent.At projects into.
  const ExtentBox shown{static_cast<double>(at.x), static_cast<double>(at.y),
                        static_cast<double>(at.x + width), static_cast<double>(at.y + height)};
  // The frame's fit stands when the whole drawing is inside it.
  if (extent.empty() || extent.At(frameScale, kOriginX, kOriginY).inside(shown)) return;
  // Otherwise the drawing spans at most 0.8 of the view each way, centred.
  const std::optional<double> scale = extent.LargestScale(0.8 * width, 0.8 * height);
  // When no scale fits the 0.8 box, the frame fit's scale and scroll stay.
  if (!scale) return;
  model_.DrawScale = *scale;
  const ExtentBox box = extent.At(*scale, kOriginX, kOriginY);
  // Centres the box: for example, x from 100 to 700 in a 1000-wide view gives (100 + 700 - 1000) /
  // 2 = -100, which scrollTo clamps to 0.
  host_.scrollTo(Pixel((box.MinX + box.MaxX - width) / 2), Pixel((box.MinY + box.MaxY - height) / 2));
}

void ResultView::ZoomInClick() {
  // The drawing gets smaller, e.g. a scale of 32 becomes 28.8.
  model_.DrawScale *= 0.9;
  ImagePaint();
}

void ResultView::ZoomOutClick() {
  // The drawing gets larger, e.g. a scale of 32 becomes 35.2.
  model_.DrawScale *= 1.1;
  ImagePaint();
}

// ------------------------------------------------------------ mouse modes

void ResultView::setMouseMode(int mode, PopupCheck check, int cursor) {
  // Each popup mode sets mode, popup check and cursor together and then redraws.
  model_.MouseMode = mode;
  popup_ = check;
  cursor_ = cursor;
  ImagePaint();
}

void ResultView::mnDetailClick() { setMouseMode(MouseDetail, PopupCheck::Detail, CursorQuery); }
void ResultView::mnPanClick() { setMouseMode(MousePan, PopupCheck::Pan, CursorDrag); }
void ResultView::mnZoomOutClick() { setMouseMode(MouseEnlarge, PopupCheck::ZoomOut, CursorZoomOut); }
void ResultView::mnZoomInClick() { setMouseMode(MouseReduce, PopupCheck::ZoomIn, CursorZoomIn); }

void ResultView::mnChitietNLClick() {
  // Exit1Click clears the popup check first, so listing replaces any popup mode, pan included.
  Exit1Click();
  model_.MouseMode = MouseWindowListing;
  cursor_ = CursorCross;
  changed();
}

void ResultView::Exit1Click() {
  model_.MouseMode = MouseNothing;
  popup_ = PopupCheck::None;
  cursor_ = CursorDefault;
  changed();
}

// Returns the lowest index whose segment HitSegment accepts, or 0 when none does.
int ResultView::ElementAt(int x, int y) const {
  const double scale = model_.DrawScale;
  for (int i = 1; i <= model_.ElementCount; ++i) {
    const KieuThanh &e = model_.ElementTable[i];
    if (HitSegment(x, y, ViewX(e.X1, scale), ViewY(e.Y1, scale), ViewX(e.X2, scale),
                   ViewY(e.Y2, scale)))
      return i;
  }
  return 0;
}

int ResultView::NodeAt(int x, int y) const {
  // Keeps the last node within 10 view units each way, so of overlapping nodes the highest index
  // wins; 0 when none is hit.
  int found = 0;
  for (int i = 1; i <= model_.NodeCount; ++i) {
    const NodeRecord &n = model_.NodeTable[i];
    if (HitBox(ViewX(n.X, model_.DrawScale), ViewY(n.Y, model_.DrawScale), x - 10, y - 10, x + 10,
               y + 10))
      found = i;
  }
  return found;
}

void ResultView::ImageMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::Left) return;
  // With the pan check set, a press starts panning and forces MousePan, so the switch below takes
  // its default and does nothing more.
  if (popup_ == PopupCheck::Pan) {
    Panning = true;
    PanStartX = x;
    PanStartY = y;
    model_.MouseMode = MousePan;
    cursor_ = CursorDragDown;
  }
  switch (model_.MouseMode) {
  case MouseDetail: ShowDetail(x, y); break;
  case MouseEnlarge: ZoomOutClick(); break;
  case MouseReduce: ZoomInClick(); break;
  case MouseWindowListing:
    // Listing works only on the frame and displaced-shape views; a press on any other view leaves
    // listing mode.
    if (model_.ViewMode == ViewFrame || model_.ViewMode == ViewDisplacedShape) {
      BandActive = true;
      BandShown = false;
      BandStartX = BandEndX = x;
      BandStartY = BandEndY = y;
    } else {
      model_.MouseMode = MouseNothing;
    }
    break;
  case MouseDimension:
    BandActive = true;
    BandShown = false;
    BandStartX = BandEndX = x;
    BandStartY = BandEndY = y;
    // PickedNode1 is 0 when the press is on no node, and the release then picks nothing.
    model_.PickedNode1 = NodeAt(x, y);
    break;
  default: break;
  }
  changed();
}

void ResultView::ImageMouseMove(int x, int y) {
  if (BandActive &&
      (model_.MouseMode == MouseWindowListing || model_.MouseMode == MouseDimension)) {
    BandEndX = x;
    BandEndY = y;
    BandShown = true;
    changed();
  }
  if (Panning && popup_ == PopupCheck::Pan && cursor_ != CursorDragDown) {
    cursor_ = CursorDragDown;
    changed();
  }
}

void ResultView::ImageMouseUp(MouseButton button, int x, int y) {
  if (model_.MouseMode == MouseDimension && button == MouseButton::Left && BandActive) {
    BandActive = false;
    BandShown = false;
    // Redrawn before the pick so the band is gone and dimensions are drawn onto the fresh picture.
    ImagePaint();
    // A drag that began on no node picks nothing.
    for (int i = 1; model_.PickedNode1 != 0 && i <= model_.NodeCount; ++i) {
      const NodeRecord &n = model_.NodeTable[i];
      if (!HitBox(ViewX(n.X, model_.DrawScale), ViewY(n.Y, model_.DrawScale), x - 10, y - 10,
                  x + 10, y + 10))
        continue;
      // Every node under the release box is taken in turn, so overlapping nodes can each add a
      // dimension or give a message.
      model_.PickedNode2 = i;
      if (model_.PickedNode2 == model_.PickedNode1)
        zul::showMessage(kSameNodeText, "Nhận");
      else
        AddDimension();
    }
  }
  if (model_.MouseMode == MouseWindowListing && BandActive) {
    BandActive = false;
    BandShown = false;
    ImagePaint();
    // When ShowListing returns true, the handler returns at once, skipping the pan step, the
    // trailing ImageMouseMove and changed.
    if (ShowListing({BandStartX, BandStartY}, {BandEndX, BandEndY})) return;
  }
  if (Panning && popup_ == PopupCheck::Pan) {
    cursor_ = CursorDrag;
    const Point at = host_.scrollPosition();
    // The paint box moves with the pointer: Image.Left += X - PanStartX.
    host_.scrollTo(at.x - (x - PanStartX), at.y - (y - PanStartY));
    ImagePaint();
  }
  Panning = false;
  ImageMouseMove(x, y);
  changed();
}

// ------------------------------------------------------------ entry points

void ResultView::ShowDetail(int x, int y) {
  // The detail forms of the frame, the force diagrams, the envelopes and the
  // design checks open here, by the view mode; the load view, the steel
  // areas and the displaced shape have no detail.
  DetailClick(*this, x, y);
}

void ResultView::AddDimension() {
  // Present and Full still redraw every stored dimension below; only NotNodes returns.
  switch (AddDimensionEntry(model_, model_.PickedNode1, model_.PickedNode2)) {
  case DimensionAdded::NotNodes: return; // the drag began on no node
  case DimensionAdded::Present: zul::showMessage(kDimensionPresentText, "Nhận"); break;
  case DimensionAdded::Full: zul::showMessage(kDimensionsFullText, "Nhận"); break;
  case DimensionAdded::Added: break;
  }
  // Draws the stored dimensions into the current picture without a full redraw.
  for (int i = 1; i <= model_.DimensionCount; ++i)
    DrawNodeDimension(*picture_, model_, model_.DimensionTable[i].Node1,
                      model_.DimensionTable[i].Node2);
  changed();
}

// ------------------------------------------------------------ dimensions

void ResultView::btnDIMClick() {
  Exit1Click();
  model_.MouseMode = MouseDimension;
  cursor_ = CursorCross;
  changed();
}

void ResultView::btnXoaDimClick() {
  Exit1Click();
  // ClearDimensions empties the stored dimensions before the redraw.
  ClearDimensions(model_);
  ImagePaint();
}

// ------------------------------------------------------------ printing

PrintOutcome ResultView::btnPrintClick() {
  // Printing rereads the settings itself and draws into no view picture; the print setup is kept
  // only when one is returned.
  const ViewerSettings settings = LoadViewerSettings(settingsPath_);
  ViewContext ctx{model_, settings, chooserIndexes(), std::nullopt};
  PrintOutcome outcome = PrintView(ctx);
  if (outcome.Setup) lastPrint_ = outcome.Setup;
  if (ctx.Status) {
    status_ = *ctx.Status;
    changed();
  }
  // A print failure is shown every time, while the status changes only when the print set one.
  if (ctx.Failure) zul::showError(*ctx.Failure);
  return outcome;
}

// ------------------------------------------------------------ oscillation

std::string ResultView::DisplacementShapeFile() const {
  return DisplacementFileName(model_.BaseName, ChosenCase(choosers_[ChooserDisplacement].Index));
}

bool ResultView::FillAnimation(const std::string &fileName) {
  std::string message;
  // A shape can come back together with a message; the message is shown, and the shape still fills
  // the animation.
  const std::optional<DisplacementShape> shape = ReadShapeFile(fileName, message);
  // A file that cannot be read to its end is said, and swings with what it kept.
  if (!message.empty()) zul::showError(message);
  if (!shape) return false;
  animation_.Fill(*shape);
  return true;
}

void ResultView::Timer1Timer() {
  // Each tick starts a picture from the last canvas state, without the view's drawing, and draws
  // one oscillation frame for each phase that Tick returns; with no phase, nothing is recorded for
  // that tick.
  newPicture(false);
  for (int phase : phases_.Tick())
    DrawOscillationFrame(*picture_, model_, animation_, AnimationFactor, phase);
  changed();
}

} // namespace zulpost
