#pragma once
// Everything one conversion reads and builds, kept for the whole run: the
// file names, the design tables, the drawing parameters and the section and
// cut tables that the elevation hands to the section sheet.
#include <string>
#include <vector>

#include "design_data.h"
#include "drawing_params.h"
#include "progress.h"
#include "section_collection.h"
#include "sections/bar_list.h"

namespace zuldxf {

struct DxfJob {
  std::string ProjectFileName; // first line of zulin.sys
  std::string DxfBaseName;
  std::string DxfFileName; // base + ".dxf"
  std::string SlvFileName; // base + ".slv"
  std::string TktFileName; // base + ".tkt"
  std::vector<BarListItem> BarList; // the bar-list file, read with the other inputs

  DesignData Design;
  DrawingParams Params;
  SectionTables Sections;

  Progress *progress = nullptr;

  // Reports a step and stops the run when the user asked for it.
  void step(const std::string &text, int percent) {
    if (!progress) return;
    progress->step(text, percent);
    if (progress->stopRequested()) throw Stopped();
  }
};

} // namespace zuldxf
