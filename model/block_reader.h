#pragma once
// Shared pieces of the readers of the project data file: the model blocks
// and the THIET KE, TO HOP and BAN VE blocks.
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_file_reader.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Bien::detail {

// Ends a block reader after its message.
struct StopBlock {};

class BlockLines {
public:
  // Which box the reader's messages take: the block readers use the message
  // box, the reader of the model blocks the error box.
  enum class Box { Message, Error };

  BlockLines(std::string_view bytes, std::string fileName, Box box = Box::Message)
      : file(std::move(fileName)), lines(zul::splitLines(bytes)), box_(box) {}

  std::string file;
  std::vector<std::string> lines;
  ReadStatus status;

  std::string where(int index) const {
    return "(tệp " + zul::pathForDisplay(file) + ", dòng " + std::to_string(index + 1) + ")";
  }

  // Index of the line after the first one that, trimmed and upper-cased,
  // equals the heading; -1 when there is none.
  int after(std::string_view heading) const { return Thu_vien::FindHeadingLine(heading, lines); }

  bool exists(int index) const { return index >= 0 && index < static_cast<int>(lines.size()); }
  const std::string &at(int index) const { return lines[static_cast<size_t>(index)]; }

  // The reader's box with the text and the place; the reading ends.
  [[noreturn]] void fail(const std::string &text, int index) {
    if (box_ == Box::Error)
      zul::showError(text + " " + where(index));
    else
      zul::showMessage(text + " " + where(index), "&Nhận");
    status.Reported = true;
    status.Stopped = true;
    throw StopBlock{};
  }
  // A refused addition (its message was shown) ends the reading.
  void require(bool added) {
    if (!added) {
      status.Reported = true;
      status.Stopped = true;
      throw StopBlock{};
    }
  }

  // The strict readers of a field on line `index`: a field that is no number
  // (an integer also outside [min, max]) ends the reading with its message.
  long long strictInt(std::string_view text, int index, long long min = LLONG_MIN,
                      long long max = LLONG_MAX) {
    try {
      return zul::readIntField(text, min, max);
    } catch (const zul::NotANumber &e) {
      notANumber(e, index);
    }
  }
  double strictReal(std::string_view text, int index) {
    try {
      return zul::readRealField(text);
    } catch (const zul::NotANumber &e) {
      notANumber(e, index);
    }
  }
  [[noreturn]] void notANumber(const zul::NotANumber &e, int index) {
    fail(std::string("Sai kiểu dữ liệu: ") + e.what(), index);
  }

private:
  Box box_;
};

} // namespace Bien::detail
