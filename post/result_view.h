#pragma once
// The main view of the viewer without its widgets: what it shows (the view
// mode), what a click does (the mouse mode), the view scale and the paint
// box's place in the scroll box, the choosers, the zoom, pan and fit, the
// mouse handlers with their rubber band, and the picture of the last redraw.
// The main window (TfmBDO) is one host of it; zultool and the tests are
// others.
//
// Picture. A redraw (ImagePaint, and the tail of every view, zoom, pan and
// mouse-mode command) reads the settings file once, runs the redraw switch
// (DrawView) into a display list and keeps it; the host paints the visible
// part of it as often as it needs, with the rubber band over it. The canvas
// state (pen, brush, font, alignment) carries from one redraw to the next, as
// on a paint box that is drawn over and over.
//
// Coordinates: the paint box is kPaintBoxSize square; the host's scroll
// position is the paint-box point at the scroll box's top-left corner, so
// Image.Left = -x and Image.Top = -y. Mouse points are paint-box points.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/display_list.h"
#include "platform/profile_file.h"
#include "post/result_model.h"
#include "post/displaced_shape.h"
#include "post/settings.h"
#include "post/view_drawing.h"
#include "post/view_printing.h"

namespace zulpost {

// The cursors of the view, by the numbers the program gives them.
enum ViewCursor {
  CursorDefault = 0,
  CursorDrag = 5,     // "RX_DRAG": pan armed
  CursorDragDown = 6, // "RX_DRAGD": pan, button held
  CursorZoomIn = 7,   // "RX_ZOOMIN": reduce one step per click
  CursorZoomOut = 8,  // "RX_ZOOMOUT": enlarge one step per click
  CursorQuery = 9,    // "RX_QUERY": detail
  CursorCross = -3,   // window listing, dimension
};

// The checked item of the view's popup menu.
enum class PopupCheck { None, Detail, Pan, ZoomOut, ZoomIn };

enum class MouseButton { Left, Right, Middle };

// Texts of the view commands' messages.
inline constexpr const char *kNoStationFileText =
    "Không có tập tin ứng suất!. Biểu đồ nội lực sẽ không thể hiện đúng.";
inline constexpr const char *kNoEnvelopeStationFileText =
    "Không có tập tin ứng suất!. Biểu đồ bao nội lực sẽ không thể hiện đúng.";
inline constexpr const char *kNoDisplacementShapeText =
    "Không có tập tin chuyển vị!. Biểu đồ chuyển vị sẽ không thể hiện đúng.";
inline constexpr const char *kSameNodeText = "Hai nút trùng nhau, không được chọn như vậy!";

// The rubber band, drawn dotted in not-xor over the picture: a line in red
// (a dimension being measured) or a rectangle in $E8D700 (a listing window),
// the brush clear. The canvas's brush style, pen style and pen mode are put
// back afterwards.
void DrawBandLine(zul::Canvas &canvas, zul::Point from, zul::Point to);
void DrawBandRectangle(zul::Canvas &canvas, zul::Point corner1, zul::Point corner2);
// The rectangle from the smaller to the larger x and y of two points: its
// top-left and bottom-right corners.
std::pair<zul::Point, zul::Point> NormalizeBand(zul::Point p1, zul::Point p2);
constexpr zul::Colour kBandLineColour = 255;
constexpr zul::Colour kBandRectangleColour = 0xE8D700;

class ResultViewHost {
public:
  virtual ~ResultViewHost() = default;
  // The scroll box's client size.
  virtual int viewWidth() const = 0;
  virtual int viewHeight() const = 0;
  // The paint-box point at the scroll box's top-left corner.
  virtual zul::Point scrollPosition() const = 0;
  // Moves the paint box (held within the paint box's extent).
  virtual void scrollTo(int x, int y) = 0;
  // The picture, the band, the cursor, the popup checks, the status text or
  // the choosers changed.
  virtual void viewChanged() = 0;
};

// A host of a fixed size and no widget (zultool, tests).
class FixedViewHost : public ResultViewHost {
public:
  FixedViewHost(int width, int height) : width_(width), height_(height) {}
  int viewWidth() const override { return width_; }
  int viewHeight() const override { return height_; }
  zul::Point scrollPosition() const override { return scroll_; }
  void scrollTo(int x, int y) override;
  void viewChanged() override {}

private:
  int width_, height_;
  zul::Point scroll_;
};

struct Chooser {
  std::vector<std::string> Items; // UTF-8
  int Index = -1;                 // -1: none chosen
};

class ResultView {
public:
  explicit ResultView(ResultViewHost &host, std::string settingsPath = zul::viewerSettingsPath());

