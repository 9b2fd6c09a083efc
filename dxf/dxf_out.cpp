#include "dxf_out.h"

#include "platform/numbers.h"

namespace zuldxf {

std::string real(double value, int width, int decimals) {
  return zul::formatFixed(value, decimals, width);
}

std::string integer(long long value, int width) { return zul::formatInt(value, width); }

void DxfOut::line(std::string_view text) {
  if (pieces_.empty() || pieces_.back().blockNumber >= 0) pieces_.push_back({});
  std::string &t = pieces_.back().text;
  t.append(text);
  t += "\r\n";
}

void DxfOut::dimensionBlockName(std::string_view codeLine, int number) {
  line(codeLine);
  pieces_.back().blockNumber = number;
}

void DxfOut::append(const DxfOut &other) {
  for (const Piece &p : other.pieces_) {
    if (!pieces_.empty() && pieces_.back().blockNumber < 0) {
      pieces_.back().text += p.text;
      pieces_.back().blockNumber = p.blockNumber;
    } else {
      pieces_.push_back(p);
    }
  }
}

std::string DxfOut::bytes(int blockOffset) const {
  std::string out;
  for (const Piece &p : pieces_) {
    out += p.text;
    if (p.blockNumber >= 0) {
      out += "*D" + std::to_string(static_cast<long long>(p.blockNumber) + blockOffset);
      out += "\r\n";
    }
  }
  return out;
}

} // namespace zuldxf
