/*
 * Arms one of the four structure-generator operations and opens its dialog. Each menu handler
 * first calls arm, which cancels any half-added element and sets EditOperation.
 * ShowGeneratorDialog then builds that operation's dialog on the stack, shows it modally and
 * destroys it on return, so no generator dialog outlives one showing.
 */
#include "pre/generator_commands.h"

#include "model/model_store.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/frame_editor.h"

namespace zulpre {

namespace {

void arm(Bien::Model &m, EditorHost &host, int op) {
  // A half-added element goes when another operation is armed.
  const bool pending = m.AddElementStep == 1 && m.PendingElementCounted;
  Bien::CancelPendingElement(m);
  if (pending) host.redraw();
  m.EditOperation = op;
}

} // namespace

bool IsGeneratorOperation(int op) { return op == 18 || op == 27 || op == 28 || op == 29; }

void ShowGeneratorDialog(int op, Bien::Model &m, EditorHost &host, QWidget *parent) {
  switch (op) {
  case 18: {
    TFrmThuVienKP dialog(m, host, parent);
    zul::showModal(dialog);
    return;
  }
  case 27: {
    TFrmTVDamLT dialog(m, host, parent);
    zul::showModal(dialog);
    return;
  }
  case 28: {
    TFrmTVDanTG dialog(m, host, parent);
    zul::showModal(dialog);
    return;
  }
  case 29: {
    TFrmTVDanHT dialog(m, host, parent);
    zul::showModal(dialog);
    return;
  }
  default:
    return;
  }
}

void Khungphng1Click(Bien::Model &m, EditorHost &host, QWidget *parent) {
  arm(m, host, 18);
  ShowGeneratorDialog(18, m, host, parent);
}

void Dmlintc1Click(Bien::Model &m, EditorHost &host, QWidget *parent) {
  arm(m, host, 27);
  // SpanCount is cleared after arming, so the continuous-beam dialog opens on an empty span list.
  m.SpanCount = 0;
  ShowGeneratorDialog(27, m, host, parent);
}

void Dntamgic1Click(Bien::Model &m, EditorHost &host, QWidget *parent) {
  arm(m, host, 28);
  ShowGeneratorDialog(28, m, host, parent);
}

void Dnhnhthang1Click(Bien::Model &m, EditorHost &host, QWidget *parent) {
  arm(m, host, 29);
  ShowGeneratorDialog(29, m, host, parent);
}

} // namespace zulpre
