// The BAN VE block: architectural data, frame and layer settings.
#include <cmath>

#include "model/block_reader.h"
#include "model/blocks.h"
#include "model/data_file_writer.h"
#include "model/tokenizer.h"
#include "platform/rounding.h"

namespace Bien {

namespace {

using Thu_vien::AfterFirst;
using Thu_vien::AfterFirstBlank;
using Thu_vien::FirstWord;
using detail::BlockLines;
using detail::StopBlock;

// Colour numbers 1..8, stored at index number−1, and their packed values. ColorToNumber and
// NumberToColor both go through this table.
constexpr uint32_t kColourNumbers[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                       0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080}; // 1..8

// True when at least one element has the given ArchKind. It decides whether the writer emits the
// block at all.
bool anyArch(const Model &m, const char *kind) {
  for (int i = 1; i <= m.ModelElementCount; ++i)
    if (m.ModelElements[i].Arch.ArchKind == kind) return true;
  return false;
}

// Reads SL COT, SL DAM, SL KHUNG and LOP VE in that order. Each returns when its heading is
// absent, and a StopBlock ends the rest silently.
class DrawingReader : public BlockLines {
public:
  DrawingReader(Model &m, std::string_view bytes, const std::string &fileName)
      : BlockLines(bytes, fileName), m_(m) {}

  void read() {
    if (after("BAN VE") < 0) return;
    try {
      readColumns();
      readBeams();
      readFrame();
      readLayers();
    } catch (const StopBlock &) {
    }
  }

private:
  // The trimmed line at i; a missing line is an empty one.
  std::string lineAt(int i) const { return exists(i) ? Thu_vien::Trimmed(at(i)) : std::string(); }
  // The line to blame in a message: a missing line is reported as the file's last line.
  int place(int i) const { return exists(i) ? i : static_cast<int>(lines.size()) - 1; }

  // The tokenizer reads the list at the start of the line. With no values, every element is
  // listed. Otherwise each value is rounded half to even before matching element numbers, so 3.5
  // matches element 4.
  std::vector<int> listed(std::string_view line) {
    Giaima::Tokenizer tok(Giaima::Variant::Pre);
    tok.ParseListHead(line);
    std::vector<int> out;
    if (tok.ListValueCount == 0) {
      for (int e = 1; e <= m_.ModelElementCount; ++e) out.push_back(e);
      return out;
    }
    for (int k = 0; k < tok.ListValueCount; ++k)
      for (int e = 1; e <= m_.ModelElementCount; ++e)
        if (m_.ModelElements[e].Number == zul::roundHalfEvenReal(tok.LineValues[k]))
          out.push_back(e);
    return out;
  }

  // The line under the heading is "NGAM=x HSCT=y". For "NGAM=1.5 HSCT=0.9", the first word after
  // the first '=' gives 1.5 and the text after the second '=' gives 0.9.
  void readColumns() {
    int i = after("SL COT");
    if (i < 0) return;
    std::string head = lineAt(i);
    m_.EmbedmentDepth = strictReal(FirstWord(AfterFirst(head, "=")), place(i));
    m_.ColumnSteelFactor = strictReal(Thu_vien::Trimmed(AfterFirst(AfterFirst(head, "="), "=")), place(i));
    // The axis table is reset only here. Beam axes read next are appended after the column ones,
    // and without SL COT the old count stays.
    m_.AxisDefCount = 0;
    for (++i; exists(i); ++i) {
      std::string text = Thu_vien::Trimmed(at(i));
      std::string upper = Thu_vien::UpperCased(text);
      // Only "SL DAM" is compared upper-cased. The other stop words must match as written.
      if (upper == "SL DAM" || text == "SL KHUNG" || text == "KET THUC" || text == "LOP VE") break;
      if (DocSL::IsBlockEnd(text)) break;
      // Empty lines are skipped here, whereas readBeams stops at them.
      if (text.empty()) continue;
      TrucKT a;
      a.ArchKind = "COT";
      // For "1,2 LT=3.6 TKT=A", the offset is the first word after the first '=' (3.6) and the
      // name is the text after the second '=' ("A").
      std::string rest = AfterFirst(text, "=");
      a.AxisOffset = strictReal(FirstWord(rest), i);
      a.AxisName = Thu_vien::Trimmed(AfterFirst(rest, "="));
      // Column axes are deduplicated by SameColumnAxis, which ignores slab thicknesses.
      if (!ListHolds(m_.AxisDefs, m_.AxisDefCount, a, SameColumnAxis))
        require(AddAxisDef(m_, a, where(i)));
      // The beam fields are cleared so each element's record compares equal to the axis under
      // SameColumnAxis, which the writer uses to list elements per axis.
      for (int e : listed(text)) {
        TrucKT &d = m_.ModelElements[e].Arch;
        d.ArchKind = a.ArchKind;
        d.AxisName = a.AxisName;
        d.BeamAlignment.clear();
        d.AxisOffset = a.AxisOffset;
        d.BeamDistanceH1 = 0;
        d.BeamDistanceH2 = 0;
      }
    }
  }

