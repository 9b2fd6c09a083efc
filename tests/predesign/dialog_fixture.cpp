/*
 * Builds the portal test model by reading a data file text with an optional drawing block, sends a
 * dialog the show event it would get, and cuts one block out of a data file text.
 */
#include "dialog_fixture.h"

#include <QCoreApplication>
#include <QShowEvent>

#include "model/blocks.h"
#include "model/data_file_reader.h"

namespace zultest {

std::unique_ptr<Bien::Model> smallModel(const std::string &banVe) {
  auto m = std::make_unique<Bien::Model>();
  Bien::ResetModel(*m);
  const std::string text = "HE THONG\nDONVI=T,M\n\nNUT\n1 0 0\n2 0 3\n3 6 3\n4 6 0\n\n"
                           "PHAN TU\n1 1 2\n2 2 3\n3 3 4\n4 2 3\n" +
                           (banVe.empty() ? std::string() : "\n" + banVe + "\n") + "\nKET THUC\n";
  Bien::ReadModelBlocks(*m, text, "t.zul");
  Bien::ReadDrawingBlock(*m, text, "t.zul");
  return m;
}

void showFor(QDialog &d) {
  QShowEvent show;
  QCoreApplication::sendEvent(&d, &show);
}

std::string blockFrom(const std::string &text, const std::string &from) {
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  const size_t start = lf.find("\n" + from + "\n");
  if (start == std::string::npos) return {};
  const size_t end = lf.find("\n\n", start + 1);
  // Starting after the LF before `from`, the length end - start keeps the LF that ends the block's
  // last line.
  return lf.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace zultest
