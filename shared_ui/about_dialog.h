#pragma once
// The about box of the pre-processor and the viewer: the program's name as a
// decorated title, a slowly scrolling text that says what the program is for,
// and the button "&Cảm ơn". Created, shown and freed by its command.
#include <QDialog>
#include <QStringList>

class QPushButton;
class QTimer;
class QWidget;

class TfrmAbout : public QDialog {
  Q_OBJECT
public:
  enum class Style { Pre, Post };
  explicit TfrmAbout(Style style = Style::Pre, QWidget *parent = nullptr);

  void SpeedButton1Click();
  void setVisible(bool visible) override;

  QString ProgramName; // the title
  QStringList Lines;   // the scrolling text, line by line

  QWidget *TitleLabel = nullptr;
  QWidget *ScrollPanel = nullptr;
  QPushButton *SpeedButton1 = nullptr;
  QTimer *ScrollTimer = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void removeTitleBar();
  Style style_;
};
