#include "hidden_names.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <compare>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace zul::detail {

namespace {

constexpr std::string_view kMarker = "~zul";
constexpr std::string_view kRecordEnding = "~zul-set";

// The longest file name the file systems take (255 bytes).
constexpr size_t kNameMax = 255;

std::string_view middleOf(Hidden kind) {
  switch (kind) {
  case Hidden::Temporary: return "~zul.";
  case Hidden::OldFile: return "~zul-cu.";
  case Hidden::Record: return "~zul-set";
  case Hidden::RecordTemporary: return "~zul-set.";
  case Hidden::Lock: return "~zul-lock";
  case Hidden::LockTemporary: return "~zul-lk.";
  }
  return {};
}

} // namespace

// The part of a target's name that its hidden names carry (STEM in
// ".STEM~zul-set.XXXXXX"): the name itself where every hidden name fits in
// kNameMax bytes (a name of up to 239 bytes). A longer one is shortened to 239
// bytes: its beginning, "~", sixteen letters that tell it from every other
// name, and its extension (from its first '.', where that is at most 32
// bytes; else none), as "Công trình ... khung~kdaPgibnFeohcmaj.zul". The
// sixteen letters (a to p) give a hash of the whole name taken without
// regard to the case of its letters, their capitals a second hash of the name
// as it is: so a name opened under other capitals has the same stem but for
// its capitals, as the name has, and two names of one folder that differ only
// in capitals have two stems. A stem keeps what tells which records are
// finished wherever met: the ending ".zul", the extension ".th". The
// beginning is cut before a character, never inside one in UTF-8.
std::string hiddenStem(std::string_view name) {
  constexpr size_t kStemMax = kNameMax - 1 - std::string_view("~zul-set.XXXXXX").size();
  constexpr size_t kEndingKept = 32;
  if (name.size() <= kStemMax) return std::string(name);
  // Every bit of a hash moved by every bit of the name (ContentHasher's low
  // bits see only the low bits of its words).
  const auto mixed = [](std::uint64_t x) {
    x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdull;
    x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
  };
  std::string folded(name);
  for (char &c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  ContentHasher anyCase, asItIs;
  anyCase.add(folded);
  asItIs.add(name);
  const std::uint64_t letters = mixed(anyCase.contents().hash), capitals = mixed(asItIs.contents().hash);
  std::string mark = "~";
  for (int i = 0; i < 16; ++i)
    mark += static_cast<char>(((capitals >> i) & 1 ? 'A' : 'a') + ((letters >> (4 * i)) & 15));
  const size_t dot = name.find('.');
  const std::string_view ending =
      dot != std::string_view::npos && name.size() - dot <= kEndingKept ? name.substr(dot) : "";
  size_t head = kStemMax - mark.size() - ending.size();
  for (int back = 0; back < 3 && (static_cast<unsigned char>(name[head]) & 0xC0) == 0x80; ++back)
    --head;
  return std::string(name.substr(0, head)) + mark + std::string(ending);
}

namespace {

// Whether `letters` is six letters or digits (what stands for "XXXXXX").
bool sixLetters(std::string_view letters) {
  return letters.size() == 6 && std::all_of(letters.begin(), letters.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

// The part of `name` between its leading '.' and `ending`; "" when it has
// no such form.
std::string stemBefore(std::string_view name, std::string_view ending) {
  if (name.size() <= 1 + ending.size() || name[0] != '.' || name.substr(name.size() - ending.size()) != ending)
    return {};
  return std::string(name.substr(1, name.size() - 1 - ending.size()));
}

} // namespace

// Whether `name` is "." + the target's hidden stem + the middle of `kind` +
// six letters or digits: a hidden file of that kind that the writer makes.
bool isHiddenNameOf(std::string_view name, std::string_view target, Hidden kind) {
  const std::string stem = hiddenStem(target);
  const std::string_view middle = middleOf(kind);
  const size_t head = 1 + stem.size() + middle.size();
  return name.size() == head + 6 && name[0] == '.' && name.substr(1, stem.size()) == stem &&
         name.substr(1 + stem.size(), middle.size()) == middle && sixLetters(name.substr(head));
}

bool isLockTemporaryName(std::string_view name) {
  const std::string_view middle = middleOf(Hidden::LockTemporary);
  return name.size() >= 2 + middle.size() + 6 &&
         !stemBefore(name.substr(0, name.size() - 6), middle).empty() &&
         sixLetters(name.substr(name.size() - 6));
}

// The hidden stem of the first target of the record named `name` (the
// target's name, unless that is long); "" when it is no record's name.
std::string recordTarget(std::string_view name) { return stemBefore(name, kRecordEnding); }

std::string lockTarget(std::string_view name) { return stemBefore(name, middleOf(Hidden::Lock)); }

std::string lockOfRecord(const std::string &record) {
  return record.substr(0, record.size() - kRecordEnding.size()) + std::string(middleOf(Hidden::Lock));
}

std::string lockTemporaryOf(const std::string &lock) {
  return lock.substr(0, lock.size() - middleOf(Hidden::Lock).size()) +
         std::string(middleOf(Hidden::LockTemporary)) + "XXXXXX";
}

// The base name of a plain file name: cut at its first '.'.
std::string_view baseOf(std::string_view name) { return name.substr(0, name.find('.')); }

// Whether two names are the same but for the case of their letters (ASCII).
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string hiddenPath(const std::string &target, Hidden kind) {
  return folderOf(target) + "." + hiddenStem(fileNameOf(target)) + std::string(middleOf(kind)) +
         (kind == Hidden::Record || kind == Hidden::Lock ? "" : "XXXXXX");
}

} // namespace zul::detail