  void readBeams() {
    int i = after("SL DAM");
    if (i < 0) return;
    m_.BeamSteelFactor = strictReal(Thu_vien::Trimmed(AfterFirst(lineAt(i), "=")), place(i));
    for (++i; exists(i); ++i) {
      std::string text = Thu_vien::Trimmed(at(i));
      if (text.empty() || text == "KET THUC" || text == "SL KHUNG" || text == "LOP VE") break;
      if (DocSL::IsBlockEnd(text)) break;
      std::string rest = AfterFirst(text, "=");
      // KIEU is "alignment,h1,h2,left,right". The four numbers go through strictReal.
      auto parts = Thu_vien::SplitFields(rest, ',', 5);
      TrucKT a;
      a.ArchKind = "DAM";
      a.BeamAlignment = parts[0];
      a.BeamDistanceH1 = strictReal(parts[1], i);
      a.BeamDistanceH2 = strictReal(parts[2], i);
      a.SlabThicknessLeft = strictReal(parts[3], i);
      a.SlabThicknessRight = strictReal(parts[4], i);
      // Beam axes are deduplicated with the plain ListHolds, unlike the column axes.
      if (!ListHolds(m_.AxisDefs, m_.AxisDefCount, a)) require(AddAxisDef(m_, a, where(i)));
      // The whole record is assigned, so every earlier column data on these elements is replaced.
      for (int e : listed(text)) m_.ModelElements[e].Arch = a;
    }
  }

  void readFrame() {
    int i = after("SL KHUNG");
    if (i < 0) return;
    std::string text = lineAt(i);
    // For "TEN=K-1 SL=1", the name is the first word after the first '=' and the count is the text
    // after the second '='.
    m_.FrameName = FirstWord(AfterFirst(text, "="));
    m_.FrameCount = static_cast<int32_t>(
        strictInt(Thu_vien::Trimmed(AfterFirst(AfterFirst(text, "="), "=")), place(i), INT32_MIN, INT32_MAX));
  }

  // The settings line is followed by exactly five layer lines "name linetype colour". A missing
  // layer line reads as empty and its colour parse is reported at the file's last line.
  void readLayers() {
    int i = after("LOP VE");
    if (i < 0) return;
    std::string text = lineAt(i);
    std::string rest1 = AfterFirst(text, "=");
    std::string rest2 = AfterFirst(rest1, "=");
    std::string rest3 = AfterFirst(rest2, "=");
    auto asInt = [&](const std::string &t, int at) {
      return static_cast<int32_t>(strictInt(t, at, INT32_MIN, INT32_MAX));
    };
    m_.FrameScaleSetting = asInt(FirstWord(rest1), place(i));
    m_.SectionScaleSetting = asInt(FirstWord(rest2), place(i));
    m_.TextHeightSetting = strictReal(Thu_vien::Trimmed(rest3), place(i));
    for (int k = 1; k <= 5; ++k) {
      int at = i + k;
      std::string layer = lineAt(at);
      std::string rest = AfterFirstBlank(layer);
      Kieulopve l;
      l.Name = FirstWord(layer);
      l.LineType = FirstWord(rest);
      // The colour is stored through NumberToColor, so numbers 1..8 become table values.
      l.Colour = NumberToColor(strictInt(Thu_vien::Trimmed(AfterFirstBlank(rest)), place(at)));
      m_.DrawingLayers[k] = l;
    }
  }

