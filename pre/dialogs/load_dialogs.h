#pragma once
// The dialogs that stage what a load command then applies to the chosen
// elements or nodes in the current load case: a member load, a node load, a
// support displacement, a self-weight factor, and which loads to delete.
// They check and stage values only; no element or node changes here.
//
// The four entry dialogs begin "&Nhận" alike: with no current load case they
// say "Bạn chưa nhập trường hợp tải trọng" and open the load-case command;
// when that still leaves no case, they stay open and stage nothing.
//
// The member-load and the two deletion dialogs live for the whole run and
// keep what was typed or ticked; the other three are created by their
// command for each showing.
#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zulpre {

class EditorHost;

// An optional number field: empty gives PositionNotGiven and counts as read;
// text that is no number gives "Sai kiểu dữ liệu", the focus back and false.
bool ReadOptionalReal(QLineEdit *edit, double &value);

class TFrmTTThanh : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTTThanh(Bien::Model &model, QWidget *parent = nullptr);

  // The tab shown, as a click on it: 0 "Phân bố", 1 "Tập trung", 2 "Tam
  // giác", 3 "Hình thang", 4 "Dọc trục". Showing one of the first two puts the
  // axes to "Tổng thể"; the last three force "Địa phương" and disable the choice.
  void setPage(int page);
  int page() const;
  // The axes choice: 0 "Tổng thể", 1 "Địa phương" (a click; nothing while
  // the choice is disabled).
  void clickAxes(int index);
  int axes() const;
  // The number fields of a tab in the order of the load's values.
  const std::vector<QLineEdit *> &edits(int page) const { return edits_[size_t(page)]; }
  // The labels of the fields of a tab.
  const std::vector<QLabel *> &labels(int page) const { return labels_[size_t(page)]; }

  // Staged by the last "&Nhận": the kind 1..5 (the tab + 1), the axes "TT"
  // or "DP", the values.
  int StagedKind = 0;
  std::string StagedAxes;
  Bien::OneBased<double, 5> StagedValues;

  bool BitBtn1Click(); // "&Nhận"; false when the dialog stays open
  void BitBtn2Click(); // "&Thoát"
  void reject() override;

  QTabWidget *PageControl1 = nullptr;
  QGroupBox *RadioGroup1 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void pageShown(int page);
  void relabel();

  Bien::Model &model_;
  QButtonGroup *axes_ = nullptr;
  std::array<std::vector<QLineEdit *>, 5> edits_;
  std::array<std::vector<QLabel *>, 5> labels_;
};

// The three-field entry dialogs of node loads and support displacements.
class ThreeValueDialog : public QDialog {
  Q_OBJECT
public:
  QLineEdit *Edit1 = nullptr;
  QLineEdit *Edit2 = nullptr;
  QLineEdit *Edit3 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

  virtual bool BitBtn1Click() = 0;
  void BitBtn2Click(); // "&Thoát": ends the operation
  void reject() override;

protected:
  ThreeValueDialog(Bien::Model &model, QWidget *parent, const char *name, const char *caption,
                   std::array<const char *, 3> labels);
  // The three fields in order into a, b, c; false at the first that fails.
  bool readThree(double &a, double &b, double &c);
  void showValues(double a, double b, double c);

  Bien::Model &model_;
};

class TFrmTTNut : public ThreeValueDialog {
  Q_OBJECT
public:
  explicit TFrmTTNut(Bien::Model &model, QWidget *parent = nullptr);
  bool BitBtn1Click() override;

protected:
  void showEvent(QShowEvent *event) override;
};

class TFrmChuyenVi : public ThreeValueDialog {
  Q_OBJECT
public:
  explicit TFrmChuyenVi(Bien::Model &model, QWidget *parent = nullptr);
  bool BitBtn1Click() override;

protected:
  void showEvent(QShowEvent *event) override;
};

class TFrmTLBanThan : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTLBanThan(Bien::Model &model, QWidget *parent = nullptr);

  bool BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QLineEdit *Edit1 = nullptr; // "Hệ số trọng lượng theo phương  Y"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
};

// The two deletion dialogs: which data of the current case the deletion
// operation (16 elements, 17 nodes) takes away.
class LoadDeletionDialog : public QDialog {
  Q_OBJECT
public:
  // Redraws the view when "&Nhận" shows the data ticked.
  EditorHost *Host = nullptr;

  QCheckBox *CheckBox1 = nullptr;
  QCheckBox *CheckBox2 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

  void BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

protected:
  LoadDeletionDialog(Bien::Model &model, QWidget *parent, const char *name, const char *caption,
                     const char *first, const char *second, bool ticked, bool nodes);

private:
  Bien::Model &model_;
  bool nodes_;
};

class TFrmXoaTaiTrongThanh : public LoadDeletionDialog {
  Q_OBJECT
public:
  // "Trọng lượng bản thân" and "Tải trọng thanh", both ticked at first.
  explicit TFrmXoaTaiTrongThanh(Bien::Model &model, QWidget *parent = nullptr);
};

class TFrmXoaTaiTrongNut : public LoadDeletionDialog {
  Q_OBJECT
public:
  // "Tải trọng nút" and "Chuyển vị gối tựa", both clear at first.
  explicit TFrmXoaTaiTrongNut(Bien::Model &model, QWidget *parent = nullptr);
};

// The common start of the entry dialogs (and the wind dialog): with no
// current load case the message and the load-case command of the window
// around `dialog`, then the layer set again (a layer of -1 stays). True when
// a case is current afterwards.
bool EnsureCurrentCase(Bien::Model &m, QDialog *dialog, int elementLayer, int nodeLayer);

} // namespace zulpre
