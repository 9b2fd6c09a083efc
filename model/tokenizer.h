#pragma once
// The data-line tokenizer of the project files.
//
// ParseDataLine reads a line of blank-separated numbers with repeat notation
// (4*2.5 is four times 2.5; k(...) wraps a whole line), ParseCommaList a comma
// list, ParseListHead the element or node list that begins a line ("TC" is
// all), ParseKeyValues the values after "=" signs. Results stay in the
// tokenizer's arrays until the next call overwrites them. Arrays are 0-based:
// LineValues[0] is the first number of the line.
#include <string>
#include <string_view>
#include <vector>

namespace Giaima {

// Each program links the tokenizer with its own small differences.
enum class Variant {
  Pre,  // the pre-processor: messages in the error box
  Post, // the viewer: message box with "Thoát", no unwrapping of k(...), "TC" in capitals only
  Dxf,  // the converter: no message for a bad line (zeros), hands on the repeat factor
};

enum class ParseStatus {
  Ok,
  BadCharacter,    // a character outside the number set: all values zero
  UnbalancedParen, // "(" without ")" or the reverse: all values zero
  NotANumber,      // a count, factor or value that is no number: the caller stops
  TooManyValues,   // more than 40 numbers: the first 40 are kept
};

constexpr int kMaxLineValues = 40;
constexpr int kValueSlots = 5000;

class Tokenizer {
public:
  explicit Tokenizer(Variant variant = Variant::Pre);

  ParseStatus ParseDataLine(std::string_view line);
  // Returns the number of items stored.
  int ParseCommaList(std::string_view text);
  void ParseListHead(std::string_view line);
  // Returns the number of values stored.
  int ParseKeyValues(std::string_view text);

  // Names the file whose lines are being read (its path as the system gives
  // it), for the messages; the line number is the one within that file
  // (0: not known, the counter is used).
  void SetLocation(std::string fileName, int lineNumber) {
    location_ = std::move(fileName);
    fileLine_ = lineNumber;
  }
  void ClearLocation() {
    location_.clear();
    fileLine_ = 0;
  }

  Variant variant() const { return variant_; }

  std::vector<double> LineValues; // kValueSlots entries
  std::vector<double> KeyValues;  // kValueSlots entries
  std::vector<double> ListValues; // spare array for callers
  int ListValueCount = 0;         // items of the last list head; 0 for TC
  int LineValueCount = 0;         // numbers appended by the last data line
  int RepeatFactor = 1;           // k of a line k(...); 1 without parentheses
  long LineCounter = 0;           // lines handed to ParseDataLine so far

private:
  void report(const std::string &text);
  std::string where() const;
  Variant variant_;
  std::string location_;
  int fileLine_ = 0;
};

} // namespace Giaima
