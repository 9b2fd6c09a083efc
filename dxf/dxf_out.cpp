#include "dxf_out.h"

#include <algorithm>

namespace zuldxf {

zul::NumberText real(double value, int width, int decimals) {
  return zul::fixedText(value, decimals, width);
}

zul::NumberText integer(long long value, int width) { return zul::intText(value, width); }

namespace {

// Blocks start small and grow to this size; a larger piece gets a block of
// its own size.
constexpr size_t kFirstBlock = 4096;
constexpr size_t kLargestBlock = 256 * 1024;

} // namespace

DxfOut::DxfOut(const DxfOut &other) : blockBase_(other.blockBase_) { append(other); }

DxfOut &DxfOut::operator=(const DxfOut &other) {
  if (this != &other) {
    blocks_.clear();
    names_.clear();
    size_ = 0;
    drawn_ = Extents{};
    blockBase_ = other.blockBase_;
    append(other);
  }
  return *this;
}

void DxfOut::grow(size_t n) {
  const size_t next = std::min(kFirstBlock << std::min<size_t>(blocks_.size(), 6), kLargestBlock);
  Block b;
  b.capacity = std::max(n, next);
  b.data = std::make_unique_for_overwrite<char[]>(b.capacity);
  blocks_.push_back(std::move(b));
}

void DxfOut::dimensionBlockName(std::string_view codeLine, int number) {
  line(codeLine);
  const long long written = static_cast<long long>(number) + blockBase_;
  const zul::NumberText digits = zul::intText(written);
  char *p = room(digits.size() + 4);
  const size_t at = size_;
  p = put(copy(p, "*D"), digits);
  end(p);
  names_.push_back({at, digits.size() + 2, written});
}

void DxfOut::append(const DxfOut &other) {
  const size_t start = size_;
  for (const Block &b : other.blocks_) {
    std::string_view rest(b.data.get(), b.used);
    while (!rest.empty()) {
      // Fill what the last block has left, then go on in a new one.
      size_t free = blocks_.empty() ? 0 : blocks_.back().capacity - blocks_.back().used;
      if (free == 0) {
        grow(std::min(rest.size(), kLargestBlock));
        free = blocks_.back().capacity - blocks_.back().used;
      }
      const size_t n = std::min(free, rest.size());
      char *p = room(n);
      end(copy(p, rest.substr(0, n)));
      rest.remove_prefix(n);
    }
  }
  for (Name name : other.names_) {
    name.at += start;
    names_.push_back(name);
  }
  drawn_.add(other.drawn_);
}

void DxfOut::pieces(std::vector<std::string_view> &out) const {
  for (const Block &b : blocks_)
    if (b.used > 0) out.emplace_back(b.data.get(), b.used);
}

std::string DxfOut::bytes(int blockOffset) const {
  std::string out;
  out.reserve(size_ + (blockOffset != 0 ? names_.size() * 4 : 0));
  for (const Block &b : blocks_) out.append(b.data.get(), b.used);
  if (blockOffset == 0 || names_.empty()) return out;
  // Renumbered: the text between the names as it is, each name anew.
  std::string renumbered;
  renumbered.reserve(out.size() + names_.size() * 4);
  size_t from = 0;
  for (const Name &name : names_) {
    renumbered.append(out, from, name.at - from);
    renumbered += "*D";
    zul::appendInt(renumbered, name.number + blockOffset);
    from = name.at + name.length;
  }
  renumbered.append(out, from, std::string::npos);
  return renumbered;
}

} // namespace zuldxf
