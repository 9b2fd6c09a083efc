// The converter's parameter dialogs and main window, opened offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "dxf/param_dialogs.h"
#include "common/test_util.h"
#include "platform/qt_layer.h"

#include <filesystem>

using namespace zuldxf;

namespace {

// Installs a modal hook for the guard's scope and clears it on destruction, so no later test runs
// with a stale hook. The lambdas here return std::nullopt for dialogs they do not handle.
struct HookGuard {
  explicit HookGuard(zul::ModalHook hook) { zul::setModalHook(std::move(hook)); }
  ~HookGuard() { zul::setModalHook({}); }
};

// item(row) is dereferenced without a check, so row must lie within the list's count.
std::string lineOf(QListWidget *list, int row) { return zul::u8(list->item(row)->text()); }

} // namespace

// Fields are right-aligned to widths 9, 15 and 11. "0" gets 8 leading spaces, and "Continuous"
// gets 5. A name longer than 9, like "LongLayerName", is not cut; the type column simply follows
// it.
TEST(ParamDialogs, LayerListLineFormat) {
  struct Case {
    const char *name, *type, *colour, *line;
  } cases[] = {
      {"0", "Continuous", "White", "        0     Continuous      White"},
      {"Defpoints", "Continuous", "blue", "Defpoints     Continuous       blue"},
      {"LongLayerName", "Hidden", "Red", "LongLayerName         Hidden        Red"},
  };
  for (const auto &c : cases) EXPECT_EQ(LayerListLine(c.name, c.type, c.colour), c.line);
}

// Shapes 1 to 8 map to table entries in a shuffled order; shape 7, for example, gives entry 7 and
// shape 2 gives entry 5.
TEST(ParamDialogs, ColourSquares) {
  // Square object number -> ColourTable entry, and the table's values.
  const int expected[9] = {0, 1, 5, 4, 3, 2, 8, 7, 6};
  for (int shape = 1; shape <= 8; ++shape)
    EXPECT_EQ(ColourDialog::colourOfShape(shape), expected[shape]) << shape;
  ColourChoice choice;
  LayerDialog layers(choice);
  const std::pair<const char *, std::uint32_t> table[9] = {
      {"", 0},           {"Red", 0x0000FF},     {"Yellow", 0x00FFFF},
      {"Green", 0x008000}, {"Gray", 0x808080}, {"Blue", 0xFF0000},
      {"Magenta", 0xFF00FF}, {"White", 0xFFFFFF}, {"Black", 0x000000}};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(choice.ColourTable[static_cast<size_t>(i)].Name, table[i].first);
    EXPECT_EQ(choice.ColourTable[static_cast<size_t>(i)].Value, table[i].second);
  }
  // Entries 9 to 12 exist but carry no name.
  for (int i = 9; i <= 12; ++i) EXPECT_EQ(choice.ColourTable[static_cast<size_t>(i)].Name, "");
  EXPECT_EQ(choice.ChosenColour, 0);
}

TEST(ParamDialogs, LayerListSelectChangeAndReopen) {
  ColourChoice choice;
  LayerDialog dlg(choice);
  // FormShow and FormActivate are both called before the list holds its five rows.
  dlg.FormShow();
  dlg.FormActivate();
  ASSERT_EQ(dlg.ListBox1->count(), 5);
  EXPECT_EQ(lineOf(dlg.ListBox1, 3), "Defpoints     Continuous       blue");
  EXPECT_EQ(dlg.sampleColour(), 0xFFFFFFu);

  // The row's colour word is lower-case "blue", yet it still selects entry 5. BitBtn3Click then
  // writes the line back with the table's spelling, "Blue".
  dlg.ListBox1->setCurrentRow(3);
  dlg.ListBox1Click();
  EXPECT_EQ(zul::u8(dlg.Edit1->text()), "Defpoints");
  EXPECT_EQ(zul::u8(dlg.ComboBox1->currentText()), "Continuous");
  EXPECT_EQ(choice.ChosenColour, 5);
  EXPECT_EQ(dlg.sampleColour(), 0xFF0000u);
  dlg.BitBtn3Click();
  EXPECT_EQ(lineOf(dlg.ListBox1, 3), "Defpoints     Continuous       Blue");

  // The picker: a press on the white square chooses 7 and closes it.
  {
    // The hook presses square 7 inside the picker and answers with the picker's own result. Any
    // other dialog gets nullopt.
    HookGuard hook([](QDialog &d) -> std::optional<int> {
      auto *picker = qobject_cast<ColourDialog *>(&d);
      if (!picker) return std::nullopt;
      picker->pressShape(7);
      return picker->result();
    });
    dlg.btMauLuoiClick();
  }
  EXPECT_EQ(choice.ChosenColour, 7);
  EXPECT_EQ(dlg.sampleColour(), 0xFFFFFFu);
  dlg.BitBtn3Click();
  EXPECT_EQ(lineOf(dlg.ListBox1, 3), "Defpoints     Continuous      White");

  // An unknown colour word leaves the choice; reopening keeps the lines.
  dlg.ListBox1->item(1)->setText(zul::qs(LayerListLine("Thep", "Hidden", "Orange")));
  dlg.ListBox1->setCurrentRow(1);
  dlg.ListBox1Click();
  EXPECT_EQ(choice.ChosenColour, 7);
  EXPECT_EQ(zul::u8(dlg.ComboBox1->currentText()), "Hidden");
  // Reopening must keep row 3's edited colour, while Edit1 shows the first row's name, "0".
  dlg.FormShow();
  dlg.FormActivate();
  EXPECT_EQ(dlg.ListBox1->count(), 5);
  EXPECT_EQ(lineOf(dlg.ListBox1, 3), "Defpoints     Continuous      White");
  EXPECT_EQ(zul::u8(dlg.Edit1->text()), "0");
}

