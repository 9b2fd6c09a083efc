#pragma once
#include <string>
#include <vector>

namespace zultool {

// A command gets its arguments after the command name and returns the exit status.
using Run = int (*)(const std::vector<std::string> &args);

struct Registrar {
  Registrar(const char *name, const char *usage, Run run);
};

} // namespace zultool

// ZULTOOL_COMMAND(name, "usage", function)
#define ZULTOOL_CONCAT2(a, b) a##b
#define ZULTOOL_CONCAT(a, b) ZULTOOL_CONCAT2(a, b)
#define ZULTOOL_COMMAND(name, usage, fn) \
  static ::zultool::Registrar ZULTOOL_CONCAT(zultool_reg_, __LINE__)(name, usage, fn)
