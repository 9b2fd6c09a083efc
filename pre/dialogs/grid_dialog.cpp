/*
 * Builds the drawing-grid dialog from two SpacingListEditor sides, one for columns and one for
 * rows, each with its own captions. Showing the dialog refreshes both lists from their data.
 * Accepting runs the supplied build function only when both lists hold at least one spacing.
 */
#include "pre/dialogs/grid_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"

namespace zulpre {

namespace {

const char *const kFullMessage = "Lưới vẽ chỉ có tối đa 39 khoảng cách theo mỗi phương";

// The column and row sides differ only in the direction captions, the list prefix and the insert
// message; the remaining texts and the full-list message are shared.
SpacingListTexts gridTexts(bool columns) {
  return {columns ? "Lưới cột" : "Lưới hàng",
          columns ? "Tên cột" : "Tên hàng",
          columns ? "Số cột" : "Số hàng",
          "Tổng khoảng cách",
          columns ? "Toạ độ theo X" : "Toạ độ theo Y",
          columns ? "Cot" : "Hang",
          "Thêm",
          "Sửa",
          "Xoá",
          "VNmono",
          columns ? "Bạn chỉ được chèn vào giữa một cột" : "Bạn chỉ được chèn vào giữa một hàng",
          kFullMessage};
}

} // namespace

TFrmNhapLD::TFrmNhapLD(GridSpacingList columnList, GridSpacingList rowList,
                       std::function<void()> build, QWidget *parent)
    : QDialog(parent), columns(std::move(columnList), gridTexts(true)),
      rows(std::move(rowList), gridTexts(false)), build_(std::move(build)) {
  setObjectName("TFrmNhapLD");
  setWindowTitle(zul::qs("Nhập lưới điểm"));
  auto *layout = new QVBoxLayout(this);
  auto *groups = new QHBoxLayout;
  groups->addWidget(columns.makeGroup(this));
  groups->addWidget(rows.makeGroup(this));
  layout->addLayout(groups);
  auto [ok, quit] = zulpre::addDialogButtons(this, layout);
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(quit, &QPushButton::clicked, this, [this] { reject(); });
}

void TFrmNhapLD::showEvent(QShowEvent *event) {
  rows.refresh();
  columns.refresh();
  QDialog::showEvent(event);
}

void TFrmNhapLD::accept() {
  // With either list empty, "&Nhận" does nothing and the dialog stays open, so the build function
  // never runs for a grid missing a direction. An empty build function is skipped, but the dialog
  // still closes.
  if (columns.list.count() == 0 || rows.list.count() == 0) return;
  if (build_) build_();
  QDialog::accept();
}

} // namespace zulpre
