// The column, beam and truss design dialogs: their starting texts, what an
// accept stages and lists, and the values they refuse.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "dialog_fixture.h"
#include "model/data_file_writer.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/design_dialogs.h"

using zul::qs;
using zulpre::TfrmtkCot;
using zulpre::TFrmTKDam;
using zulpre::TFrmTKDan;
using zultest::press;

namespace {

// Gives elements (table indices) the staged column data, as the column
// design operation does.
void giveColumnDesign(Bien::Model &m, std::initializer_list<int> elements) {
  // Fields are copied one by one, so DesignKind becomes "COT" and any Design field not named here
  // keeps its value.
  for (int e : elements) {
    // d refers into the model, so the chosen elements change in place.
    Bien::TKe &d = m.ModelElements[e].Design;
    const Bien::TKe &p = m.PendingColumnDesign;
    d.DesignKind = "COT";
    d.ConcreteGrade = p.ConcreteGrade;
    d.MinBarDiameter = p.MinBarDiameter;
    d.MaxBarDiameter = p.MaxBarDiameter;
    d.StirrupDiameter = p.StirrupDiameter;
    d.StirrupLegs = p.StirrupLegs;
    d.BarCentreDistance1 = p.BarCentreDistance1;
    d.BarCentreDistance2 = p.BarCentreDistance2;
    d.MinSteelRatio = p.MinSteelRatio;
    d.MainBarGroup = p.MainBarGroup;
    d.StirrupGroup = p.StirrupGroup;
    d.EndFixity = p.EndFixity;
    d.BarLayout = p.BarLayout;
  }
}

} // namespace

// The hook handles only TfrmtkCot opened by operation 24. Both openings must show the same
// starting texts, and the first one changes every box before cancelling, so nothing chosen is kept
// for the next opening.
TEST(ColumnDesignDialog, ShowsItsStartingListsOnEveryOpening) {
  auto m = zultest::smallModel();
  zul::ScriptedBoxes boxes;
  int openings = 0;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *c = dynamic_cast<TfrmtkCot *>(&d);
    if (!c) return std::nullopt;
    zultest::showFor(d);
    ++openings;
    EXPECT_EQ(c->windowTitle(), qs("Thiết kế cột"));
    // Each combo box is paired with the text it must show when the dialog opens.
    const std::pair<QComboBox *, const char *> shown[] = {
        {c->cbnct, "AII"},  {c->cbdknnCot, "14"}, {c->cbdklnCot, "25"},
        {c->cbnctd, "AI"},  {c->cbdkd, "8"},      {c->cbmbt, "200"},
        {c->cbLienket, "Ngàm-Ngàm"}, {c->Cbkdtc, "Đối xứng"},
    };
    for (const auto &[box, text] : shown) EXPECT_EQ(box->currentText(), qs(text)) << openings;
    EXPECT_EQ(c->ednd->text(), "2");
    EXPECT_EQ(c->edac1->text(), "0.04");
    EXPECT_EQ(c->edac2->text(), "0.04");
    EXPECT_EQ(c->edmcnn->text(), "0.04");
    // The first opening changes everything and is left: nothing carries over.
    for (const auto &[box, text] : shown) box->setCurrentIndex(box->count() - 1);
    c->ednd->setText("4");
    return 2; // the cancel result
  });
  // A cancelled opening returns the hook's 2 and lists no design group, as the final count shows.
  EXPECT_EQ(zulpre::ShowDesignValueDialog(24, *m, nullptr), 2);
  EXPECT_EQ(zulpre::ShowDesignValueDialog(24, *m, nullptr), 2);
  zul::setModalHook(nullptr);
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(m->ColumnDesignGroupCount, 0);
}

