// Joining the elevation and the section sheet into one drawing.
#include <gtest/gtest.h>

#include "dxf/merge.h"

using namespace zuldxf;

namespace {

// A drawing with `blocks` dimension blocks, each named by one DIMENSION, and
// a LINE on `layer` before them.
Drawing drawing(int blocks, const std::string &layer) {
  // The tables come from the defaults with `layer` at index 1. Each block and its DIMENSION get
  // their name through dimensionBlockName, which lets the merge renumber them, and
  // dimensionBlockCount tells it how many names were used.
  Drawing d;
  DrawingParams p;
  SetTableDefaults(p);
  p.LayerNames[1] = layer;
  WriteTablesSection(d.tables, p);
  WriteDxfLine(d.entities, layer, 0, 0, 1, 1);
  for (int n = 0; n < blocks; ++n) {
    d.blocks.group("  0", "BLOCK");
    d.blocks.group("  8", "0");
    d.blocks.dimensionBlockName("  2", n);
    d.blocks.group("  3", "*D");
    WriteDxfText(d.blocks, layer, layer, 0, 0, 1, 0, 1, "ROMANS");
    d.blocks.group("  0", "ENDBLK");
    d.blocks.group("  8", "0");
    d.entities.group("  0", "DIMENSION");
    d.entities.group("  8", layer);
    d.entities.dimensionBlockName("  2", n);
  }
  d.dimensionBlockCount = blocks;
  return d;
}

// Collects the value line after each occurrence of codeLine. The match needs the CRLF before the
// code, so a code on the very first line is not seen.
std::vector<std::string> valuesAfter(const std::string &bytes, const std::string &codeLine) {
  std::vector<std::string> out;
  std::string key = "\r\n" + codeLine + "\r\n";
  for (size_t p = bytes.find(key); p != std::string::npos; p = bytes.find(key, p + 1)) {
    size_t start = p + key.size();
    out.push_back(bytes.substr(start, bytes.find("\r\n", start) - start));
  }
  return out;
}

size_t count(const std::string &bytes, const std::string &what) {
  size_t n = 0;
  // Searching again from p + 1 counts overlapping matches too.
  for (size_t p = bytes.find(what); p != std::string::npos; p = bytes.find(what, p + 1)) ++n;
  return n;
}

} // namespace

