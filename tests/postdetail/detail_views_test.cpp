// The detail click of the main view on the hand-made beam (beam_fixture.h,
// view scale 20: the beam from (1250, 19500) to (1450, 19500)): the form each
// view opens, what it shows, its answers (close, print, Enter, a failed
// print), a missing station-force file, and the envelope detail's factor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../postdiagrams/beam_fixture.h"
#include "platform/display_list.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "post/detail/detail_views.h"
#include "post/detail/element_forms.h"
#include "post/settings.h"

using namespace zulpost;
using beamtest::BeamProject;
using beamtest::BeamView;

namespace {

// What a shown form held, read while it was open.
struct SeenForm {
  std::string className, caption, title, panel;
  std::map<std::string, std::string> labels; // as the widgets show them
  std::vector<std::string> image;
  std::vector<zul::CanvasOp> imageOps;
  int imageWidth = 0, imageHeight = 0;
  int result = -1;
};

// Answers every detail form with `answer` (a button name, "enter",
// "escape", or a plain result) and keeps what it showed.
class FormAnswers {
public:
  explicit FormAnswers(std::string reply) : answer_(std::move(reply)) {
    zul::setModalHook([this](QDialog &d) -> std::optional<int> { return answer(d); });
  }
  ~FormAnswers() { zul::setModalHook(nullptr); }
  std::vector<SeenForm> seen;

private:
  std::optional<int> answer(QDialog &d) {
    auto *form = dynamic_cast<DetailForm *>(&d);
    if (!form) return std::nullopt;
    SeenForm s;
    s.className = form->metaObject()->className();
    s.caption = zul::u8(form->caption());
    s.title = zul::u8(form->windowTitle());
    s.panel = zul::u8(form->shownPanel());
    for (const auto &[name, text] : form->model()->labels())
      s.labels[name] = zul::u8(form->label(zul::qs(name))->text());
    if (form->Image) {
      s.image = form->Image->picture().figures();
      s.imageOps = form->Image->picture().ops();
      s.imageWidth = form->Image->width();
      s.imageHeight = form->Image->height();
    }
    if (answer_ == "btnIN") form->btnIN->click();
    else if (answer_ == "btnOK") form->btnOK->click();
    else if (answer_ == "enter" || answer_ == "escape") {
      QKeyEvent key(QEvent::KeyPress, answer_ == "enter" ? Qt::Key_Return : Qt::Key_Escape,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(form, &key);
    } else {
      form->done(std::stoi(answer_));
    }
    s.result = form->result();
    seen.push_back(s);
    return s.result;
  }
  std::string answer_;
};

void clickBeam(BeamView &v) {
  v.view().mnDetailClick();
  v.view().ImageMouseDown(MouseButton::Left, 1350, 19500);
}

bool has(const std::vector<std::string> &lines, const std::string &line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> linesOf(const std::vector<std::string> &figures) {
  std::vector<std::string> out;
  for (const std::string &f : figures)
    if (f.rfind("line ", 0) == 0) out.push_back(f);
  return out;
}

std::vector<std::string> textsOf(const zul::RecordedPrintJob &job) {
  return job.canvas.figures(zul::CanvasOp::Kind::Text);
}

} // namespace

// View 5: the moment form of element 7 with its station values, the frame's
// largest moment, the caption and the title; "&Thoát" prints nothing.
TEST(DetailViews, MomentFormOfTheBeamClosedPrintsNothing) {
  BeamProject beam;
  BeamView v(beam);
  v.view().btnMMClick();
  zul::RecordingPrinter printer;
  FormAnswers answers("btnOK");
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 1u);
  const SeenForm &f = answers.seen[0];
  EXPECT_EQ(f.className, "TfrmQuerymm");
  EXPECT_EQ(f.caption, "Chi tiết phần tử: 7");
  EXPECT_EQ(f.title, "Chi tiết nội lực cấu kiện");
  EXPECT_EQ(f.panel, "pnCN");
  EXPECT_EQ(f.labels.at("lbMMAX"), "10.000");
  EXPECT_EQ(f.labels.at("L18"), "4.375");
  EXPECT_EQ(f.labels.at("L48"), "10");
  EXPECT_EQ(f.labels.at("lbW"), "0.220");
  EXPECT_EQ(f.labels.at("lbL"), "10.000");
  // The white drawing area, the red axis, then the parabola's peak 42.5 above.
  ASSERT_GE(f.image.size(), 2u);
  EXPECT_EQ(f.image[0], "rect 0,0 320,130");
  EXPECT_EQ(f.image[1], "line 0,75 320,75");
  EXPECT_TRUE(has(f.image, "line 158,32 158,75"));
  EXPECT_EQ(f.result, kDetailClosed);
  EXPECT_EQ(printer.requests, 0);
  EXPECT_EQ(v.model().ViewMode, ViewMoment); // the view stays in detail mode
  EXPECT_EQ(v.model().MouseMode, MouseDetail);
}

// "&In" closes the moment form with 6 and the page follows: the sheet of
// the force pages with the largest-value line at x 1600 and the caption at
// x 1050, then the printed diagram and its table.
TEST(DetailViews, MomentFormPrintsItsPageAfterClosing) {
  BeamProject beam;
  BeamView v(beam);
  v.view().btnMMClick();
  zul::RecordingPrinter printer;
  FormAnswers answers("btnIN");
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].result, kDetailPrint);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const zul::RecordedPrintJob &job = printer.jobs.front();
  EXPECT_EQ(job.pageLine(), "page 2480 3508 portrait");
  const std::vector<std::string> texts = textsOf(job);
  EXPECT_TRUE(has(texts, "text 1600,1000 Giá trị Mô men lớn nhất: 10.000"));
  EXPECT_TRUE(has(texts, "text 1050,1000 Giá trị Mô men tại:"));
  EXPECT_TRUE(has(texts, "text 2130,3000 Chi tiết nội lực cấu kiện 7"));
  EXPECT_TRUE(has(texts, "text 1300,550 10.000")); // the table's 4/8 L
  // The peak 250 left of the axis at station 4 (y 1900).
  EXPECT_TRUE(has(job.canvas.figures(zul::CanvasOp::Kind::Line), "line 750,1900 1000,1900"));
}

