// zultool dxf-read: reads what zuldxf reads of a project (design results,
// drawing block, bar list) and draws nothing; prints what it found.
#include <cstdio>
#include <string>

#include "dxf/design_data.h"
#include "dxf/drawing_params.h"
#include "dxf/sections/bar_list.h"
#include "platform/files.h"
#include "zultool.h"

namespace {

// Reads the design results from base.slv, the project's layer block and the bar list from
// base.tkt, printing counts only; returns 2 for a wrong argument count, 1 for any failed read,
// otherwise 0.
int dxfRead(const std::vector<std::string> &args) {
  if (args.size() != 1) return 2;
  const std::string project = args[0];
  const std::string base = zul::baseName(project);
  try {
    std::string reason;
    auto slv = zul::readFileBytes(base + ".slv", &reason);
    // The project is read only after the .slv read succeeded, so reason holds the message of
    // whichever read failed first.
    auto zul = slv ? zul::readFileBytes(project, &reason) : std::nullopt;
    if (!slv || !zul) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      return 1;
    }
    const zuldxf::DesignData design = zuldxf::ReadDesignData(*slv, base + ".slv");
    zuldxf::DrawingParams params;
    // The params start from the table defaults before the layer block is read into them.
    zuldxf::SetTableDefaults(params);
    zuldxf::ReadLayerBlock(*zul, project, params);
    std::vector<zuldxf::BarListItem> bars;
    std::string error;
    if (!zuldxf::ReadBarListFile(base + ".tkt", bars, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    std::printf("beams %zu columns %zu bar-list items %zu\n", design.Beams.size(), design.Columns.size(),
                bars.size());
  } catch (const zuldxf::InputError &e) {
    // An InputError from any reader ends the command with status 1, the same as a missing file.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

} // namespace

ZULTOOL_COMMAND("dxf-read", "dxf-read PROJECT.zul", dxfRead);