TEST(Merge, SheetBlocksNumberedAfterTheFrame) {
  Drawing frame = drawing(3, "0");
  Drawing sheet = drawing(4, "0");
  // The frame has 3 blocks and the sheet 4, so the sheet's *D0 to *D3 become *D3 to *D6. This
  // happens both in BLOCKS and in the DIMENSION references under ENTITIES.
  std::string m = MergeDrawings(frame, sheet);
  EXPECT_EQ(valuesAfter(m, "  2"),
            (std::vector<std::string>{"TABLES", "LTYPE", "CONTINUOUS", "HIDDEN", "LAYER", "0", "thep", "text",
                                      "DEFPOINTS", "Gchan", "STYLE", "ROMANS", "ROMANC", "ROMAND", "STANDARD",
                                      "DIMSTYLE", "CTVORP", "BLOCKS", "*D0", "*D1", "*D2", "*D3", "*D4", "*D5",
                                      "*D6", "ENTITIES", "*D0", "*D1", "*D2", "*D3", "*D4", "*D5", "*D6"}));
  // 7 blocks, 2 line types and 4 style fonts give 7 + 2 + 4 = 13 values after code 3.
  EXPECT_EQ(valuesAfter(m, "  3").size(), 7u + 2u + 4u); // blocks, line types, style fonts
  EXPECT_EQ(count(m, "\r\n*D\r\n"), 7u);
  // The sections of the two drawings are joined into one each, not repeated.
  EXPECT_EQ(count(m, "HEADER"), 1u);
  EXPECT_EQ(count(m, "\r\nBLOCKS\r\n"), 1u);
  EXPECT_EQ(count(m, "\r\nENTITIES\r\n"), 1u);
  EXPECT_TRUE(m.ends_with("\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
}

// Layer names and texts equal to the words of the file's structure, and
// drawings without dimension blocks.
TEST(Merge, StructuralWords) {
  for (int frameBlocks : {0, 2})
    for (int sheetBlocks : {0, 1}) {
      // Layer names equal to ENDBLK and BLOCKS show up as values. The merge must not take them for
      // structure, and the expected names are listed twice, once for the blocks and once for the
      // dimensions.
      Drawing frame = drawing(frameBlocks, "ENDBLK");
      Drawing sheet = drawing(sheetBlocks, "BLOCKS");
      std::string m = MergeDrawings(frame, sheet);
      std::vector<std::string> names;
      for (const std::string &v : valuesAfter(m, "  2"))
        if (v.rfind("*D", 0) == 0) names.push_back(v);
      std::vector<std::string> expected;
      for (int round = 0; round < 2; ++round)
        for (int n = 0; n < frameBlocks + sheetBlocks; ++n) expected.push_back("*D" + std::to_string(n));
      EXPECT_EQ(names, expected) << frameBlocks << " " << sheetBlocks;
      // Four sections are expected: header, tables, blocks and entities.
      EXPECT_EQ(count(m, "\r\nENDSEC\r\n"), 4u);
      EXPECT_EQ(count(m, "  0\r\nLINE\r\n"), 2u);
    }
}

// A sheet named on from the frame joins without renumbering, and gives the
// bytes of a sheet renumbered at the join.
TEST(Merge, SheetNumberedOnFromTheFrameJoinsAsIs) {
  for (int frameBlocks : {0, 3, 12}) {
    Drawing frame = drawing(frameBlocks, "0");
    Drawing sheet = drawing(4, "0");
    // The constructor's argument is the number that the first dimension block name takes. So this
    // sheet's names begin where the frame's end.
    Drawing onFrom(frameBlocks);
    {
      Drawing built = drawing(0, "0");
      onFrom.tables = built.tables;
    }
    WriteDxfLine(onFrom.entities, "0", 0, 0, 1, 1);
    for (int n = 0; n < 4; ++n) {
      onFrom.blocks.group("  0", "BLOCK");
      onFrom.blocks.group("  8", "0");
      onFrom.blocks.dimensionBlockName("  2", n);
      onFrom.blocks.group("  3", "*D");
      WriteDxfText(onFrom.blocks, "0", "0", 0, 0, 1, 0, 1, "ROMANS");
      onFrom.blocks.group("  0", "ENDBLK");
      onFrom.blocks.group("  8", "0");
      onFrom.entities.group("  0", "DIMENSION");
      onFrom.entities.group("  8", "0");
      onFrom.entities.dimensionBlockName("  2", n);
    }
    onFrom.dimensionBlockCount = 4;
    // held owns the strings that some pieces view, so it must outlive the loop that reads them.
    std::deque<std::string> held;
    std::string joined;
    for (std::string_view piece : MergedPieces(frame, onFrom, held)) joined += piece;
    EXPECT_EQ(held.size(), 1u); // the header alone: nothing renumbered
    EXPECT_EQ(joined, MergeDrawings(frame, sheet)) << frameBlocks;
  }
}

// A writer's text across many of its blocks, appended to another part way
// through one of its own, and renumbered: as the same lines in one string.
TEST(Merge, LongTextsKeepEveryByteAndName) {
  // b numbers its names from 5, so its first dimensionBlockName writes *D5.
  DxfOut a, b(5);
  std::string expectA, expectB;
  auto add = [](DxfOut &out, std::string &expect, int i) {
    // The values are 0 to 96 characters long, so lines of many sizes fall across the writer's
    // internal blocks.
    const std::string value(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
    out.group(" 10", value);
    expect += " 10\r\n" + value + "\r\n";
  };
  // a writes *D0 to *D19, one every 1000 lines. b writes *D5 to *D7, one every 3000 lines.
  for (int i = 0; i < 20000; ++i) {
    add(a, expectA, i);
    if (i % 1000 == 0) {
      a.dimensionBlockName("  2", i / 1000);
      expectA += "  2\r\n*D" + std::to_string(i / 1000) + "\r\n";
    }
  }
  for (int i = 0; i < 9000; ++i) {
    add(b, expectB, i);
    if (i % 3000 == 0) {
      b.dimensionBlockName("  2", i / 3000);
      expectB += "  2\r\n*D" + std::to_string(5 + i / 3000) + "\r\n";
    }
  }
  const std::string big(300000, 'x'); // longer than any block
  b.line(big);
  expectB += big + "\r\n";
  ASSERT_EQ(a.bytes(), expectA);
  ASSERT_EQ(b.bytes(), expectB);
  EXPECT_EQ(a.size(), expectA.size());
  a.append(b);
  ASSERT_EQ(a.bytes(), expectA + expectB);
  std::string renumbered = expectA + expectB;
  // The loop runs downward so that b's three names are replaced first, while expectA.size() - 2
  // still marks the join. a's own *D5 to *D7 come before the join, so the plain find reaches them.
  for (int n = 22; n >= 0; --n) { // the names written, each raised by 100
    const int written = n <= 19 ? n : 5 + (n - 20);
    const std::string from = "\r\n*D" + std::to_string(written) + "\r\n";
    const size_t at = n <= 19 ? renumbered.find(from) : renumbered.find(from, expectA.size() - 2);
    ASSERT_NE(at, std::string::npos) << n;
    renumbered.replace(at, from.size(), "\r\n*D" + std::to_string(written + 100) + "\r\n");
  }
  // bytes(100) raises every name by 100, while pieces gives the bytes as written. A copy renumbers
  // in the same way.
  EXPECT_EQ(a.bytes(100), renumbered);
  std::vector<std::string_view> pieces;
  a.pieces(pieces);
  std::string joined;
  for (std::string_view p : pieces) joined += p;
  EXPECT_EQ(joined, expectA + expectB);
  const DxfOut copy = a;
  EXPECT_EQ(copy.bytes(100), renumbered);
}