// With nothing changed, the accept stages the opening values. Combo texts become numbers (200, 14,
// 25, 8) or codes (N-N, DX), one column group is listed at index 1, and the beam list stays empty.
TEST(ColumnDesignDialog, AcceptedUnchangedStagesTheDefaultsAndWritesThemForTheChosenColumns) {
  auto m = zultest::smallModel();
  TfrmtkCot d(*m);
  zultest::showFor(d);
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  const Bien::TKe &p = m->PendingColumnDesign;
  EXPECT_EQ(p.ConcreteGrade, 200);
  EXPECT_EQ(p.BarCentreDistance1, 0.04);
  EXPECT_EQ(p.BarCentreDistance2, 0.04);
  EXPECT_EQ(p.MinSteelRatio, 0.04);
  EXPECT_EQ(p.EndFixity, "N-N");
  EXPECT_EQ(p.BarLayout, "DX");
  EXPECT_EQ(p.MainBarGroup, "AII");
  EXPECT_EQ(p.MinBarDiameter, 14);
  EXPECT_EQ(p.MaxBarDiameter, 25);
  EXPECT_EQ(p.StirrupGroup, "AI");
  EXPECT_EQ(p.StirrupDiameter, 8);
  EXPECT_EQ(p.StirrupLegs, 2);
  ASSERT_EQ(m->ColumnDesignGroupCount, 1);
  EXPECT_EQ(m->ColumnDesignGroups[1].DesignKind, "COT");
  EXPECT_EQ(m->BeamDesignGroupCount, 0);

  // The group is what the file is written from.
  giveColumnDesign(*m, {3, 4});
  // The THIET KE block writes BT= grade, CT= main group then min and max diameter, CD= stirrup
  // group then legs then diameter (AI,2,8), ABV= both centre distances, MUY= the ratio, KDT=
  // layout and LK= fixity.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "THIET KE"),
            "THIET KE\nCOT\n3,4 BT=200 CT=AII,14,25 CD=AI,2,8 ABV=0.04,0.04 MUY=0.04 KDT=DX "
            "LK=N-N\n");
}

// Typed diameters are taken as whole numbers without comparing min to max (30 above 12). Zero
// legs, a negative centre distance and a zero ratio all pass as well.
TEST(ColumnDesignDialog, ChoicesGoIntoTheRecordByTheirCodes) {
  auto m = zultest::smallModel();
  TfrmtkCot d(*m);
  zultest::showFor(d);
  d.cbmbt->setCurrentText("600");
  d.cbnct->setCurrentText("CIV");
  d.cbnctd->setCurrentText("CII");
  d.cbdkd->setCurrentText("14");
  d.cbdknnCot->setEditText("30"); // typed: any whole number, even past the largest
  d.cbdklnCot->setEditText("12");
  d.ednd->setText("0");           // no stirrup legs is a count like any other
  d.edac1->setText("-0.5");
  d.edmcnn->setText("0");
  // These entries are staged as the codes N-TD and KDX.
  d.cbLienket->setCurrentText(qs("Ngàm-Tự do"));
  d.Cbkdtc->setCurrentText(qs("Không đối xứng"));
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  const Bien::TKe &p = m->PendingColumnDesign;
  EXPECT_EQ(p.ConcreteGrade, 600);
  EXPECT_EQ(p.MainBarGroup, "CIV");
  EXPECT_EQ(p.StirrupGroup, "CII");
  EXPECT_EQ(p.StirrupDiameter, 14);
  EXPECT_EQ(p.MinBarDiameter, 30);
  EXPECT_EQ(p.MaxBarDiameter, 12);
  EXPECT_EQ(p.StirrupLegs, 0);
  EXPECT_EQ(p.BarCentreDistance1, -0.5);
  EXPECT_EQ(p.MinSteelRatio, 0);
  EXPECT_EQ(p.EndFixity, "N-TD");
  EXPECT_EQ(p.BarLayout, "KDX");
  // Indexes 0 to 2 of cbLienket give these codes in this order. Each press stages again, and p, a
  // reference, shows the new fixity.
  const char *const fixities[3] = {"N-N", "N-K", "K-K"};
  for (int k = 0; k < 3; ++k) {
    d.cbLienket->setCurrentIndex(k);
    ASSERT_EQ(press(d, d.BitBtn1), 1);
    EXPECT_EQ(p.EndFixity, fixities[k]);
  }
}

