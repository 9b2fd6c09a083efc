#include "drawing_params.h"

#include <algorithm>
#include <cmath>

#include "design_data.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace zuldxf {

void SetTableDefaults(DrawingParams &p) {
  const char *layers[] = {"0", "thep", "text", "DEFPOINTS", "Gchan"};
  const int colours[] = {7, 1, 3, 7, 9};
  for (int i = 1; i <= 5; ++i) {
    p.LayerNames[i] = layers[i - 1];
    p.LayerColours[i] = colours[i - 1];
    p.LayerLineTypes[i] = "CONTINUOUS";
  }
  p.LayerCount = 5;

  p.LineTypeNames[1] = "CONTINUOUS";
  p.LineTypeDescriptions[1] = "Solid line";
  p.LineTypeNames[2] = "HIDDEN";
  p.LineTypeDescriptions[2] = "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --";
  p.LineTypeCount = 2;

  const char *styles[] = {"ROMANS", "ROMANC", "ROMAND", "STANDARD"};
  const char *fonts[] = {"txt", "romanc", "romand", "romans"};
  const char *bigFonts[] = {"", "vn1", "vnd", "vns"};
  const double widths[] = {1.0, 0.8, 0.75, 0.75};
  for (int i = 1; i <= 4; ++i) {
    p.StyleNames[i] = styles[i - 1];
    p.StyleFonts[i] = fonts[i - 1];
    p.StyleBigFonts[i] = bigFonts[i - 1];
    p.StyleWidthFactors[i] = widths[i - 1];
  }
  p.StyleCount = 4;

  p.DimStyleNames[1] = "CTVORP";
  p.DimScale[1] = 1.0;
  p.DimArrowSize[1] = 1.5;
  p.DimTextHeight[1] = 3.0;
  p.DimStyleCount = 1;

  p.BarCover = 0.05;
}

namespace {

std::string place(const std::string &fileName, size_t line) {
  return "file " + zul::pathForDisplay(fileName) + ", dòng " + std::to_string(line);
}

// What follows the first '=' of a field (the whole field without one), trimmed.
std::string valueOf(std::string_view field) {
  size_t eq = field.find('=');
  return Thu_vien::TrimmedControls(eq == std::string_view::npos ? field : field.substr(eq + 1));
}

// Splits at the first blank: the text before it and the trimmed rest.
std::pair<std::string, std::string> splitFirst(std::string_view text) {
  size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, blank)), Thu_vien::TrimmedControls(text.substr(blank + 1))};
}

} // namespace

void ReadLayerBlock(std::string_view bytes, const std::string &fileName, DrawingParams &p) {
  std::vector<std::string> lines = zul::splitLines(bytes);
  int after = Thu_vien::FindHeadingLine("LOP VE", lines);
  if (after < 0 || after >= static_cast<int>(lines.size()))
    throw InputError("Không thấy phần số liệu lớp vẽ .");
  size_t at = static_cast<size_t>(after);

  auto bad = [&](size_t lineIndex, const std::string &detail) {
    return InputError("Sai số liệu lớp vẽ ở " + place(fileName, lineIndex + 1) + ": " + detail);
  };
  auto toInt = [](const std::string &text) { return static_cast<int>(zul::readIntField(text)); };

  size_t line = at; // the line being read, for a field that is no number
  try {
    // TLK=.. TLMC=.. KTC=..: taken by position, the keys are not read.
    {
      std::string text = Thu_vien::TrimmedControls(lines[at]);
      auto [first, rest] = splitFirst(text);
      auto [second, third] = splitFirst(rest);
      p.FrameScale = toInt(valueOf(first));
      p.BeamSectionScale = toInt(valueOf(second));
      p.ColumnSectionScale = p.BeamSectionScale;
      p.DrawingTextHeight = zul::readRealField(valueOf(third));
      p.ScaleLine = static_cast<int>(at + 1);
    }
    // Five layers: name, line type, colour.
    for (int k = 1; k <= 5; ++k) {
      line = at + static_cast<size_t>(k);
      if (line >= lines.size()) throw bad(line, "thiếu dòng lớp vẽ thứ " + std::to_string(k));
      std::string text = Thu_vien::TrimmedControls(lines[line]);
      auto [name, rest] = splitFirst(text);
      auto [lineType, colour] = splitFirst(rest);
      if (lineType.empty() || colour.empty())
        throw bad(line, "dòng lớp vẽ cần tên lớp, kiểu đường và màu");
      p.LayerNames[k] = name;
      p.LayerLineTypes[k] = lineType;
      p.LayerColours[k] = toInt(colour);
    }
  } catch (const zul::NotANumber &e) {
    throw bad(line, e.what());
  }
  AddLayerLineTypes(p);
}