// The axial and shear pages: the largest-value line at x 1550 and the
// caption at x 1000; only the axial page has the end labels.
TEST(DetailViews, AxialAndShearPages) {
  BeamProject beam;
  BeamView v(beam);
  zul::RecordingPrinter printer;
  FormAnswers answers("btnIN");
  v.view().btnLDClick();
  clickBeam(v);
  v.view().btnLCClick();
  clickBeam(v);
  ASSERT_EQ(printer.jobs.size(), 2u);
  const std::vector<std::string> axial = textsOf(printer.jobs[0]), shear = textsOf(printer.jobs[1]);
  EXPECT_TRUE(has(axial, "text 1550,1000 Giá trị lực dọc lớn nhất: 0.000"));
  EXPECT_TRUE(has(axial, "text 1000,1000 Giá trị lực dọc:"));
  EXPECT_TRUE(has(axial, "text 1050,950   N1 = "));
  EXPECT_TRUE(has(axial, "text 1100,950   N2 = "));
  EXPECT_TRUE(has(shear, "text 1550,1000 Giá trị lực cắt lớn nhất: 4.000"));
  EXPECT_TRUE(has(shear, "text 1000,1000 Giá trị lực cắt tại:"));
  EXPECT_FALSE(has(shear, "text 1050,950   N1 = "));
  EXPECT_EQ(answers.seen[0].className, "TfrmQuerynl");
  EXPECT_EQ(answers.seen[1].className, "TfrmQuerylc");
  EXPECT_EQ(answers.seen[1].labels.at("lbQMAX"), "4.000");
}

// The reversed twin in view 4: its shear diagram left the flag at 1, so the
// detail lays the stations out from node 2 (u(8) = -4 lies 42.5 below the
// axis at the node-1 end); the forward beam has u(0) = 4 above it there.
TEST(DetailViews, ShearDetailOfTheReversedTwin) {
  BeamProject forward, twin(true);
  BeamView f(forward), t(twin);
  FormAnswers answers("btnOK");
  for (BeamView *v : {&f, &t}) {
    v->view().btnLCClick();
    clickBeam(*v);
  }
  ASSERT_EQ(answers.seen.size(), 2u);
  // After the white area and the axis: node 1 to the offset point at its end.
  EXPECT_EQ(linesOf(answers.seen[0].image).at(1), "line 0,75 0,32");
  EXPECT_EQ(t.model().SlotOrderFlags[1], 1);
  EXPECT_EQ(linesOf(answers.seen[1].image).at(1), "line 0,75 0,118");
  EXPECT_EQ(answers.seen[1].labels.at("L08"), "4");
}

