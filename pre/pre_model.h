#pragma once
// The model type the main window works on.
#include <cstdint>
#include <string>

namespace zulpre {

// Stand-in with the fields the main window reads and writes, until the model
// store joins.
struct PreModel {
  std::uint8_t LengthUnit = 0;
  std::uint8_t ForceUnit = 0;
  std::uint8_t AnalyseCombination = 0, AnalyseDesign = 0, AnalyseDrawing = 0;
  double ViewZoom = 1.0;
  double ZoomInRatio = 1.1;
  double ZoomOutRatio = 0.9;
  double DrawingLimitX = 0, DrawingLimitY = 0;
  double DistributedLoadScale = 1.0;
  double ConcentratedLoadScale = 1.0;
  std::int32_t LabelTextHeight = 10;
  std::uint32_t GridColour = 0xEAFFFF;
  std::uint32_t NodeColour = 0x00FFFF;
  std::uint32_t ElementColour = 0x0000FF;
  std::uint32_t SupportColour = 0x0000FF;
  std::uint32_t NodeNameColour = 0x00FF00;
  std::uint32_t ElementNameColour = 0x808000;
  std::int32_t EditOperation = 0;
  std::int32_t ResumeOperation = 0;
  std::string DataFileName;
  std::uint8_t CombinationMode = 0;
};

} // namespace zulpre
