#pragma once
// The drawing parameters: the layer, line-type, text-style and dimension-style
// tables of a drawing and the scales, from their defaults and the LOP VE block
// of the project data file. Tables are indexed from 1, as the writers name
// their entries (LayerNames[2] for the bars).
#include <array>
#include <string>
#include <string_view>

namespace zuldxf {

struct DrawingParams {
  int FrameScale = 0;         // TLK: paper units = metres * 1000 / FrameScale
  int BeamSectionScale = 0;   // TLMC
  int ColumnSectionScale = 0; // = BeamSectionScale
  double DrawingTextHeight = 0; // KTC

  // Layers: 1 outlines, 2 bars, 3 texts and dimensions, 4 definition points,
  // 5 titles and cut marks.
  std::array<std::string, 51> LayerNames{};
  std::array<std::string, 21> LayerLineTypes{};
  std::array<int, 21> LayerColours{};
  int LayerCount = 0;

  std::array<std::string, 21> LineTypeNames{};
  std::array<std::string, 21> LineTypeDescriptions{};
  int LineTypeCount = 0;

  std::array<std::string, 51> StyleNames{};
  std::array<std::string, 51> StyleFonts{};
  std::array<std::string, 51> StyleBigFonts{};
  std::array<double, 21> StyleWidthFactors{};
  int StyleCount = 0;

  std::array<std::string, 21> DimStyleNames{};
  std::array<double, 21> DimScale{};
  std::array<double, 21> DimArrowSize{};
  std::array<double, 21> DimTextHeight{};
  int DimStyleCount = 0;

  double BarCover = 0.05; // metres

  int ScaleLine = 0; // line of the project data file that gave the scales
};

// Every table and count to its default; the scales and text height untouched.
void SetTableDefaults(DrawingParams &params);

// Reads the LOP VE block of the project data file (its bytes; `fileName` for
// the messages) into the scales, the text height and layers 1 to 5. Throws
// InputError: "Không thấy phần số liệu lớp vẽ ." when there is no block (or
// it is the file's last line), a message with the line for a value that is
// no number. The line types the layers name are then added to the line-type
// table (AddLayerLineTypes).
void ReadLayerBlock(std::string_view bytes, const std::string &fileName, DrawingParams &params);

// Adds to the line-type table each line type that a layer names (in any case)
// and that the table lacks, when it is one the pre-processor offers (CENTER),
// so that the drawing defines every line type it refers to. A name of no such
// line type is left to the layer alone.
void AddLayerLineTypes(DrawingParams &params);

// The smallest text height the drawing, written to thousandths, draws with
// a size: 0.001 drawing units.
constexpr double kSmallestTextHeight = 0.001;

// A scale of 0 or less cannot be drawn, nor a text height of 0 or less, below
// kSmallestTextHeight or beyond kDrawingLimit; throws InputError naming the
// line.
void CheckScales(const DrawingParams &params, const std::string &fileName);
// The smallest of the drawing's scales: its largest drawing of a metre.
int SmallestScale(const DrawingParams &params);

} // namespace zuldxf
