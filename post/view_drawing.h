#pragma once
// The redraw of the main view: one switch on the view mode, every view drawn
// over the frame.
//
//   view 0  nothing
//   view 1  the frame (RedrawFrame)
//   view 2  the frame, then the loads of the case chosen in cbTAI
//   view 3  the frame, then the axial-force diagram of the case in cbLD
//   view 4  the frame, then the shear-force diagram of the case in cbLC
//   view 5  the frame, then the moment diagram of the case in cbMM
//   view 6  the frame, then the envelope of the component in cbBDB
//   view 7  the frame, then the steel areas
//   view 8  the frame, then the displaced shape of the case in cbCV
//   view 9  the frame, then the design checks
//
// Each view's drawer has its case in DrawView. Drawers read the tables of the
// model and the settings snapshot of the redraw (one reading of the settings file per
// redraw), and may leave a text for the status bar's first panel.
#include <array>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "post/result_model.h"
#include "post/settings.h"

namespace zulpost {

// The choosers of the main window's toolbar.
enum ChooserId {
  ChooserLoads,        // cbTAI: load cases of the load view
  ChooserAxial,        // cbLD
  ChooserShear,        // cbLC
  ChooserMoment,       // cbMM
  ChooserEnvelope,     // cbBDB: "N", "Q", "M"
  ChooserDisplacement, // cbCV
  kChooserCount
};
// The item index chosen in each chooser, from 0; -1 when none is.
using ChooserIndexes = std::array<int, kChooserCount>;

// What one redraw works on.
struct ViewContext {
  ViewContext(ResultModel &model, const ViewerSettings &settings,
              ChooserIndexes choosers = {-1, -1, -1, -1, -1, -1},
              std::optional<std::string> status = std::nullopt)
      : Model(model), Settings(settings), Choosers(choosers), Status(std::move(status)) {}
  // The settings are held by reference: never a temporary.
  ViewContext(ResultModel &, ViewerSettings &&, ChooserIndexes = {},
              std::optional<std::string> = std::nullopt) = delete;
  ResultModel &Model;
  const ViewerSettings &Settings;
  ChooserIndexes Choosers{-1, -1, -1, -1, -1, -1};
  // The text the redraw puts in the status bar's first panel (none: it keeps its text).
  std::optional<std::string> Status;
  // A result file that exists but could not be read: the text that the
  // command asking for the view shows once (a redraw shows no box).
  std::optional<std::string> Failure;
};

// The base picture of every view: the view cleared, the frame with node and
// element numbers as the settings say and the supports, the dimensions, then
// the local axes when the settings ask for them (the model's ShowLocalAxes
// follows them).
void RedrawFrame(zul::Canvas &canvas, ViewContext &context);

// The redraw of the current view (the model's ViewMode).
void DrawView(zul::Canvas &canvas, ViewContext &context);

// The views that draw beyond the frame's nodes: the loads, the force
// diagrams and the envelopes, whose reach follows the scale, and the steel
// areas, the displaced shape and the design checks, whose labels and
// displaced nodes stand a fixed distance off the frame. Their fit and their
// printed page take in the whole drawing; the frame view is fitted and
// printed by its nodes (its fit takes in the whole drawing only when the fit
// from the origin leaves a node outside).
bool DrawsBeyondFrame(int viewMode);

// The load case (1..) that a chooser's index names, as the views read it.
inline int ChosenCase(int index) { return index + 1; }

} // namespace zulpost