// Both dialogs run through the ConcreteDesignDialog base and use the same object names. Empty text
// gives "Bạn chưa vào dữ liệu", and text that is no number gives "Sai kiểu dữ liệu": a comma
// decimal, 14.5 for a whole number, or an 11-digit count. A diameter or leg count above 255 or
// below 0 gives a range message naming cột or dầm, and a zero diameter in either box gives a
// message of its own.
TEST(DesignDialogs, RefusedValuesStoreNothingAndKeepTheDialogOpen) {
  struct Case {
    bool column;
    const char *field; // object name of the control
    const char *text;
    const char *message;
  } cases[] = {
      {true, "cbdknnCot", "abc", "Sai kiểu dữ liệu"},
      {true, "cbdklnCot", "", "Bạn chưa vào dữ liệu"},
      {true, "cbdknnCot", "14.5", "Sai kiểu dữ liệu"},
      {true, "ednd", "2,", "Sai kiểu dữ liệu"},
      {true, "ednd", "", "Bạn chưa vào dữ liệu"},
      {true, "ednd", "99999999999", "Sai kiểu dữ liệu"},
      {true, "edac1", "0,04", "Sai kiểu dữ liệu"},
      {true, "edac2", "", "Bạn chưa vào dữ liệu"},
      {true, "edmcnn", "x", "Sai kiểu dữ liệu"},
      {true, "cbdknnCot", "", "Bạn chưa vào dữ liệu"},
      {true, "edac2", "abc", "Sai kiểu dữ liệu"},
      {true, "cbdknnCot", "300", "Sai dữ liệu về đường kính thép nhỏ nhất cột."},
      {true, "cbdknnCot", "-14", "Sai dữ liệu về đường kính thép nhỏ nhất cột."},
      {true, "cbdklnCot", "256", "Sai dữ liệu về đường kính thép lớn nhất cột."},
      {true, "cbdklnCot", "0", "Không tồn tại đường kính thép trong cột."},
      {true, "cbdknnCot", "0", "Không tồn tại đường kính thép trong cột."},
      {true, "ednd", "256", "Sai dữ liệu về số nhánh thép đai trong cột."},
      {true, "ednd", "-1", "Sai dữ liệu về số nhánh thép đai trong cột."},
      {false, "cbdknnCot", "300", "Sai dữ liệu về đường kính thép nhỏ nhất dầm."},
      {false, "cbdklnCot", "1000", "Sai dữ liệu về đường kính thép lớn nhất dầm."},
      {false, "cbdklnCot", "0", "Không tồn tại đường kính thép trong dầm."},
      {false, "ednd", "300", "Sai dữ liệu về số nhánh thép đai trong dầm."},
      {false, "edac2", "", "Bạn chưa vào dữ liệu"},
      {false, "cbdklnCot", "abc", "Sai kiểu dữ liệu"},
      {false, "ednd", "1.5", "Sai kiểu dữ liệu"},
      {false, "edmcnn", "", "Bạn chưa vào dữ liệu"},
      {false, "edac1", "", "Bạn chưa vào dữ liệu"},
  };
  for (const Case &c : cases) {
    auto m = zultest::smallModel();
    // before is copied before the dialog exists, so the later comparison proves the staged record
    // of that kind was not touched.
    const Bien::TKe before = c.column ? m->PendingColumnDesign : m->PendingBeamDesign;
    std::unique_ptr<zulpre::ConcreteDesignDialog> d;
    if (c.column)
      d = std::make_unique<TfrmtkCot>(*m);
    else
      d = std::make_unique<TFrmTKDam>(*m);
    zultest::showFor(*d);
    // The field is looked up as a QWidget because it may be a line edit or an editable combo box,
    // which takes its text through setEditText.
    QWidget *field = d->findChild<QWidget *>(QString::fromLatin1(c.field));
    ASSERT_NE(field, nullptr) << c.field;
    if (auto *e = qobject_cast<QLineEdit *>(field))
      e->setText(qs(c.text));
    else
      qobject_cast<QComboBox *>(field)->setEditText(qs(c.text));
    // The focus is placed on the accept button first, so the focus check proves the refusal moved
    // it back.
    d->BitBtn1->setFocus();
    zul::ScriptedBoxes boxes;
    EXPECT_EQ(press(*d, d->BitBtn1), 0) << c.field << " " << c.text;
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message}) << c.field << " " << c.text;
    // The focus is back on the field (a list box's typed text included).
    QWidget *focus = d->focusWidget();
    // For a combo box the focus may land on its inner line edit, a child of the box, so a
    // descendant also counts.
    EXPECT_TRUE(focus == field || field->isAncestorOf(focus)) << c.field << " " << c.text;
    EXPECT_EQ(c.column ? m->PendingColumnDesign : m->PendingBeamDesign, before) << c.text;
    // The two counts are summed so that a group wrongly listed in either list shows up.
    EXPECT_EQ(m->ColumnDesignGroupCount + m->BeamDesignGroupCount, 0) << c.text;
  }
}