// The shear form of the beam: Q falls from 4 to -4, so the value at node 2
// stands 42.5 below the axis, where its text, written 10 below that point,
// would reach past the drawing area's lower edge. Each text of the area,
// measured in its font on the screen, lies inside the area.
TEST(DetailViews, TheShearFormKeepsItsTextsInsideItsDrawingArea) {
  BeamProject beam;
  BeamView v(beam);
  FormAnswers answers("btnOK");
  v.view().btnLCClick();
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 1u);
  const SeenForm &f = answers.seen[0];
  EXPECT_EQ(f.className, "TfrmQuerylc");
  EXPECT_EQ(f.imageWidth, 341);
  EXPECT_EQ(f.imageHeight, 136);
  zul::DisplayList measure;
  int texts = 0;
  for (const zul::CanvasOp &op : f.imageOps) {
    if (op.kind != zul::CanvasOp::Kind::Text) continue;
    ++texts;
    ASSERT_EQ(op.textAlign, (zul::TextAlign{zul::HAlign::Left, zul::VAlign::Top})) << op.str();
    measure.font = op.font;
    const zul::Point at = op.points.at(0);
    EXPECT_GE(at.x, 0) << op.str();
    EXPECT_GE(at.y, 0) << op.str();
    EXPECT_LE(at.x + measure.textWidth(op.text), f.imageWidth) << op.str();
    EXPECT_LE(at.y + measure.textHeight(op.text), f.imageHeight) << op.str();
  }
  EXPECT_EQ(texts, 3);
}

// View 1: the section form; its "&In" prints the section sheet while it is
// open, then closes it with 1.
TEST(DetailViews, SectionFormPrintsItsSheetAndCloses) {
  BeamProject beam;
  BeamView v(beam);
  v.view().btnKhungClick();
  zul::RecordingPrinter printer;
  FormAnswers answers("btnIN");
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 1u);
  const SeenForm &f = answers.seen[0];
  EXPECT_EQ(f.className, "TfrmQuery");
  EXPECT_EQ(f.caption, "frmQuery");
  EXPECT_EQ(f.title, "Chi tiết phần tử: 7");
  EXPECT_EQ(f.labels.at("lbH"), "0.500");
  EXPECT_EQ(f.labels.at("lbX2"), "10.000");
  EXPECT_EQ(f.labels.at("lbDV"), "T,M");
  EXPECT_TRUE(f.image.empty());
  EXPECT_EQ(f.result, kDetailClosed);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(has(textsOf(printer.jobs[0]), "text 2050,3000 Chi tiết nội lực cấu kiện 7"));
}

// A printer that fails: the port reports it once and the section form stays
// open (no result), so the user can close it or try again.
TEST(DetailViews, AFailedPrintIsReportedAndTheSectionFormStaysOpen) {
  BeamProject beam;
  BeamView v(beam);
  v.view().btnKhungClick();
  zul::RecordingPrinter printer;
  printer.refuse = zul::PrintStatus::Failed;
  FormAnswers answers("btnIN");
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].result, 0);
  ASSERT_EQ(v.boxes.shown.size(), 1u);
  EXPECT_EQ(v.boxes.shown[0].kind, zul::BoxKind::Error);
  EXPECT_TRUE(printer.jobs.empty());
}

// Enter closes a form as "&Thoát" does; Escape (the close box) closes it
// with 0; neither prints.
TEST(DetailViews, EnterAndTheCloseBoxPrintNothing) {
  BeamProject beam;
  BeamView v(beam);
  zul::RecordingPrinter printer;
  {
    FormAnswers enter("enter");
    v.view().btnMMClick();
    clickBeam(v);
    v.view().btnKhungClick();
    clickBeam(v);
    ASSERT_EQ(enter.seen.size(), 2u);
    EXPECT_EQ(enter.seen[0].result, kDetailClosed);
    EXPECT_EQ(enter.seen[1].result, kDetailClosed);
  }
  FormAnswers escape("escape");
  v.view().btnBDBClick();
  clickBeam(v);
  ASSERT_EQ(escape.seen.size(), 1u);
  EXPECT_EQ(escape.seen[0].result, 0);
  EXPECT_EQ(printer.requests, 0);
}

// Views 3 to 5 without the case's station-force file: the message with
// "Tiếp tục" at the click and no form, even on the element.
TEST(DetailViews, AMissingStationFileGivesTheMessageAndNoForm) {
  BeamProject beam;
  beam.remove(".vu1");
  BeamView v(beam);
  FormAnswers answers("btnOK");
  for (auto command : {&ResultView::btnLDClick, &ResultView::btnLCClick, &ResultView::btnMMClick}) {
    (v.view().*command)();
    v.boxes.clear();
    clickBeam(v);
    ASSERT_EQ(v.boxes.shown.size(), 1u);
    EXPECT_EQ(v.boxes.shown[0].text, kNoStationFileText);
    EXPECT_EQ(v.boxes.shown[0].button1, "Tiếp tục");
  }
  EXPECT_TRUE(answers.seen.empty());
}

