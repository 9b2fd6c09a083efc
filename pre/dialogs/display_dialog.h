#pragma once
// "Hiển thị trên màn hình": the display switches the model drawing reads.
// Lives for the whole run; the switches keep their state and are not saved.
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QPushButton;

class TFrmHienThi : public QDialog {
  Q_OBJECT
public:
  // The twelve switches, in the dialog's order.
  enum Switch {
    Nodes,          // "Nút"
    NodeNames,      // "Tên nút"
    ElementNames,   // "Tên phần tử"
    Releases,       // "Phần tử đặc biệt"
    Sections,       // "Tiết diện"
    Supports,       // "Điều kiện biên"
    NodeLoads,      // "Tải trọng nút"
    MemberLoads,    // "Tải trọng thanh "
    Grid,           // "Hệ lưới"
    Axes,           // "Hệ trục toạ độ"
    LocalAxes,      // "Trục ĐP thanh"
    Toolbar,        // "Thanh công cụ"
    SwitchCount
  };

  explicit TFrmHienThi(QWidget *parent = nullptr);

  bool isOn(Switch s) const;
  void setOn(Switch s, bool on);

  // What "&Nhận" calls: the main window's redraw, then the view toolbar's
  // visibility from "Thanh công cụ".
  std::function<void()> ReDraw;
  std::function<void(bool)> ShowToolbar;

  void BitBtn1Click();

  std::array<QCheckBox *, SwitchCount> CheckBoxes{};
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;
};