void AddLayerLineTypes(DrawingParams &p) {
  // Beside the two of the defaults, the line types the pre-processor's
  // drawing-parameters dialog offers.
  struct Offered {
    const char *name;
    const char *description;
  };
  static const Offered offered[] = {{"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____"}};
  for (int k = 1; k <= p.LayerCount; ++k) {
    const std::string name = Thu_vien::UpperCased(p.LayerLineTypes[k]);
    bool defined = false;
    for (int i = 1; i <= p.LineTypeCount; ++i) defined = defined || p.LineTypeNames[i] == name;
    for (const Offered &o : offered)
      if (!defined && name == o.name && p.LineTypeCount + 1 < static_cast<int>(p.LineTypeNames.size())) {
        ++p.LineTypeCount;
        p.LineTypeNames[p.LineTypeCount] = o.name;
        p.LineTypeDescriptions[p.LineTypeCount] = o.description;
      }
  }
}

void CheckScales(const DrawingParams &p, const std::string &fileName) {
  std::string where = place(fileName, static_cast<size_t>(p.ScaleLine));
  if (p.FrameScale <= 0)
    throw InputError("Tỷ lệ vẽ khung TLK phải lớn hơn 0 (" + std::to_string(p.FrameScale) +
                     ") ở " + where);
  if (p.BeamSectionScale <= 0)
    throw InputError("Tỷ lệ vẽ mặt cắt TLMC phải lớn hơn 0 (" +
                     std::to_string(p.BeamSectionScale) + ") ở " + where);
  // Texts, bubbles and marks are sized by the text height, and the drawing
  // writes them to thousandths. The smallest of them is the text height
  // itself (a text, a bar mark's bubble), the shortest line it sets the
  // length of is 2 x KTC (a leg of a bar in the steel schedule). From 0.001
  // on, the height is written 0.001 or more, and the two ends of a leg lie
  // 0.002 or more apart, which rounding each end by at most half a
  // thousandth cannot write alike; below it, a leg of 2 x 0.0005 can have
  // both ends written as one point.
  if (p.DrawingTextHeight <= 0)
    throw InputError("Chiều cao chữ KTC phải lớn hơn 0 (" + zul::formatGeneral(p.DrawingTextHeight) +
                     ") ở " + where);
  if (p.DrawingTextHeight < kSmallestTextHeight)
    throw InputError("Chiều cao chữ KTC quá nhỏ để vẽ: dưới " + zul::formatGeneral(kSmallestTextHeight) +
                     " đơn vị bản vẽ (" + zul::formatGeneral(p.DrawingTextHeight) + ") ở " + where);
  // Texts and marks are set off by multiples of the text height.
  if (!(std::fabs(p.DrawingTextHeight) <= kDrawingLimit))
    throw InputError("Chiều cao chữ KTC quá lớn để vẽ: vượt quá " +
                     zul::formatInt(static_cast<long long>(kDrawingLimit)) + " đơn vị bản vẽ ở " + where);
}

int SmallestScale(const DrawingParams &p) {
  return std::min({p.FrameScale, p.BeamSectionScale, p.ColumnSectionScale});
}

} // namespace zuldxf
