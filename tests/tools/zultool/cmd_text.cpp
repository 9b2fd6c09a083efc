// zultool tokenize: the numbers of each data line on standard input, as the
// pre-processor's line parser gives them.
#include <cstdio>
#include <iostream>
#include <string>

#include "model/tokenizer.h"
#include "platform/numbers.h"
#include "zultool.h"

namespace {

int tokenize(const std::vector<std::string> &) {
  Giaima::Tokenizer tok(Giaima::Variant::Pre);
  std::string line;
  int status = 0;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto result = tok.ParseDataLine(line);
    if (result != Giaima::ParseStatus::Ok) status = 1;
    std::string out;
    for (int i = 0; i < tok.LineValueCount; ++i) {
      if (i) out += ' ';
      out += zul::formatGeneral(tok.LineValues[i]);
    }
    std::printf("%s\n", out.c_str());
  }
  return status;
}

} // namespace

ZULTOOL_COMMAND("tokenize", "tokenize < LINES", tokenize);