// The beam dialog has no fixity or layout boxes: the member is null and no child carries those
// names. Its group gets kind "DAM" with empty fixity and layout.
TEST(BeamDesignDialog, HasNoFixityOrLayoutAndListsABeamGroup) {
  auto m = zultest::smallModel();
  TFrmTKDam d(*m);
  zultest::showFor(d);
  EXPECT_EQ(d.windowTitle(), qs("Thiết kế dầm"));
  EXPECT_EQ(d.cbLienket, nullptr);
  EXPECT_EQ(d.findChild<QComboBox *>("cbLienket"), nullptr);
  EXPECT_EQ(d.findChild<QComboBox *>("Cbkdtc"), nullptr);
  m->PendingBeamDesign.EndFixity = "untouched";
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  ASSERT_EQ(m->BeamDesignGroupCount, 1);
  const Bien::TKe &g = m->BeamDesignGroups[1];
  EXPECT_EQ(g.DesignKind, "DAM");
  EXPECT_EQ(g.ConcreteGrade, 200);
  EXPECT_EQ(g.MainBarGroup, "AII");
  EXPECT_EQ(g.MinBarDiameter, 14);
  EXPECT_EQ(g.MaxBarDiameter, 25);
  EXPECT_EQ(g.StirrupGroup, "AI");
  EXPECT_EQ(g.StirrupLegs, 2);
  EXPECT_EQ(g.StirrupDiameter, 8);
  EXPECT_EQ(g.EndFixity, "");
  EXPECT_EQ(g.BarLayout, "");
  // The default ratio 0.04 still reaches the staged beam record.
  EXPECT_EQ(m->PendingBeamDesign.MinSteelRatio, 0.04);
  // The staging record of beams has no fixity: it is not written.
  EXPECT_EQ(m->PendingBeamDesign.EndFixity, "untouched");
  EXPECT_EQ(m->ColumnDesignGroupCount, 0);
}

