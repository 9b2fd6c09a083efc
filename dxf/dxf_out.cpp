#include "dxf_out.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

// Under AddressSanitizer the parts of a chunk that no writer holds are
// marked unusable, as freed heap is (the macros do nothing in other builds).
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

namespace zuldxf {

zul::NumberText real(double value, int width, int decimals) {
  return zul::fixedText(value, decimals, width);
}

zul::NumberText integer(long long value, int width) { return zul::intText(value, width); }

namespace {

// A writer's first block is small (most writers hold a few lines); the
// blocks after it are slices of kSlice bytes, and a larger piece gets a block
// of its own size from the heap.
constexpr size_t kFirstBlock = 4096;
constexpr size_t kSlice = 256 * 1024;

// The slices are cut from chunks of 2 MB, aligned on 2 MB, which the system
// is asked to back with one large page each. A drawing's text runs to
// megabytes: taken from the heap, 4 KB page by page, every page costs a fault
// when it is first written, and on a virtual machine a fault costs tens of
// microseconds (some 1 500 faults, 30 to 50 ms, for a drawing of 6 MB, more
// than making its text). From large pages the whole drawing takes a handful.
// Where the system has none, the chunk is backed page by page as the heap
// is. A chunk goes back to the system when its last slice is given back,
// except the one being cut, which is cut again from its start (so a process
// keeps at most one chunk that it does not use).
constexpr size_t kChunk = size_t{2} << 20;
constexpr size_t kSlicesPerChunk = kChunk / kSlice;

class ChunkSlices {
public:
  // A slice, or nullptr when the system maps no chunk.
  char *take() {
    std::lock_guard lock(mutex_);
    if (!open_ || cut_ == kSlicesPerChunk) {
      char *chunk = mapChunk();
      if (!chunk) return nullptr;
      if (open_ && live(open_) == 0) unmap(open_);
      chunks_.push_back({chunk, 0});
      open_ = chunk;
      cut_ = 0;
    }
    char *slice = open_ + kSlice * cut_++;
    ++live(open_);
    ASAN_UNPOISON_MEMORY_REGION(slice, kSlice);
    return slice;
  }

  void give(char *slice) {
    std::lock_guard lock(mutex_);
    ASAN_POISON_MEMORY_REGION(slice, kSlice);
    char *chunk = reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(slice) & ~(kChunk - 1));
    if (--live(chunk) != 0) return;
    if (chunk == open_)
      cut_ = 0;
    else
      unmap(chunk);
  }

private:
  struct Chunk {
    char *base;
    size_t live; // slices taken and not given back
  };

  size_t &live(char *base) {
    return std::find_if(chunks_.begin(), chunks_.end(),
                        [base](const Chunk &c) { return c.base == base; })
        ->live;
  }

  // 2 MB on a 2 MB boundary. The system gives new mappings downwards, so the
  // place just below the last chunk is asked for first; when what comes is
  // not on the boundary, twice as much is mapped and the rest given back.
  char *mapChunk() {
    constexpr int kProt = PROT_READ | PROT_WRITE, kFlags = MAP_PRIVATE | MAP_ANONYMOUS;
    char *chunk = nullptr;
    void *hint = lastMapped_ ? reinterpret_cast<void *>(lastMapped_ - kChunk) : nullptr;
    void *m = ::mmap(hint, kChunk, kProt, kFlags, -1, 0);
    if (m != MAP_FAILED && (reinterpret_cast<uintptr_t>(m) & (kChunk - 1)) == 0) {
      chunk = static_cast<char *>(m);
    } else {
      if (m != MAP_FAILED) ::munmap(m, kChunk);
      m = ::mmap(nullptr, 2 * kChunk, kProt, kFlags, -1, 0);
      if (m == MAP_FAILED) return nullptr;
      char *start = static_cast<char *>(m);
      chunk = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(start) + kChunk - 1) &
                                       ~(kChunk - 1));
      if (chunk != start) ::munmap(start, static_cast<size_t>(chunk - start));
      const size_t tail = static_cast<size_t>(start + 2 * kChunk - (chunk + kChunk));
      if (tail != 0) ::munmap(chunk + kChunk, tail);
    }
    ::madvise(chunk, kChunk, MADV_HUGEPAGE); // a wish: without large pages it is ordinary memory
    ASAN_POISON_MEMORY_REGION(chunk, kChunk);
    lastMapped_ = reinterpret_cast<uintptr_t>(chunk);
    return chunk;
  }

  void unmap(char *base) {
    ASAN_UNPOISON_MEMORY_REGION(base, kChunk);
    ::munmap(base, kChunk);
    chunks_.erase(std::find_if(chunks_.begin(), chunks_.end(),
                               [base](const Chunk &c) { return c.base == base; }));
    if (base == open_) open_ = nullptr;
  }

  std::mutex mutex_;
  std::vector<Chunk> chunks_; // mapped
  char *open_ = nullptr;      // the chunk slices are cut from
  size_t cut_ = 0;            // its slices cut so far
  uintptr_t lastMapped_ = 0;
};

ChunkSlices &slices() {
  // Never destroyed: a writer held by another static may give its slices
  // back after this would be gone.
  static ChunkSlices &s = *new ChunkSlices;
  return s;
}

} // namespace

void DxfBlockRelease::operator()(char *data) const {
  if (slice)
    slices().give(data);
  else
    delete[] data;
}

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
  Block b;
  if (!blocks_.empty() && n <= kSlice) {
    if (char *slice = slices().take()) {
      b.data = std::unique_ptr<char[], DxfBlockRelease>(slice, DxfBlockRelease{true});
      b.capacity = kSlice;
    }
  }
  if (!b.data) {
    b.capacity = std::max(n, blocks_.empty() ? kFirstBlock : kSlice);
    b.data = std::unique_ptr<char[], DxfBlockRelease>(new char[b.capacity]);
  }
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
        grow(std::min(rest.size(), kSlice));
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