  ResultModel &model() { return model_; }
  const ResultModel &model() const { return model_; }
  const std::string &settingsPath() const { return settingsPath_; }

  // ------------------------------------------------------------ opening
  // The view part of every reset (start-up, an opening): view scale 20, no
  // pan drag, view and mouse mode 0, the default cursor.
  void ResetView();
  // Shows the model just opened (put in model() by the caller): the status
  // of the project before cleared, the view reset, the choosers filled and
  // set to their first item, the view cleared, the frame shown and fitted to
  // the window.
  void ShowOpened();

  // ------------------------------------------------------------ views
  // The redraw of the current view.
  void ImagePaint();
  // The view black, nothing else (the view as it stands before an opening).
  void ClearView();
  void btnKhungClick(); // view 1
  void btnTaiClick();   // view 2
  void btnLDClick();    // view 3
  void btnLCClick();    // view 4
  void btnMMClick();    // view 5
  void btnBDBClick();   // view 6
  void btnCHTClick();   // view 7
  void btnCVClick();    // view 8
  void btnKTDClick();   // view 9
  // The view command of a view mode (1..9); nothing for another number.
  void ShowView(int viewMode);

  // ------------------------------------------------------------ zoom and pan
  // Zoom to fit: the frame's nodes fill 0.8 of the view with the world
  // origin 50 pixels from its left and bottom edges. In the frame view that
  // stands when it shows every node (a frame that starts at the origin); when
  // it leaves a node outside (left of or below the origin), the whole drawing
  // is fitted instead, as in the views that draw beyond the frame
  // (DrawsBeyondFrame) whenever their drawing is not inside that view.
  void btnZoomAllClick();
  void ZoomInClick();  // the frame smaller: DrawScale x 0.9
  void ZoomOutClick(); // the frame larger: DrawScale x 1.1

  // ------------------------------------------------------------ mouse modes
  void mnDetailClick();   // 100
  void mnPanClick();      // 101
  void mnZoomOutClick();  // 102: enlarge per click
  void mnZoomInClick();   // 103: reduce per click
  void mnChitietNLClick(); // 200: window listing
  void Exit1Click();      // 0
  void ImageMouseDown(MouseButton button, int x, int y);
  void ImageMouseMove(int x, int y);
  void ImageMouseUp(MouseButton button, int x, int y);

  // ------------------------------------------------------------ dimensions
  // btnDIM: mouse mode 300 (the exit command first), the cross cursor.
  void btnDIMClick();
  // btnXoaDim: the exit command, every dimension removed, the redraw.
  void btnXoaDimClick();

  // ------------------------------------------------------------ printing
  // btnPrint: the current view on one page of the print port.
  PrintOutcome btnPrintClick();
  // What the last print that began set up.
  const std::optional<PrintSetup> &lastPrint() const { return lastPrint_; }

  // ------------------------------------------------------------ oscillation
  // The displacement file of the case chosen in cbCV.
  std::string DisplacementShapeFile() const;
  // Fills the oscillation's tables from `fileName`; false when it is
  // missing. A file that cannot be read to its end is said in the error box
  // and swings with the records before the fault.
  bool FillAnimation(const std::string &fileName);
  void setAnimationFactor(int factor) { AnimationFactor = factor; }
  int animationFactor() const { return AnimationFactor; }
  const OscillationPhases &animationPhases() const { return phases_; }
  // One tick of Timer1: the shape alone at the next phase(s).
  void Timer1Timer();

