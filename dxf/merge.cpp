#include "merge.h"

namespace zuldxf {

std::string MergeDrawings(const Drawing &frame, const Drawing &sections) {
  const int offset = frame.dimensionBlockCount;
  // The header's extents take in both drawings.
  Extents drawn = DrawingExtents(frame);
  drawn.add(DrawingExtents(sections));
  DxfOut header;
  WriteDxfHeader(header, drawn);
  std::string out = header.bytes() + frame.tables.bytes();
  DxfOut open;
  open.group("  0", "SECTION");
  open.group("  2", "BLOCKS");
  out += open.bytes();
  out += frame.blocks.bytes();
  out += sections.blocks.bytes(offset);
  DxfOut middle;
  middle.group("  0", "ENDSEC");
  middle.group("  0", "SECTION");
  middle.group("  2", "ENTITIES");
  out += middle.bytes();
  out += frame.entities.bytes();
  out += sections.entities.bytes(offset);
  DxfOut end;
  end.group("  0", "ENDSEC");
  end.group("  0", "EOF");
  out += end.bytes();
  return out;
}

} // namespace zuldxf
