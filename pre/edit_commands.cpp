/*
 * Carries out the grid, measure and renumber commands on the model through the editor host. Each
 * command clears or sets model state, then asks the host to redraw. The grid command snapshots the
 * spacing lists and counts before opening its dialog, so it can tell afterwards whether the
 * project changed.
 */
#include "pre/edit_commands.h"

#include "model/model_store.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/dialogs/grid_dialog.h"
#include "pre/frame_editor.h"

namespace zulpre {

void TaoHeluoiClick(Bien::Model &m, EditorHost &host, QWidget *parent) {
  // The dialog edits the spacings in place, kept or not: the project has
  // changed when they differ afterwards.
  const auto columns = m.GridColumnSpacings, rows = m.GridRowSpacings;
  const int columnCount = m.GridColumnCount, rowCount = m.GridRowCount;
  {
    TFrmNhapLD dialog(
        GridSpacingList(m.GridColumnCount, [&m](int k) -> double & { return m.GridColumnSpacings[k]; }),
        GridSpacingList(m.GridRowCount, [&m](int k) -> double & { return m.GridRowSpacings[k]; }),
        [&m, &host] {
          host.zoomAll();
          BuildGridPoints(m);
        },
        parent);
    zul::showModal(dialog);
  }
  if (m.GridColumnCount != columnCount || m.GridRowCount != rowCount ||
      !(m.GridColumnSpacings == columns) || !(m.GridRowSpacings == rows))
    Bien::MarkChanged(m);
  // The highlight layers are reset whether or not anything changed, before the redraw shows the
  // result.
  m.ElementLayer = 0;
  m.NodeLayer = 0;
  host.redraw();
}

void DoKhoangCachClick(Bien::Model &m, EditorHost &host, TFrmDim &dialog) {
  m.ElementLayer = 0;
  m.NodeLayer = 0;
  Bien::CancelPendingElement(m);
  host.redraw();
  if (zul::showModal(dialog) != QDialog::Accepted) return;
  // Choice 0 arms the measure operation (code 35) and also stores it as the resume operation, so
  // the secondary click of a view operation returns to measuring.
  if (dialog.choice() == 0) {
    m.EditOperation = 35;
    m.ResumeOperation = 35;
    return;
  }
  m.Measurements.fill({});
  m.MeasurementCount = 0;
  // A measurement waiting for its second node goes with them.
  m.MeasureStep = 0;
  host.redraw();
}

void NutClick(Bien::Model &m, EditorHost &host) {
  RenumberNodes(m);
  host.redraw();
}

void ThanhClick(Bien::Model &m, EditorHost &host) {
  RenumberElements(m);
  host.redraw();
}

} // namespace zulpre