// A click beside every element still reads the file into the station
// buffer, and opens nothing; views 2 and 8 have no detail; view 6 without a
// chosen component does nothing.
TEST(DetailViews, ClicksThatOpenNothing) {
  BeamProject beam;
  BeamView v(beam);
  FormAnswers answers("btnOK");
  v.view().btnLDClick();
  v.model().StationBuffer.clear();
  v.view().mnDetailClick();
  v.view().ImageMouseDown(MouseButton::Left, 1350, 19300);
  EXPECT_EQ(v.model().StationBuffer.size(), 27u);
  EXPECT_DOUBLE_EQ(v.model().StationBuffer[14], 10); // M at station 4
  v.view().btnTaiClick();
  clickBeam(v);
  v.view().btnCVClick();
  clickBeam(v);
  v.view().btnBDBClick();
  v.view().setChooserIndex(ChooserEnvelope, -1);
  clickBeam(v);
  EXPECT_TRUE(answers.seen.empty());
}

// The detail functions refuse an element index outside 1 .. the count.
TEST(DetailViews, AnIndexOutsideTheElementsOpensNoForm) {
  BeamProject beam;
  BeamView v(beam);
  FormAnswers answers("btnOK");
  const std::vector<double> values(27, 1.0);
  for (int index : {0, 2, -1}) {
    ShowElementDetail(v.model(), index);
    DetailFormModel form;
    ShowMomentDetail(v.model(), index, values, 2, form);
    ShowEnvelopeDetail(v.model(), ViewerSettings{}, index, 2, 1.0);
  }
  EXPECT_TRUE(answers.seen.empty());
}

// The envelope detail of M: the scale 0.3 x 200 / 10 = 6 from the case's
// largest moment, k = BDBao x 6 x 20 / 60 = 2 BDBao on the form, so curve 1's
// ordinate at station 4 (12) reaches 24 above the axis; "BDBao" 2 doubles
// it, a zoom step (x 1.1) makes it 26.4; a "BDBao" that is no number counts
// as 1 and is said.
TEST(DetailViews, EnvelopeDetailGrowsWithItsFactorAndTheZoom) {
  BeamProject beam;
  BeamView v(beam);
  v.view().setChooserIndex(ChooserEnvelope, 2);
  v.view().btnBDBClick();
  v.model().DrawScale = 20;
  FormAnswers answers("btnOK");
  clickBeam(v);
  beam.settings("[Heso]\r\nBDBao=2\r\n");
  clickBeam(v);
  beam.settings("[Heso]\r\nBDBao=1\r\n");
  v.model().DrawScale *= 1.1;
  clickBeam(v);
  v.boxes.clear();
  beam.settings("[Heso]\r\nBDBao=x\r\n");
  v.model().DrawScale = 20;
  clickBeam(v);
  ASSERT_EQ(answers.seen.size(), 4u);
  EXPECT_EQ(answers.seen[0].className, "TfrmQuerybao");
  EXPECT_EQ(answers.seen[0].caption, "Chi tiết phần tử: 7");
  EXPECT_EQ(answers.seen[0].title, "Chi tiết nội lực cấu kiện");
  EXPECT_EQ(answers.seen[0].labels.size(), 54u + 11u + 2u); // the table, the fields, the panel
  EXPECT_TRUE(has(answers.seen[0].image, "line 158,51 158,75"));
  EXPECT_TRUE(has(answers.seen[1].image, "line 158,27 158,75"));
  EXPECT_TRUE(has(answers.seen[2].image, "line 158,49 158,75"));
  EXPECT_TRUE(has(answers.seen[3].image, "line 158,51 158,75"));
  ASSERT_EQ(v.boxes.shown.size(), 1u);
  EXPECT_EQ(v.boxes.shown[0].text, FactorNotANumberText("BDBao"));
}

// The envelope page: no largest-value line and no caption; the curves at
// k = 6 x 20 / 10 = 12 on paper (curve 1 at station 4: 144 left of the
// axis) and the table.
TEST(DetailViews, EnvelopePage) {
  BeamProject beam;
  BeamView v(beam);
  v.view().setChooserIndex(ChooserEnvelope, 2);
  v.view().btnBDBClick();
  v.model().DrawScale = 20;
  zul::RecordingPrinter printer;
  FormAnswers answers("btnIN");
  clickBeam(v);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const std::vector<std::string> texts = textsOf(printer.jobs[0]);
  EXPECT_TRUE(has(texts, "text 2130,3000 Chi tiết nội lực cấu kiện 7"));
  EXPECT_TRUE(has(texts, "text 1700,160 12.000"));
  for (const std::string &t : texts) EXPECT_EQ(t.find("lớn nhất:"), std::string::npos) << t;
  EXPECT_TRUE(has(printer.jobs[0].canvas.figures(zul::CanvasOp::Kind::Line),
                  "line 856,1900 1000,1900"));
}