TEST(DesignDialogs, EqualGroupsAreListedOnceAndAFullListRefuses) {
  auto m = zultest::smallModel();
  for (int k = 0; k < 2; ++k) {
    TfrmtkCot d(*m);
    zultest::showFor(d);
    ASSERT_EQ(press(d, d.BitBtn1), 1);
  }
  // Two accepts of the same defaults list only one group.
  EXPECT_EQ(m->ColumnDesignGroupCount, 1);

  // Fill the list with other groups; a new one is refused by the store, an
  // equal one is still taken.
  for (int k = 2; k <= Bien::kMaxListValues; ++k) {
    Bien::TKe g = m->ColumnDesignGroups[1];
    g.StirrupLegs = static_cast<uint8_t>(k);
    ASSERT_TRUE(Bien::AddColumnDesignGroup(*m, g));
  }
  const Bien::TKe before = m->PendingColumnDesign;
  TfrmtkCot d(*m);
  zultest::showFor(d);
  // Sixty legs make a group unlike any listed one, so the full list refuses it with one message
  // and the staged record stays as it was.
  d.ednd->setText("60");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(press(d, d.BitBtn1), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(m->ColumnDesignGroupCount, Bien::kMaxListValues);
  EXPECT_EQ(m->PendingColumnDesign, before);
  // Seven legs match a listed group, so the values are staged and no entry is added.
  d.ednd->setText("7");
  EXPECT_EQ(press(d, d.BitBtn1), 1);
  EXPECT_EQ(m->PendingColumnDesign.StirrupLegs, 7);
  EXPECT_EQ(m->ColumnDesignGroupCount, Bien::kMaxListValues);
}

// ComboBox3 holds 13 grades, is editable and starts on the first. Accepting unchanged stages the
// eleven box values as they were shown and lists one "DAN" group.
TEST(TrussDesignDialog, StartsWithTheFirstGradeAndStoresItsValuesUnchanged) {
  auto m = zultest::smallModel();
  TFrmTKDan d(*m);
  zultest::showFor(d);
  EXPECT_EQ(d.windowTitle(), qs("Thiết kế dàn"));
  EXPECT_EQ(d.ComboBox3->count(), 13);
  EXPECT_EQ(d.ComboBox3->itemText(12), "10XCHD-G");
  EXPECT_EQ(d.ComboBox3->currentText(), "BCT3KP2-G");
  EXPECT_TRUE(d.ComboBox3->isEditable());
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  const Bien::TKe &p = m->PendingTrussDesign;
  // expected and got use the same order, so each index pairs a record field with its value; the
  // failing index is printed with the message.
  const double expected[11] = {1, 1, 1, 21500, 12500, 30000, 0.3, 21000000, 120, 400, 0};
  const double got[11] = {p.WorkingConditionFactor, p.LengthFactorInPlane,
                          p.LengthFactorOutOfPlane, p.TensileStrength,
                          p.ShearStrength,          p.YieldLimit,
                          p.PoissonRatio,           p.ElasticModulus,
                          p.SlendernessLimitTension, p.SlendernessLimitCompression,
                          p.WeakenedArea};
  for (int k = 0; k < 11; ++k) EXPECT_EQ(got[k], expected[k]) << k;
  ASSERT_EQ(m->TrussDesignGroupCount, 1);
  EXPECT_EQ(m->TrussDesignGroups[1].DesignKind, "DAN");
  EXPECT_EQ(m->TrussDesignGroups[1].ElasticModulus, 21000000);

  // Written for element 2: compression before tension in LDG=.
  Bien::TKe &e = m->ModelElements[2].Design;
  e = p;
  e.DesignKind = "DAN";
  // GM= is the working condition factor, MXY= the two length factors and AGY= the weakened area.
  // LDG= lists compression 400 before tension 120, followed by R, RC, FY, PX and E.
  EXPECT_EQ(zultest::blockFrom(Bien::DataFileText(*m), "THIET KE"),
            "THIET KE\nDAN\n2 GM=1 MXY=1,1 AGY=0 LDG=400,120 R=21500 RC=12500 FY=30000 PX=0.3 "
            "E=21000000\n");
}

TEST(TrussDesignDialog, AGradeFillsTheStrengthBoxesAndTypedTextDoesNot) {
  auto m = zultest::smallModel();
  TFrmTKDan d(*m);
  zultest::showFor(d);
  d.Edit24->setText("0.25");
  // Choosing a grade by index fills Edit21, Edit22, Edit23 and Edit25 with that grade's values.
  // Edit24 keeps the 0.25 typed into it.
  d.ComboBox3->setCurrentIndex(d.ComboBox3->findText("09G2-G"));
  EXPECT_EQ(d.Edit21->text(), "29000");
  EXPECT_EQ(d.Edit22->text(), "17000");
  EXPECT_EQ(d.Edit23->text(), "30000");
  EXPECT_EQ(d.Edit25->text(), "21000000");
  EXPECT_EQ(d.Edit24->text(), "0.25");
  // Typed text in the editable box fills nothing, so the strengths of the last chosen grade stay.
  d.ComboBox3->setEditText("my steel");
  EXPECT_EQ(d.Edit21->text(), "29000");
  d.Edit18->setText("0.9");
  d.Edit28->setText("1.5");
  ASSERT_EQ(press(d, d.BitBtn1), 1);
  const Bien::TKe &p = m->PendingTrussDesign;
  EXPECT_EQ(p.TensileStrength, 29000);
  EXPECT_EQ(p.ShearStrength, 17000);
  EXPECT_EQ(p.PoissonRatio, 0.25);
  EXPECT_EQ(p.WorkingConditionFactor, 0.9);
  EXPECT_EQ(p.WeakenedArea, 1.5);

  // A box that is no number: the message, nothing stored, not even the
  // boxes read before it.
  d.Edit18->setText("0.8");
  // "4OO" uses the letter O, so it is no number.
  d.Edit27->setText("4OO");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(press(d, d.BitBtn1), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"});
  // The staged values are still those of the previous accept (400 and 0.9), not the 0.8 just typed
  // into Edit18.
  EXPECT_EQ(m->PendingTrussDesign.SlendernessLimitCompression, 400);
  EXPECT_EQ(m->PendingTrussDesign.WorkingConditionFactor, 0.9);
  EXPECT_EQ(m->TrussDesignGroupCount, 1);
}

// Every box of the truss dialog: empty, or text that is no number, gives the
// dialogs' message, stores nothing and puts the focus back on that box.
TEST(TrussDesignDialog, EveryBoxRefusesWhatIsNoNumber) {
  const char *const boxes[] = {"Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Edit23",
                               "Edit24", "Edit25", "Edit26", "Edit27", "Edit28"};
  const struct {
    const char *text;
    const char *message;
  } entries[] = {{"", "Bạn chưa vào dữ liệu"}, {"abc", "Sai kiểu dữ liệu"}, {"1,5", "Sai kiểu dữ liệu"}};
  for (const char *name : boxes) {
    for (const auto &entry : entries) {
      auto m = zultest::smallModel();
      const Bien::TKe before = m->PendingTrussDesign;
      TFrmTKDan d(*m);
      zultest::showFor(d);
      auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(name));
      ASSERT_NE(box, nullptr) << name;
      box->setText(qs(entry.text));
      // The focus is moved to the accept button first, so the later focus check proves the refusal
      // put it back on the box.
      d.BitBtn1->setFocus();
      zul::ScriptedBoxes shown;
      EXPECT_EQ(press(d, d.BitBtn1), 0) << name << " '" << entry.text << "'";
      EXPECT_EQ(shown.texts(), std::vector<std::string>{entry.message}) << name << " '" << entry.text << "'";
      EXPECT_EQ(d.focusWidget(), box) << name << " '" << entry.text << "'";
      EXPECT_EQ(m->PendingTrussDesign, before) << name;
      EXPECT_EQ(m->TrussDesignGroupCount, 0) << name;
    }
  }
}

// Each dialog's btketthuc button closes with 2 and stores nothing. Unlike leaving the
// architectural dialog, ResumeOperation keeps its 24.
TEST(DesignDialogs, LeavingChangesNothing) {
  auto m = zultest::smallModel();
  m->ResumeOperation = 24;
  TfrmtkCot column(*m);
  TFrmTKDam beam(*m);
  TFrmTKDan truss(*m);
  // The casts let all three dialog types share one initializer list.
  for (QDialog *d : {static_cast<QDialog *>(&column), static_cast<QDialog *>(&beam),
                     static_cast<QDialog *>(&truss)}) {
    zultest::showFor(*d);
    auto *quit = d->findChild<QPushButton *>("btketthuc");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), qs("&Thoát"));
    EXPECT_EQ(press(*d, quit), 2);
  }
  // A default TKe is what smallModel stages for all three kinds, so comparing against it proves no
  // leave wrote anything.
  const Bien::TKe none;
  EXPECT_EQ(m->PendingColumnDesign, none);
  EXPECT_EQ(m->PendingBeamDesign, none);
  EXPECT_EQ(m->PendingTrussDesign, none);
  EXPECT_EQ(m->ColumnDesignGroupCount + m->BeamDesignGroupCount + m->TrussDesignGroupCount, 0);
  EXPECT_EQ(m->ResumeOperation, 24);
}