TEST(ParamDialogs, PickerClosedWithoutChoiceAndClickWithoutSelection) {
  ColourChoice choice;
  LayerDialog dlg(choice);
  dlg.FormShow();
  dlg.FormActivate();
  // The hook answers 0 without pressing a square, so both the colour and the sample stay
  // unchanged.
  HookGuard hook([](QDialog &) -> std::optional<int> { return 0; });
  dlg.btMauLuoiClick();
  EXPECT_EQ(choice.ChosenColour, 0);
  EXPECT_EQ(dlg.sampleColour(), 0xFFFFFFu);
  // With no row selected, neither click may alter row 0.
  dlg.ListBox1->setCurrentRow(-1);
  dlg.ListBox1Click();
  dlg.BitBtn3Click();
  EXPECT_EQ(lineOf(dlg.ListBox1, 0), "        0     Continuous      White");
}

TEST(ParamDialogs, ScaleChoices) {
  ScaleDialog dlg;
  struct Case {
    int i1, i2, i3, frame, section;
    double text;
  } cases[] = {{0, 0, 0, 20, 20, 2.5}, {1, 1, 1, 25, 25, 3.0}, {2, 0, 0, 30, 20, 2.5},
               {3, 1, 0, 40, 25, 2.5}, {4, 0, 1, 50, 20, 3.0}};
  // Each case sets all three combos before BitBtn1Click. Index 4 of ComboBox1 gives frame 50,
  // index 1 of ComboBox2 gives section 25, and index 1 of ComboBox3 gives text height 3.0.
  for (const auto &c : cases) {
    dlg.ComboBox1->setCurrentIndex(c.i1);
    dlg.ComboBox2->setCurrentIndex(c.i2);
    dlg.ComboBox3->setCurrentIndex(c.i3);
    dlg.BitBtn1Click();
    EXPECT_EQ(dlg.DialogFrameScale, c.frame);
    EXPECT_EQ(dlg.DialogSectionScale, c.section);
    EXPECT_DOUBLE_EQ(dlg.DialogTextHeight, c.text);
  }
  // The last case left frame 50, and index -1 must not overwrite it.
  dlg.ComboBox1->setCurrentIndex(-1);
  dlg.BitBtn1Click();
  EXPECT_EQ(dlg.DialogFrameScale, 50); // no selection: unchanged
}

TEST(ParamDialogs, MainWindowMenusOpenEveryDialog) {
  int roads = 0;
  // The callback counts how many times D1Click runs the conversion.
  ConverterWindow window([&roads] { ++roads; });
  EXPECT_EQ(zul::u8(window.windowTitle()), "Xuất ra file DXF");
  EXPECT_FALSE(window.ParamMenu->menuAction()->isEnabled());
  EXPECT_FALSE(window.D1->isEnabled());
  ASSERT_EQ(window.FileMenu->actions().size(), 3);
  EXPECT_TRUE(window.FileMenu->actions()[1]->isSeparator());

  zultest::TempDir dir;
  // The folder name holds a dot. chosenBaseName must drop only the file's extension and return
  // a.b/proj, not cut at the folder's dot.
  std::filesystem::create_directory(dir.file("a.b"));
  zultest::writeAll(dir.file("a.b/proj.zul"), "x");
  std::vector<std::string> opened;
  // Every dialog title is recorded. The file dialog is pointed at proj.zul in the temporary folder
  // and accepted; any other dialog returns 1.
  HookGuard hook([&opened, &dir](QDialog &d) -> std::optional<int> {
    opened.push_back(zul::u8(d.windowTitle()));
    if (auto *files = qobject_cast<QFileDialog *>(&d)) {
      files->setDirectory(zul::qs(dir.file("a.b")));
      files->selectFile(QStringLiteral("proj.zul"));
      return QDialog::Accepted;
    }
    return 1;
  });
  // Choosing a file enables the parameter menu, and D1 is enabled only after the parameter dialogs
  // have run.
  window.csliu1Click();
  EXPECT_TRUE(window.ParamMenu->menuAction()->isEnabled());
  EXPECT_EQ(window.chosenBaseName(), dir.file("a.b/proj"));
  window.Lpv1Click();
  window.Ccthngskhc1Click();
  EXPECT_TRUE(window.D1->isEnabled());
  window.Kchthc1Click();
  window.D1Click();
  EXPECT_EQ(roads, 1);
  // Five clicks open four dialogs; the last two titles are the same.
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[1], "Tham số chương trình");
  EXPECT_EQ(opened[2], "Các thông số ghi kích thước");
  EXPECT_EQ(opened[3], "Các thông số ghi kích thước");
  // The scale dialog keeps its own values and nothing else.
  EXPECT_EQ(window.ts_tile->DialogFrameScale, 0);
}

TEST(ParamDialogs, EachDialogOpensOffscreen) {
  ColourChoice choice;
  LayerDialog layers(choice);
  ScaleDialog scales;
  DimensionDialog dims;
  ColourDialog picker(choice);
  // Each dialog is shown and hidden directly, with no hook, and must report itself visible while
  // shown.
  for (QDialog *d : std::initializer_list<QDialog *>{&layers, &scales, &dims, &picker}) {
    d->show();
    EXPECT_TRUE(d->isVisible());
    d->hide();
  }
  EXPECT_EQ(layers.ListBox1->count(), 5); // FormShow ran on showing
}
