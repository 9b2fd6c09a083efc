/*
 * Joins the frame and section drawings into the pieces of one file, with a header whose extents
 * cover both drawings and with the frame's tables only. The views returned point into frame,
 * sections and held.
 */
#include "merge.h"

namespace zuldxf {

std::vector<std::string_view> MergedPieces(const Drawing &frame, const Drawing &sections,
                                           std::deque<std::string> &held) {
  // The offset is zero when the sections were built numbered on from the frame's dimension blocks,
  // and their bytes are then referenced as they are. Otherwise a renumbered copy is kept in held,
  // a deque, so earlier views stay valid as it grows.
  const int offset = frame.dimensionBlockCount - sections.dimensionBlockBase;
  auto sheet = [&](const DxfOut &part, std::vector<std::string_view> &out) {
    if (offset == 0)
      part.pieces(out);
    else
      out.emplace_back(held.emplace_back(part.bytes(offset)));
  };
  // The header's extents take in what both drawings draw.
  Extents drawn = DrawingExtents(frame);
  drawn.add(DrawingExtents(sections));
  DxfOut header;
  WriteDxfHeader(header, drawn);
  std::vector<std::string_view> out;
  out.emplace_back(held.emplace_back(header.bytes()));
  frame.tables.pieces(out);
  out.emplace_back("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n");
  frame.blocks.pieces(out);
  sheet(sections.blocks, out);
  out.emplace_back("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  frame.entities.pieces(out);
  sheet(sections.entities, out);
  out.emplace_back("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  return out;
}

std::string MergeDrawings(const Drawing &frame, const Drawing &sections) {
  std::deque<std::string> held;
  const std::vector<std::string_view> pieces = MergedPieces(frame, sections, held);
  size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : pieces) out.append(p);
  return out;
}

} // namespace zuldxf
