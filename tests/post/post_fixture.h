#pragma once
// Small projects and result sets for the viewer's tests, written in a
// scratch folder.
#include <string>
#include <vector>

#include "common/test_util.h"
#include "platform/messages.h"
#include "post/result_model.h"

namespace posttest {

// The sample project of examples/ (khung.*) copied into a scratch folder.
struct SampleCopy {
  zultest::TempDir dir;
  std::string zul = dir.file("khung.zul");
  SampleCopy();
  std::string file(const std::string &ext) const { return dir.file("khung" + ext); }
  void remove(const std::string &ext) const;
  void write(const std::string &ext, const std::string &bytes) const;
  // Runs the program zultohop in the copy (zulin.sys names it); its exit status.
  int runZultohop() const;
};

// What a run of zultool printed, and its exit status (-1: it did not end).
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// zultool ARGS (words for the shell, quoted by the caller) with a settings
// folder of its own; DUZURE.INI there holds `settings` (none when empty).
ToolRun runZultool(const std::string &args, const std::string &settings = "");

// A project of `count` elements in a row along x (element i from node i to
// node i + 1, each 1 long, numbered as their index), `cases` load cases and
// no loads; `extra` goes before the load cases.
std::string rowProject(int count, int cases, const std::string &extra = "");

// Everything a test compares of a model, one item per line (numbers in the
// general form).
std::string dump(const zulpost::ResultModel &m);

// The reals of a text, in order.
std::vector<double> numbersOf(const std::string &text);

} // namespace posttest
