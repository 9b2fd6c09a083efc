// Joining the elevation and the section sheet into one drawing.
#include <gtest/gtest.h>

#include "dxf/merge.h"

using namespace zuldxf;

namespace {

// A drawing with `blocks` dimension blocks, each named by one DIMENSION, and
// a LINE on `layer` before them.
Drawing drawing(int blocks, const std::string &layer) {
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
  for (size_t p = bytes.find(what); p != std::string::npos; p = bytes.find(what, p + 1)) ++n;
  return n;
}

} // namespace

TEST(Merge, SheetBlocksNumberedAfterTheFrame) {
  Drawing frame = drawing(3, "0");
  Drawing sheet = drawing(4, "0");
  std::string m = MergeDrawings(frame, sheet);
  EXPECT_EQ(valuesAfter(m, "  2"),
            (std::vector<std::string>{"TABLES", "LTYPE", "CONTINUOUS", "HIDDEN", "LAYER", "0", "thep", "text",
                                      "DEFPOINTS", "Gchan", "STYLE", "ROMANS", "ROMANC", "ROMAND", "STANDARD",
                                      "DIMSTYLE", "CTVORP", "BLOCKS", "*D0", "*D1", "*D2", "*D3", "*D4", "*D5",
                                      "*D6", "ENTITIES", "*D0", "*D1", "*D2", "*D3", "*D4", "*D5", "*D6"}));
  EXPECT_EQ(valuesAfter(m, "  3").size(), 7u + 2u + 4u); // blocks, line types, style fonts
  EXPECT_EQ(count(m, "\r\n*D\r\n"), 7u);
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
      EXPECT_EQ(count(m, "\r\nENDSEC\r\n"), 4u);
      EXPECT_EQ(count(m, "  0\r\nLINE\r\n"), 2u);
    }
}