  Model &m_;
};

} // namespace

// A table value gives its number 1..8. Any other value up to 255 is returned as it is, and larger
// values go to the nearest entry by squared channel difference, ties keeping the earlier entry.
// Example: 0x0000FF equals the first entry, so it gives 1, not 255.
int ColorToNumber(uint32_t colour) {
  for (int k = 0; k < 8; ++k)
    if (kColourNumbers[k] == colour) return k + 1;
  if (colour <= 255) return static_cast<int>(colour);
  // The nearest colour of the table.
  auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  int best = 1;
  long long bestDistance = -1;
  for (int k = 0; k < 8; ++k) {
    long long d = 0;
    for (int shift : {0, 8, 16}) {
      long long diff = channel(colour, shift) - channel(kColourNumbers[k], shift);
      d += diff * diff;
    }
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = k + 1;
    }
  }
  return best;
}

// Numbers 1..8 come from the table. Any other number is cast unchanged, so 0 and 9..255 pass
// straight through.
uint32_t NumberToColor(long long number) {
  if (number >= 1 && number <= 8) return kColourNumbers[number - 1];
  return static_cast<uint32_t>(number);
}

// Writes nothing when no element has column or beam data. Otherwise SL KHUNG and LOP VE are always
// written after the axis sections.
void WriteDrawingBlock(const Model &m, zul::LineWriter &out) {
  const bool columns = anyArch(m, "COT"), beams = anyArch(m, "DAM");
  if (!columns && !beams) return;
  out.line("");
  out.line("BAN VE");
  // Comma-joined numbers of the elements whose Arch satisfies `same`, in table order.
  auto elementsOf = [&](auto same) {
    std::string list;
    for (int i = 1; i <= m.ModelElementCount; ++i) {
      const Phantu &e = m.ModelElements[i];
      if (!same(e.Arch)) continue;
      if (!list.empty()) list += ',';
      list += RealToText(e.Number);
    }
    return list;
  };
  if (columns) {
    out.line("SL COT");
    out.line("NGAM=" + RealToText(m.EmbedmentDepth) + " HSCT=" + RealToText(m.ColumnSteelFactor));
    for (int a = 1; a <= m.AxisDefCount; ++a) {
      const TrucKT &def = m.AxisDefs[a];
      std::string list = elementsOf([&](const TrucKT &t) {
        return t.ArchKind == "COT" && SameColumnAxis(t, def);
      });
      WriteListLines(out, list, 15, " LT=" + RealToText(def.AxisOffset) + " TKT=" + def.AxisName);
    }
  }
  if (beams) {
    out.line("SL DAM");
    out.line("HSCT=" + RealToText(m.BeamSteelFactor));
    for (int a = 1; a <= m.AxisDefCount; ++a) {
      const TrucKT &def = m.AxisDefs[a];
      // Beam elements are matched with ==, while column elements use SameColumnAxis.
      std::string list =
          elementsOf([&](const TrucKT &t) { return t.ArchKind == "DAM" && t == def; });
      WriteListLines(out, list, 20,
                     " KIEU=" + def.BeamAlignment + "," + RealToText(def.BeamDistanceH1) + "," +
                         RealToText(def.BeamDistanceH2) + "," + RealToText(def.SlabThicknessLeft) +
                         "," + RealToText(def.SlabThicknessRight));
    }
  }
  out.line("SL KHUNG");
  out.line("TEN=" + m.FrameName + " SL=" + std::to_string(m.FrameCount));
  out.line("LOP VE");
  out.line("TLK=" + std::to_string(m.FrameScaleSetting) + " TLMC=" +
           std::to_string(m.SectionScaleSetting) + " KTC=" + RealToText(m.TextHeightSetting));
  for (int k = 1; k <= 5; ++k) {
    const Kieulopve &l = m.DrawingLayers[k];
    // The colour is written as ColorToNumber and read back through NumberToColor.
    out.line(l.Name + " " + l.LineType + " " + std::to_string(ColorToNumber(l.Colour)));
  }
}

// Returns the status the reader's base class holds after read.
ReadStatus ReadDrawingBlock(Model &m, std::string_view bytes, const std::string &fileName) {
  DrawingReader r(m, bytes, fileName);
  r.read();
  return r.status;
}

} // namespace Bien
