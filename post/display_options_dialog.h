#pragma once
// TfrmHethong, "Đặt cấu hình": the display options of section "Cau hinh" of
// the settings file, six check boxes and a preview picture.
//
// The preview is one of 16 pictures of a small frame, named by the four
// upper boxes (PreviewPictureName) and drawn by the frame painter: node
// numbers ("N"), element numbers ("T"), beam steel ("D") and column steel
// ("C").
#include <QDialog>
#include <QImage>

#include <string>

#include "post/result_model.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zulpost {

// "K", "N", "T" or "NT" by the node and element numbers, then "_" and "D",
// "C" or "DC" when beam or column steel is shown.
std::string PreviewPictureName(bool nodeNumbers, bool elementNumbers, bool beamSteel,
                               bool columnSteel);
// The preview picture of that choice.
QImage PreviewPicture(bool nodeNumbers, bool elementNumbers, bool beamSteel, bool columnSteel);

} // namespace zulpost

class TfrmHethong : public QDialog {
  Q_OBJECT
public:
  // The dialog sets the model's ShowDiagramValues and ShowLocalAxes.
  TfrmHethong(zulpost::ResultModel &model, std::string settingsPath, QWidget *parent = nullptr);

  // The boxes from the settings file, the two flags from it, the picture.
  void FormActivate();
  // The picture of the four upper boxes.
  void ChooseImage();
  // "&Nhận": closes with OK, writes the six boxes, sets the two flags.
  void btnOKClick();
  // "&Bỏ": closes with Cancel; the boxes and the two flags read back from the file.
  void btnCancelClick();

  // The name of the picture shown.
  const std::string &pictureName() const { return pictureName_; }

  QCheckBox *chkHienTenNut = nullptr;    // "Hiện tên nút"
  QCheckBox *chkHienTenThanh = nullptr;  // "Hiện tên thanh"
  QCheckBox *chkHienThepDam = nullptr;   // "Hiện thép dầm"
  QCheckBox *chkHienThepCot = nullptr;   // "Hiện thép cột"
  QCheckBox *chkGTBD = nullptr;          // "In giá trị biều đồ nội lực"
  QCheckBox *chkTrucDiaPhuong = nullptr; // "Vẽ trục địa phương"
  QLabel *Image1 = nullptr;              // the preview picture
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;

  void reject() override;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void readBoxes();
  zulpost::ResultModel &model_;
  std::string settingsPath_;
  std::string pictureName_;
};
