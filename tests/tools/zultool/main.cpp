#include <cstdio>
#include <map>
#include <string>

#include "platform/messages.h"
#include "zultool.h"

namespace zultool {
namespace {
struct Entry {
  const char *usage;
  Run run;
};
std::map<std::string, Entry> &registry() {
  static std::map<std::string, Entry> r;
  return r;
}
} // namespace

Registrar::Registrar(const char *name, const char *usage, Run run) {
  registry()[name] = Entry{usage, run};
}

} // namespace zultool

int main(int argc, char **argv) {
  // Messages go to standard error; no box is ever opened.
  zul::setBatchMode(true);
  if (argc < 2 || zultool::registry().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: zultool COMMAND ...\ncommands:\n");
    for (const auto &[name, e] : zultool::registry()) std::fprintf(stderr, "  %s\n", e.usage);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  // Memory that runs out ends the command as it ends the programs: with the
  // message and status 1, never with an abort.
  return zul::runReportingOutOfMemory([&] { return zultool::registry()[argv[1]].run(args); });
}
