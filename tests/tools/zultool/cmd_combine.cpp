// zultool combine-read DIR: reads every input of a Zultohop run in DIR (the
// folder of zulin.sys) with the program's own readers, without combining or
// writing; for timing the bare read next to a whole run.
#include <cstdio>

#include "combine/zultohop.h"
#include "platform/messages.h"
#include "zultool.h"

namespace {

int combineRead(const std::vector<std::string> &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zultool combine-read DIR\n");
    return 2;
  }
  zul::setProgramStyle(zul::ProgramStyle::Combine);
  zul::setBatchMode(true);
  long members = 0;
  int status = Zultohop::ReadInputsOnly(args[0], &members);
  if (status == 0) std::printf("%ld\n", members);
  return status;
}

} // namespace

ZULTOOL_COMMAND("combine-read", "combine-read DIR", combineRead);
