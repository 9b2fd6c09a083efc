// The record of a file set cut short, as a stranger may leave it in a folder
// (a received zip), and the recovery of that folder. The input describes the
// folder and the record's lines; the record gets its header and a right
// "end" line (count and checksum), so that its entries and the recovery are
// reached, not only the checksum test. Everything happens in a fresh folder
// of its own under a temporary folder made once per process, removed after
// each input; nothing outside it is touched. A dot file the input made that
// is none of the writer's hidden files ("~zul" in its name) must keep its
// bytes: anything else aborts, so that the fuzzer keeps the input.
//
// The input, line by line (LF):
//   =NAME BYTES    a file NAME in the folder holding BYTES (the rest of the line)
//   @NAME TARGET   a symbolic link NAME to TARGET, a name in the same folder
//   |NAME          a pipe NAME
//   !NAME          the record's own name (else "." + the first line's first field + "~zul-set")
//   anything else  a line of the record, where "#NAME" stands for the size and
//                  hash of what the file NAME made above holds ("0 -" for none)
// NAME is a plain file name, written as the record writes names (%XX for a
// byte); one with '/' or that is "", "." or ".." is left out. The record's
// header "zul-set 2" is put first unless its first line begins "zul-set".
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "fuzz_common.h"
#include "platform/file_sets/leftovers.h"
#include "platform/file_sets/recovery.h"
#include "platform/files.h"

namespace {

// A name of the input as it stands in the folder; "" when it is no plain name.
std::string nameOf(std::string_view field) {
  auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '%' && i + 2 < field.size() && digit(field[i + 1]) >= 0 && digit(field[i + 2]) >= 0) {
      out += static_cast<char>(digit(field[i + 1]) * 16 + digit(field[i + 2]));
      i += 2;
    } else {
      out += field[i];
    }
  }
  if (out.empty() || out == "." || out == ".." || out.find('/') != std::string::npos ||
      out.find('\0') != std::string::npos || out.size() > 200)
    return {};
  return out;
}

std::string hexOf(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// The folder all inputs are run in: made once, removed at the end (kept
// for the whole process, so that it is still there when that runs).
const std::string &scratch() {
  static const std::string *const folder = [] {
    const char *tmp = std::getenv("TMPDIR");
    auto *pattern = new std::string(std::string(tmp && *tmp ? tmp : "/tmp") + "/zulfuzz-set.XXXXXX");
    if (!::mkdtemp(pattern->data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(scratch(), ec);
    });
    return pattern;
  }();
  return *folder;
}

void check(bool holds, const std::string &what) {
  if (holds) return;
  std::fprintf(stderr, "set record: %s\n", what.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  const std::string_view input = zulfuzz::bytes(data, size);
  const std::string folder = scratch() + "/set/";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  check(std::filesystem::create_directory(folder, ec), "the folder cannot be made");

  std::map<std::string, std::string> made; // the input's files and their bytes
  std::vector<std::string> lines;
  std::string recordName;
  for (size_t at = 0; at < input.size();) {
    const size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view line = input.substr(at, end - at);
    at = end + 1;
    const size_t blank = std::min(line.find(' '), line.size());
    const std::string name = line.empty() ? std::string() : nameOf(line.substr(1, blank - 1));
    const std::string_view rest = blank < line.size() ? line.substr(blank + 1) : std::string_view();
    if (!line.empty() && line[0] == '=') {
      if (name.empty() || made.size() >= 32) continue;
      const std::string path = folder + name;
      std::filesystem::remove(path, ec);
      if (std::FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(rest.data(), 1, rest.size(), f);
        std::fclose(f);
        made[name] = std::string(rest);
      }
    } else if (!line.empty() && line[0] == '@') {
      const std::string target = nameOf(rest);
      if (!name.empty() && !target.empty()) (void)::symlink(target.c_str(), (folder + name).c_str());
    } else if (!line.empty() && line[0] == '|') {
      if (!name.empty()) ::mkfifo((folder + name).c_str(), 0644);
    } else if (!line.empty() && line[0] == '!') {
      recordName = name;
    } else {
      // "#NAME" as the size and hash of that file.
      std::string text;
      for (size_t f = 0; f <= line.size();) {
        const size_t stop = std::min(line.find(' ', f), line.size());
        const std::string_view field = line.substr(f, stop - f);
        if (!text.empty() || f > 0) text += ' ';
        const auto file = field.size() > 1 && field[0] == '#' ? made.find(nameOf(field.substr(1))) : made.end();
        if (file != made.end()) {
          zul::detail::ContentHasher h;
          h.add(file->second);
          text += std::to_string(h.contents().size) + " " + hexOf(h.contents().hash);
        } else if (field.size() > 1 && field[0] == '#') {
          text += "0 -";
        } else {
          text += field;
        }
        f = stop + 1;
      }
      lines.push_back(text);
    }
  }
  std::string record;
  size_t count = lines.size();
  if (lines.empty() || lines.front().rfind("zul-set", 0) != 0)
    record = "zul-set 2\n";
  else
    --count;
  for (const std::string &l : lines) record += l + "\n";
  zul::detail::ContentHasher checksum;
  checksum.add(record);
  record += "end " + std::to_string(count) + " " + hexOf(checksum.contents().hash) + "\n";
  if (recordName.empty()) {
    const std::string first = lines.empty() || count < lines.size() ? std::string() : lines.front();
    const std::string target = nameOf(std::string_view(first).substr(0, first.find(' ')));
    recordName = target.empty() ? ".k.zul~zul-set" : "." + target + "~zul-set";
  }
  if (std::FILE *f = std::fopen((folder + recordName).c_str(), "wb")) {
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
  }

  // Every opening of a project there, then the clean-up of a save there.
  zul::detail::recoverFolder(folder, true);
  std::vector<std::string> targets = {folder + "k.zul", folder + "k.mct"};
  for (const auto &[name, bytes] : made)
    if (name[0] != '.') targets.push_back(folder + name);
  zul::detail::removeLeftHiddenFiles(targets);

  // The dot files that are none of the writer's are as the input made them.
  for (const auto &[name, bytes] : made) {
    if (name[0] != '.' || name.find("~zul") != std::string::npos || name == recordName) continue;
    const std::string path = folder + name;
    struct stat st {};
    check(::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode), name + " is gone");
    std::FILE *f = std::fopen(path.c_str(), "rb");
    check(f != nullptr, name + " cannot be read");
    std::string now(bytes.size() + 1, '\0');
    now.resize(std::fread(now.data(), 1, now.size(), f));
    std::fclose(f);
    check(now == bytes, name + " was changed");
  }
  std::filesystem::remove_all(folder, ec);
  return 0;
}
