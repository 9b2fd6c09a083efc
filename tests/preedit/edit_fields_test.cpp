/*
 * Checks the four line-edit readers against a table: each case sets the text, moves focus to
 * another widget, and reads the field as a real or an integer with the message-box or error-box
 * reader. It then expects the result, one box of the right kind and text on a fault, and a given
 * focus afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/edit_fields.h"

TEST(EditFields, ReadersTellTheirFaultsInTheirBoxes) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *edit = new QLineEdit(&window);
  auto *other = new QPushButton("x", &window);
  layout->addWidget(edit);
  layout->addWidget(other);
  window.show();
  // Shown and made active, since a widget reports focus only while its window is active.
  QApplication::setActiveWindow(&window);

  struct Case {
    const char *text;
    bool real;          // a real or an integer field
    bool messageBox;    // readEdit... or readEdit...ErrorBox
    bool ok;
    const char *message;
    bool focusInField;
  };
  // A comma decimal is refused, and only the message-box readers give empty input its own text.
  const Case cases[] = {
      {"3,5", true, true, false, "Sai kiểu dữ liệu", true},
      {"", true, true, false, "Bạn chưa vào dữ liệu", true},
      {"2.5", true, true, true, "", false},
      {"x", false, true, false, "Sai kiểu dữ liệu", false},
      {"12", false, true, true, "", false},
      {"3,5", true, false, false, "Sai kiểu dữ liệu nhập.", true},
      {"", false, false, false, "Sai kiểu dữ liệu nhập.", true},
      {"1.5", false, false, false, "Sai kiểu dữ liệu nhập.", false},
  };
  for (const auto &c : cases) {
    zul::ScriptedBoxes boxes;
    edit->setText(zul::qs(c.text));
    // Focus is moved away first so that the last check tells whether the reader itself put focus
    // back into the field.
    other->setFocus();
    QApplication::processEvents();
    double r = 0;
    int i = 0;
    bool ok = c.real ? (c.messageBox ? zulpre::readEditReal(edit, r) : zulpre::readEditRealErrorBox(edit, r))
                     : (c.messageBox ? zulpre::readEditInt(edit, i) : zulpre::readEditIntErrorBox(edit, i));
    QApplication::processEvents();
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_TRUE(boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(boxes.shown.size(), 1u) << c.text;
    EXPECT_EQ(boxes.shown[0].text, c.message);
    EXPECT_EQ(boxes.shown[0].kind, c.messageBox ? zul::BoxKind::Message : zul::BoxKind::Error);
    EXPECT_EQ(edit->hasFocus(), c.focusInField) << c.text;
  }
}
