// zultool edit on the geometric editing: adding by coordinates, copy, move,
// divide, mirror and the renumbering after them. Projects and expected
// blocks are written by hand from the coordinates.
#include <gtest/gtest.h>

#include <string>

#include "edit_run.h"

using zultest::crlf;
using zultest::runEdit;

namespace {

const char *const kDuplicate = "Phần tử đã tồn tại, bạn không thể nhập thêm vào được !\n";

// The part of a data file from its line `from` to the next blank line, LF.
std::string block(const std::string &zul, const std::string &from) {
  const size_t at = zul.find(from + "\r\n");
  if (at == std::string::npos) return {};
  std::string text = zul.substr(at, zul.find("\r\n\r\n", at) + 2 - at);
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

std::string project(const std::string &nodes, const std::string &elements, const std::string &rest = "") {
  return "C Chuong trinh tinh toan khung phang\nHE THONG\nDONVI=T,M PHANTICH=TH,CT\n\nNUT\n" + nodes +
         "\nPHAN TU\n" + elements + "\n" + rest + "KET THUC\n";
}

// A beam (0,0)-(6,0) and a column (0,0)-(0,3), each with its section.
const std::string kBeamAndColumn = project("1 0 0\n2 6 0\n3 0 3\n", "1 1 2\n2 1 3\n",
                                           "TIET DIEN\n1 TD=CN 0.2,0.4\n2 TD=CN 0.3,0.3\n\n");

// The same with a load on the beam.
std::string loadedBeam(const std::string &load) {
  return project("1 0 0\n2 6 0\n3 0 3\n", "1 1 2\n2 1 3\n",
                 "TAI TRONG 1\nTH TAI 1 TINH TAI\nTAITHANH\n1 KIEU=" + load + "\n\n");
}

} // namespace

TEST(EditGeometry, AddingByCoordinatesCutsTheElementAnEndFallsInside) {
  const auto r = runEdit("-", "add 0 0 6 0\nadd 3 0 3 4\nadd 3 0 3 4\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, kDuplicate);
  EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=4 elements=3\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 6 0\n3 3 0\n4 3 4\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 3\n2 3 4\n3 3 2\n");
  EXPECT_EQ(r.mct, crlf("1 3\n2 3\n3 3\n"));
}

TEST(EditGeometry, TypedCoordinatesAreReadByTheFieldReaders) {
  const auto r = runEdit("-", "add abc 0 1 1\nadd 0 0 \"\" 1\nadd 2 2 2 2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu\nBạn chưa vào dữ liệu\nHai nút trùng nhau, không tạo được phần tử\n");
  EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=0 elements=0\n");
}

TEST(EditGeometry, AnEndInsideALoadedElementIsRefusedWithNothingLeft) {
  // A distributed load, or a concentrated one alone.
  for (const char *load : {"PHANBODP 0,6,-1,-1", "TAPTRUNGDP 2,0,-5,0"}) {
    const auto r = runEdit(loadedBeam(load), "add 3 0 3 4\nstate\ncollect 19 pick 0 1.5\ncopy 3 0\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Bạn không thể nhập thêm được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực\n"
                     "Bạn không thể sao chép được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực\n")
        << load;
    EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=3 elements=2\n") << load;
    EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 6 0\n3 0 3\n") << load;
    EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 1 3\n") << load;
  }
}

TEST(EditGeometry, ACopiedColumnCutsTheBeamItsFootLandsIn) {
  const auto r = runEdit(kBeamAndColumn, "collect 19 pick 0 1.5\nstate\ncopy 3 0\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=19 pick=3/1 case=0 selected=1/0 nodes=3 elements=2\n"
                   "op=0 pick=3/1 case=0 selected=0/0 nodes=5 elements=4\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 6 0\n3 0 3\n4 3 0\n5 3 3\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 4\n2 1 3\n3 4 5\n4 4 2\n");
  // The copy carries the column's section, the beam's second piece the beam's.
  EXPECT_EQ(block(r.zul, "TIET DIEN"), "TIET DIEN\n1,4 TD=CN 0.2,0.4\n2,3 TD=CN 0.3,0.3\n");
}

TEST(EditGeometry, ACopyThatCutsABeamStillToBeCopiedCopiesTheWholeBeam) {
  // A column (0,0)-(0,3) and a beam (1,3)-(6,3), picked in this order and
  // copied by (3, 3): the column's copy (3,3)-(3,6) cuts the beam at (3,3),
  // and the beam is copied in its two parts, (4,6)-(6,6) and (6,6)-(9,6).
  const std::string frame = project("1 0 0\n2 0 3\n3 1 3\n4 6 3\n", "1 1 2\n2 3 4\n",
                                    "TIET DIEN\n1 TD=CN 0.3,0.3\n2 TD=CN 0.2,0.4\n\n");
  const auto r = runEdit(frame, "collect 19 pick 0 1.5\ncollect 19 pick 4 3\nstate\ncopy 3 3\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=19 pick=3/1 case=0 selected=2/0 nodes=4 elements=2\n"
                   "op=0 pick=3/1 case=0 selected=0/0 nodes=9 elements=6\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 0 3\n3 1 3\n4 6 3\n5 3 3\n6 3 6\n7 4 6\n8 6 6\n9 9 6\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 3 5\n3 5 6\n4 5 4\n5 7 8\n6 8 9\n");
  EXPECT_EQ(block(r.zul, "TIET DIEN"), "TIET DIEN\n1,3 TD=CN 0.3,0.3\n2,4,5,6 TD=CN 0.2,0.4\n");
  EXPECT_EQ(r.mct, crlf("1 3\n2 3\n3 3\n4 3\n5 3\n6 3\n"));

  // Two posts (0,0)-(0,3) and (3,0)-(3,2) and a beam (1,3)-(9,3), all in
  // table order: the posts' copies cut the beam at (3,3) and its piece at
  // (6,3); the beam's copy runs from (4,6) to (12,6) in three parts.
  const auto three = runEdit(project("1 0 0\n2 0 3\n3 3 0\n4 3 2\n5 1 3\n6 9 3\n", "1 1 2\n2 3 4\n3 5 6\n"),
                             "collect 19 list all\ncopy 3 3\nstate\n");
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(three.err, "");
  EXPECT_EQ(three.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=14 elements=10\n");
  EXPECT_EQ(block(three.zul, "NUT"), "NUT\n1 0 0\n2 0 3\n3 3 0\n4 3 2\n5 1 3\n6 9 3\n7 3 3\n8 3 6\n"
                                     "9 6 3\n10 6 5\n11 4 6\n12 6 6\n13 9 6\n14 12 6\n");
  EXPECT_EQ(block(three.zul, "PHAN TU"),
            "PHAN TU\n1 1 2\n2 3 4\n3 5 7\n4 7 8\n5 7 9\n6 9 10\n7 9 6\n8 11 12\n9 12 13\n10 13 14\n");
}

TEST(EditGeometry, ACopyOntoItselfIsRefusedOncePerElement) {
  const auto r = runEdit(kBeamAndColumn, "collect 19 list all\ncopy 0 0\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, std::string(kDuplicate) + kDuplicate);
  EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=3 elements=2\n");
}

TEST(EditGeometry, MovingNodes) {
  // The beam's end node to x = 5, then to x = 4: the load reaches 5 m.
  const auto r = runEdit(loadedBeam("PHANBODP 0,5,-1,-1"),
                         "collect 20 pick 6 0\nmove -1 0\ncollect 20 pick 5 0\nmove -1 0\n"
                         "collect 20 window -1 -1 1 4\nmove 0 0\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The window holds nodes 1 and 3; moved by nothing each lands on itself,
  // which is no other node.
  EXPECT_EQ(r.err, "Tải trọng trên phần tử có chiều dài lớn hơn phần tử\n");
  EXPECT_EQ(r.out, "op=0 pick=1/4 case=0 selected=0/0 nodes=3 elements=2\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 5 0\n3 0 3\n");
  // Onto another node: refused.
  const auto onto = runEdit(kBeamAndColumn, "collect 20 list 3\nmove 0 -3\n");
  ASSERT_EQ(onto.status, 0) << onto.err;
  EXPECT_EQ(onto.err, "Bạn không di chuyển được nút như vậy!\n");
  EXPECT_EQ(block(onto.zul, "NUT"), "NUT\n1 0 0\n2 6 0\n3 0 3\n");
}

TEST(EditGeometry, DividingByTheUsersLengths) {
  const auto r = runEdit(project("1 0 0\n2 3 4\n", "1 1 2\n"), "collect 37 pick 1.5 2\ndivide 2 1 4\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=0 pick=3/1 case=0 selected=0/0 nodes=3 elements=2\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 3 4\n3 0.6 0.8\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 3\n2 3 2\n");
}

TEST(EditGeometry, DividingIntoSevenKeepsTheSectionAndMaterial) {
  const auto r = runEdit(project("1 0 0\n2 7 0\n", "1 1 2\n",
                                 "TIET DIEN\n1 TD=CN 0.2,0.4\n\nVAT LIEU\n1 E=2900000 TLR=2.5 ALPHA=0.00001\n\n"),
                         "collect 37 list 1,1\ndivide 7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 7 0\n3 1 0\n4 2 0\n5 3 0\n6 4 0\n7 5 0\n8 6 0\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 3\n2 3 4\n3 4 5\n4 5 6\n5 6 7\n6 7 8\n7 8 2\n");
  EXPECT_EQ(block(r.zul, "TIET DIEN"), "TIET DIEN\n1,2,3,4,5,6,7 TD=CN 0.2,0.4\n");
  EXPECT_EQ(block(r.zul, "VAT LIEU"), "VAT LIEU\n1,2,3,4,5,6,7 E=2900000 TLR=2.5 ALPHA=0.00001\n");
  EXPECT_EQ(r.mct, crlf("1 3\n2 3\n3 3\n4 3\n5 3\n6 3\n7 3\n"));
}

TEST(EditGeometry, DivideRefusals) {
  // Elements 6 and 4 long.
  const std::string twoLengths = project("1 0 0\n2 6 0\n3 0 4\n", "1 1 2\n2 1 3\n");
  const char *tooMany = "Chương trình chỉ cho phép bạn tự chia phần tử ra dưới 5 đoạn !\n";
  struct Case {
    const char *script;
    std::string err;
  } cases[] = {
      {"collect 37 list 1,2\ndivide 2 1 1\n",
       "Bạn không thể chia 2 phần tử có chiều dài khác nhau thành những đoạn chia như nhau !\n"},
      {"collect 37 list 2,1\ndivide 2 1 1\n",
       "Bạn không thể chia 2 phần tử có chiều dài khác nhau thành những đoạn chia như nhau !\n"},
      {"collect 37 list 1\ndivide 2 4 2.1\n", "Chiều dài các đoạn chia chưa hợp lý, xin mời bạn vào lại !\n"},
      // The count shows the message when the user's lengths are chosen, and
      // "&Đồng ý" refuses it again.
      {"collect 37 list 1\ndivide 5 1 1 1 1\n", std::string(tooMany) + tooMany},
      {"collect 37 list 1\ndivide 1\n", "Không chia cắt phần tử thành 1 phần tử\n"},
      {"collect 37 list 1\ndivide 2 0 1\n", "Sai kiểu dữ liệu\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(twoLengths, std::string(c.script) + "state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.err) << c.script;
    // The dialog is left with "&Huỷ bỏ": disarmed, the selection emptied.
    EXPECT_EQ(r.out, "op=0 pick=2/1 case=0 selected=0/0 nodes=3 elements=2\n") << c.script;
  }
}

TEST(EditGeometry, AllElementsForTheDivideStopAtTheFirstLoadedOne) {
  // Three elements in a row; the second carries a load.
  const std::string row = project("1 0 0\n2 2 0\n3 4 0\n4 6 0\n", "1 1 2\n2 2 3\n3 3 4\n",
                                  "TAI TRONG 1\nTH TAI 1 TINH TAI\nTAITHANH\n2 KIEU=PHANBODP 0,2,-1,-1\n\n");
  const auto r = runEdit(row, "collect 37 list all\nstate\ndivide 2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Trên phần tử bạn chọn tồn tại tải trọng thanh, bạn không thể chia cắt được phần tử này !\n");
  EXPECT_EQ(r.out, "op=37 pick=1/1 case=0 selected=1/0 nodes=4 elements=3\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 5\n2 2 3\n3 3 4\n4 5 2\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 2 0\n3 4 0\n4 6 0\n5 1 0\n");
}

TEST(EditGeometry, MirroringHalfAPortal) {
  const std::string half = project("1 0 0\n2 0 3\n3 3 3\n4 3 0\n", "1 1 2\n2 2 3\n3 3 4\n");
  const auto r = runEdit(half, "collect 38 pick 0 1.5\ncollect 38 pick 1.5 3\nstate\nmirror element 3 1.5\nstate\n"
                               "mirror element 3 1.5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=38 pick=3/1 case=0 selected=2/0 nodes=4 elements=3\n"
                   "op=39 pick=3/1 case=0 selected=0/0 nodes=6 elements=5\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 0 3\n3 3 3\n4 3 0\n5 6 0\n6 6 3\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 2 3\n3 3 4\n4 5 6\n5 6 3\n");
  // The same by two points on the axis; through one point twice the axis is
  // refused and waits for two valid points.
  const auto points = runEdit(half, "collect 38 window -1 -1 3.5 3.5\ncollect 38 list 3\n"
                                    "collect 38 pick 0 1.5\nmirror points 3 3 3 3\nstate\n"
                                    "mirror points 3 3 3 0\nstate\n");
  ASSERT_EQ(points.status, 0) << points.err;
  EXPECT_EQ(points.err, "Hai nút trùng nhau, không được chọn như vậy!\n");
  EXPECT_EQ(points.out, "op=39 pick=4/1 case=0 selected=1/0 nodes=4 elements=3\n"
                        "op=39 pick=4/1 case=0 selected=0/0 nodes=6 elements=4\n");
  EXPECT_EQ(block(points.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 2 3\n3 3 4\n4 5 6\n");
}

TEST(EditGeometry, AMirroredEndInsideAnElementCutsIt) {
  // Half a portal and a beam (3,3)-(9,3) to its right. The left column
  // mirrored about the right one stands at x = 6, its top inside the beam:
  // the beam is cut there. With a load on the beam the image is refused.
  const std::string frame = "1 0 0\n2 0 3\n3 3 3\n4 3 0\n5 9 3\n";
  const std::string elements = "1 1 2\n2 2 3\n3 3 4\n4 3 5\n";
  const auto r = runEdit(project(frame, elements), "collect 38 pick 0 1.5\nmirror element 3 1.5\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=39 pick=3/1 case=0 selected=0/0 nodes=7 elements=6\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 0 3\n3 3 3\n4 3 0\n5 9 3\n6 6 0\n7 6 3\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 2 3\n3 3 4\n4 3 7\n5 6 7\n6 7 5\n");
  EXPECT_EQ(r.mct, crlf("1 3\n2 3\n3 3\n4 3\n5 3\n6 3\n"));

  const auto loaded = runEdit(project(frame, elements,
                                      "TAI TRONG 1\nTH TAI 1 TINH TAI\nTAITHANH\n4 KIEU=PHANBODP 0,6,-1,-1\n\n"),
                              "collect 38 pick 0 1.5\nmirror element 3 1.5\nstate\n");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.err, "Bạn không thể tạo phần tử đối xứng vì trên phần tử bị bẻ gẫy có tồn tại lực\n");
  EXPECT_EQ(loaded.out, "op=39 pick=3/1 case=0 selected=0/0 nodes=5 elements=4\n");
  EXPECT_EQ(block(loaded.zul, "PHAN TU"), "PHAN TU\n" + elements);
}

TEST(EditGeometry, AMovedNodeInsideAnElementIsRefused) {
  // A free post (3,2)-(3,5) over the beam (0,0)-(6,0): its foot moved down
  // by 2 would lie on the beam unjoined.
  const auto r = runEdit(project("1 0 0\n2 6 0\n3 3 2\n4 3 5\n", "1 1 2\n2 3 4\n"),
                         "collect 20 pick 3 2\nmove 0 -2\nstate\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "Bạn không di chuyển được nút như vậy!\n");
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 6 0\n3 3 2\n4 3 5\n");

  // A post (0,0)-(0,3) and a strut (-0.5,1)-(-2,1); a window holds the
  // post's top (node 2) and the strut's end (node 3), moved by (1,1). Node 2
  // goes first, to (1,4); node 3 would then come to (0.5,2), inside the post
  // that node 2 stretched and that moves no more: refused, it stays.
  const auto stretched = runEdit(project("1 0 0\n2 0 3\n3 -0.5 1\n4 -2 1\n", "1 1 2\n2 3 4\n"),
                                 "collect 20 window -1 0.5 0.5 3.5\nmove 1 1\nstate\n");
  ASSERT_EQ(stretched.status, 0) << stretched.err;
  EXPECT_EQ(stretched.err, "Bạn không di chuyển được nút như vậy!\n");
  EXPECT_EQ(block(stretched.zul, "NUT"), "NUT\n1 0 0\n2 1 4\n3 -0.5 1\n4 -2 1\n");
  EXPECT_EQ(block(stretched.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 3 4\n");
}

TEST(EditGeometry, RenumberingAfterADivideKeepsCoincidentNodesApart) {
  // The column stands on node 3 at (2, 0); dividing the beam makes node 5
  // there too. Renumbered: node 1 -> 1, 3 -> 2, 5 -> 3, 2 -> 4, 4 -> 5.
  const auto r = runEdit(project("1 0 0\n2 4 0\n3 2 0\n4 2 3\n", "1 1 2\n2 3 4\n"),
                         "collect 37 pick 1 0\ndivide 2\nmenu NutClick\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n4 4 0\n2 2 0\n5 2 3\n3 2 0\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 3\n2 2 5\n3 3 4\n");
}

TEST(EditGeometry, ScriptLinesTheVerbsDoNotTake) {
  for (const char *line : {"collect 5 pick 0 0\n", "collect 20 list parallel-x\n", "collect 19 pick 0\n",
                           "mirror axis 0 0\n", "add 0 0 1\n"}) {
    const auto r = runEdit("-", line);
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
  }
}

TEST(EditGeometry, TheSelectionDialogsFillTheDivideAndMirrorSelections) {
  // Half a portal: "Song song Y" takes both columns, "Song song X" the beam.
  const std::string half = project("1 0 0\n2 0 3\n3 3 3\n4 3 0\n", "1 1 2\n2 2 3\n3 3 4\n");
  const auto r = runEdit(half, "collect 38 list parallel-y\nstate\nmirror element 1.5 3\n"
                               "collect 37 list parallel-x\nstate\ndivide 3\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "op=38 pick=6/1 case=0 selected=2/0 nodes=4 elements=3\n"
                   "op=37 pick=5/1 case=0 selected=1/0 nodes=6 elements=5\n");
  // The columns mirrored about the beam (y = 3): (0,6)-(0,3) on node 2 and
  // (3,3)-(3,6) on node 3. Then the beam in three: nodes at x = 1 and 2.
  EXPECT_EQ(block(r.zul, "NUT"), "NUT\n1 0 0\n2 0 3\n3 3 3\n4 3 0\n5 0 6\n6 3 6\n7 1 3\n8 2 3\n");
  EXPECT_EQ(block(r.zul, "PHAN TU"), "PHAN TU\n1 1 2\n2 2 7\n3 3 4\n4 5 2\n5 3 6\n6 7 8\n7 8 3\n");
}
