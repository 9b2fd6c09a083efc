// The fields that hold a size, a stiffness or a weight: the dimensions of
// every geometric-section page, the area and inertia of a general section,
// E and the unit weight of a material, the wind width. A value at or below 0
// (below 0 for the unit weight) is refused as text is: the field reader's
// message, the focus back on the field, nothing staged or listed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/material_dialog.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "pre/load_cases.h"
#include "window_fixture.h"

using namespace zulpre;

namespace {

// One field of one dialog.
struct Field {
  std::string name;
  QDialog *dialog;
  QLineEdit *field;
  QWidget *other;                   // a control of the same dialog that has the focus first
  std::function<void()> fillValid;  // every field of the dialog with a value it takes
  std::function<bool()> accept;     // "&Nhận"
  std::function<int()> listed;      // the list "&Nhận" appends to
  bool zeroTaken;                   // a weight: 0 is taken
  bool errorBox;                    // the reader of the wind dialog
};

struct SizeFieldsTest : zultest::MainWindowFixture {};

} // namespace

TEST_F(SizeFieldsTest, ValuesAtOrBelowZeroAreRefusedAsTextIs) {
  Bien::AddLoadCase(*model, "A");
  SetCurrentCase(*model, 1);
  std::vector<Field> fields;

  auto *hh = window->dialog<TFrmTietDienHH>();
  for (int page = 0; page < 5; ++page) {
    const std::vector<QLineEdit *> &edits = hh->edits(page);
    for (size_t k = 0; k < edits.size(); ++k)
      fields.push_back({"section page " + std::to_string(page + 1) + " field " + std::to_string(k + 1), hh,
                        edits[k], hh->BitBtn2,
                        [hh, page, edits] {
                          hh->setPage(page);
                          for (QLineEdit *e : edits) e->setText("0.4");
                        },
                        [hh] { return hh->BitBtn1Click(); }, [this] { return model->SectionDefCount; },
                        false, false});
  }

  auto *g = window->dialog<TFrmTDBK>();
  auto fillGeneral = [g] {
    g->Edit1->setText("0.12");
    g->Edit2->setText("0.0036");
  };
  auto acceptGeneral = [g] { return g->BitBtn1Click(); };
  auto generalListed = [this] { return model->GeneralSectionCount; };
  fields.push_back({"area", g, g->Edit1, g->Edit2, fillGeneral, acceptGeneral, generalListed, false, false});
  fields.push_back({"inertia", g, g->Edit2, g->Edit1, fillGeneral, acceptGeneral, generalListed, false, false});

  TFrmVatlieuBT material(*model);
  material.FormShow();
  material.setChoice(1);
  auto fillMaterial = [&material] {
    material.EditE->setText("2100000");
    material.EditTLR->setText("2.5");
  };
  auto acceptMaterial = [&material] { return material.BitBtn1Click(); };
  auto materialListed = [this] { return model->MaterialValueCount; };
  fields.push_back({"E", &material, material.EditE, material.EditTLR, fillMaterial, acceptMaterial,
                    materialListed, false, false});
  fields.push_back({"unit weight", &material, material.EditTLR, material.EditE, fillMaterial, acceptMaterial,
                    materialListed, true, false});

  auto *wind = window->dialog<TFrmTTGio>();
  wind->chooseHeights(0);
  fields.push_back({"wind width", wind, wind->Edit5, wind->Edit4,
                    [wind] {
                      wind->Edit5->setText("6");
                      wind->Edit4->setText("0.8");
                      wind->Edit6->setText("1.2");
                    },
                    [wind] { return wind->BitBtn1Click(); }, [] { return 0; }, false, true});

  struct Value {
    const char *text;
    bool taken;        // a size takes it
    bool takenAsWeight; // a weight takes it
  } values[] = {{"-0.5", false, false}, {"0", false, true}, {"0.000001", true, true}, {"abc", false, false}};

  for (const Field &f : fields)
    for (const Value &v : values) {
      const std::string what = f.name + " = " + v.text;
      f.fillValid();
      f.field->setText(v.text);
      f.other->setFocus();
      ASSERT_EQ(f.dialog->focusWidget(), f.other) << what;
      boxes.clear();
      const int listedBefore = f.listed();
      const bool taken = f.zeroTaken ? v.takenAsWeight : v.taken;
      EXPECT_EQ(f.accept(), taken) << what;
      if (taken) {
        EXPECT_TRUE(boxes.shown.empty()) << what;
        continue;
      }
      ASSERT_EQ(boxes.shown.size(), 1u) << what;
      EXPECT_EQ(boxes.shown[0].text, f.errorBox ? "Sai kiểu dữ liệu nhập." : "Sai kiểu dữ liệu") << what;
      EXPECT_EQ(boxes.shown[0].kind, f.errorBox ? zul::BoxKind::Error : zul::BoxKind::Message) << what;
      EXPECT_EQ(f.dialog->focusWidget(), f.field) << what;
      EXPECT_EQ(f.listed(), listedBefore) << what;
    }

  // What was staged is the last value taken, never a refused one.
  EXPECT_EQ(hh->Shape, 5);
  EXPECT_EQ(hh->SectionValues[4], 0.000001);
  EXPECT_EQ(g->Inertia, 0.000001);
  EXPECT_EQ(model->PendingMaterial.TLR, 0.000001);
  EXPECT_EQ(wind->Parameters.B, 0.000001);
}