  // ------------------------------------------------------------ state shown
  const zul::DisplayList &picture() const { return *picture_; }
  // The picture, then the band while one is dragged.
  void paint(zul::Canvas &canvas) const;
  // Panel 0 of the status bar.
  const std::string &statusText() const { return status_; }
  int cursor() const { return cursor_; }
  PopupCheck popupCheck() const { return popup_; }
  const Chooser &chooser(ChooserId id) const { return choosers_[id]; }
  ChooserIndexes chooserIndexes() const;
  // Chooses item `index` of a chooser (a user's choice runs the chooser's
  // view command afterwards; this does not).
  void setChooserIndex(ChooserId id, int index);
  // The settings of the last redraw.
  const ViewerSettings &settings() const { return settings_; }
  bool bandActive() const { return BandActive; }
  bool panning() const { return Panning; }

  // The first element (by index) whose view segment the point hits; 0: none.
  int ElementAt(int x, int y) const;
  // The last node (by index) whose view point lies in the +-10 square around
  // (x, y); 0: none.
  int NodeAt(int x, int y) const;

  // ------------------------------------------------------------ entry points
  // Detail mode: a click at (x, y) of the current view (the detail forms).
  void ShowDetail(int x, int y);
  // A dimension between PickedNode1 and PickedNode2 of the model, unless the
  // pair is there already or the table is full (each with its message); then
  // every dimension drawn on the view.
  void AddDimension();
  // The listing of what lies inside the band (view 1: end forces, view 8:
  // displacements); true when a listing was shown.
  bool ShowListing(zul::Point corner1, zul::Point corner2);

private:
  void setMouseMode(int mode, PopupCheck check, int cursor);
  // After the frame's fit: the scale and scroll position at which the
  // view's whole drawing is inside the view; the frame's fit stands when it
  // holds the drawing. The drawing is measured by one redraw at a small
  // scale.
  void fitDrawing();
  // Every element end inside the view at the present scale and scroll.
  bool showsEveryNode() const;
  // Runs a view command whose drawing needs the file `fileName`: the view
  // drawn, then `missingText` when the file is missing.
  void showFileView(int viewMode, const std::string &fileName, const char *missingText);
  void newPicture(bool clear);
  void changed() { host_.viewChanged(); }

  ResultViewHost &host_;
  std::string settingsPath_;
  ResultModel model_;
  ViewerSettings settings_;
  std::array<Chooser, kChooserCount> choosers_;
  std::unique_ptr<zul::DisplayList> picture_;
  // The canvas state the next redraw starts from.
  zul::Pen pen_;
  zul::Brush brush_;
  zul::Font font_;
  zul::TextAlign textAlign_;
  zul::TextBackground textBackground_ = zul::TextBackground::Opaque;
  std::string status_;
  std::optional<std::string> failure_; // of the last redraw
  int cursor_ = CursorDefault;
  PopupCheck popup_ = PopupCheck::None;

  std::optional<PrintSetup> lastPrint_;
  // The oscillation, kept for the run.
  OscillationPhases phases_;
  AnimationTables animation_;
  int AnimationFactor = 0;

  // The pan drag.
  bool Panning = false;
  int PanStartX = 0, PanStartY = 0;
  // The rubber band.
  bool BandActive = false;
  bool BandShown = false; // the band has been drawn since the press
  int BandStartX = 0, BandStartY = 0, BandEndX = 0, BandEndY = 0;
};

// What ShowDetail runs: the detail form of the element clicked, by the view
// shown. The element detail views (post/detail/detail_views.h) define it.
void DetailClick(ResultView &view, int x, int y);

} // namespace zulpost
