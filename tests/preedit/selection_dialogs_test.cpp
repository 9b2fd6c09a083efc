/*
 * The two list dialogs each keep their own object name, caption and label. For each, BitBtn1Click
 * refuses an entry one past its capacity: it shows the data-error box and leaves the result at 0.
 * An entry at capacity is accepted with kModalOk and shows no box.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>

#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialog_buttons.h"
#include "pre/dialogs/selection_dialogs.h"

using namespace zulpre;

// The element and node list dialogs are one dialog made twice: each keeps
// its own name, caption, label and list capacity (63 elements, 52 nodes).
TEST(SelectionListDialogs, EachKindTakesItsOwnCapacity) {
  auto model = std::make_unique<Bien::Model>();
  TFrmDanhSachPT elements(*model);
  TFrmDSNut nodes(*model);
  struct Case {
    ItemListDialog *dialog;
    const char *name, *caption, *label;
    const char *fits, *tooLong;
  } cases[] = {
      {&elements, "FrmDanhSachPT", "Danh sách ", "Tên phần tử ", "1-63", "1-64"},
      {&nodes, "FrmDSNut", "Danh sách nút  ", "Tên nút ", "1-52", "1-53"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.dialog->objectName(), c.name);
    EXPECT_EQ(c.dialog->windowTitle(), zul::qs(c.caption));
    EXPECT_EQ(c.dialog->Label1->text(), zul::qs(c.label));

    zul::ScriptedBoxes boxes;
    c.dialog->Edit1->setText(c.tooLong);
    // Zeroed before the click, so a 0 afterwards shows the refusal and not a stale result.
    c.dialog->setResult(0);
    c.dialog->BitBtn1Click();
    EXPECT_EQ(c.dialog->result(), 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai dữ liệu"});

    // Cleared so that the empty check below sees only the accepted entry.
    boxes.clear();
    c.dialog->Edit1->setText(c.fits);
    c.dialog->BitBtn1Click();
    EXPECT_EQ(c.dialog->result(), kModalOk);
    EXPECT_TRUE(boxes.shown.empty());
  }
}
