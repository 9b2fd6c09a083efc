#include "tokenizer.h"

#include <algorithm>
#include <climits>

#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Giaima {

using Thu_vien::TrimmedView;
namespace {

bool isNumberChar(char c) {
  return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

bool allowedChar(char c) {
  return c == '\t' || c == ' ' || c == '(' || c == ')' || c == '*' || isNumberChar(c);
}

} // namespace

Tokenizer::Tokenizer(Variant variant)
    : LineValues(kValueSlots, 0.0), KeyValues(kValueSlots, 0.0), ListValues(kValueSlots, 0.0),
      variant_(variant) {}

// Where the line stands, for the messages: its file and line when the
// caller named them, otherwise the count of lines parsed so far.
std::string Tokenizer::where() const {
  if (location_.empty() && fileLine_ <= 0) return " ở dòng " + std::to_string(LineCounter);
  std::string s = " (";
  if (!location_.empty()) s += "tệp " + zul::pathForDisplay(location_) + ", ";
  s += "dòng " + std::to_string(fileLine_ > 0 ? static_cast<long>(fileLine_) : LineCounter) + ")";
  return s;
}

void Tokenizer::report(const std::string &text) {
  switch (variant_) {
  case Variant::Pre:
    zul::showError(text);
    break;
  case Variant::Post:
    zul::showMessage(text, "Thoát");
    break;
  case Variant::Dxf:
    zul::showMessage(text, "&Nhận");
    break;
  }
}

// Every step below looks at a view of the rest of the line and never copies
// it, so a line of any length is read in time proportional to it.
ParseStatus Tokenizer::ParseDataLine(std::string_view line) {
  for (int i = 0; i < kMaxLineValues; ++i) LineValues[i] = 0;
  LineValueCount = 0;
  RepeatFactor = 1;
  ++LineCounter;

  // Every character but the last must belong to the number set.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    char c = line[i];
    if (!allowedChar(c)) {
      if (variant_ != Variant::Dxf)
        report("Có ký tự lạ: " + zul::tcvn3ToUtf8Shown(std::string_view(&line[i], 1)) + where());
      return ParseStatus::BadCharacter;
    }
  }

  std::string_view text = TrimmedView(line);
  bool open = text.find('(') != std::string_view::npos;
  bool close = text.find(')') != std::string_view::npos;
  if (open != close) {
    if (variant_ != Variant::Dxf)
      report(location_.empty() && fileLine_ <= 0
                 ? "Thiếu ( hoặc ) tại vị trí dòng: " + std::to_string(LineCounter)
                 : "Thiếu ( hoặc )" + where());
    return ParseStatus::UnbalancedParen;
  }

  auto notANumber = [&](const zul::NotANumber &e) {
    for (int i = 0; i < kMaxLineValues; ++i) LineValues[i] = 0;
    LineValueCount = 0;
    report(std::string("Sai kiểu dữ liệu: ") + e.what() + where());
    return ParseStatus::NotANumber;
  };

  bool overflow = false;
  auto append = [&](double v) {
    if (LineValueCount >= kMaxLineValues) {
      overflow = true;
      return false;
    }
    LineValues[LineValueCount++] = v;
    return true;
  };

  try {
    if (open && variant_ != Variant::Post) {
      size_t p = text.find('(');
      // The factor is kept, not applied; a value past the int range is cut to it.
      const long long k = zul::readIntField(TrimmedView(text.substr(0, p)), LLONG_MIN, LLONG_MAX);
      RepeatFactor = static_cast<int>(std::clamp<long long>(k, INT_MIN, INT_MAX));
      text = text.substr(p + 1);
      if (!text.empty()) text.remove_suffix(1); // the closing ")"
    }

    text = TrimmedView(text);
    while (!text.empty() && !overflow) {
      std::string_view token;
      size_t blank = text.find(' ');
      if (blank == std::string_view::npos) {
        token = text;
        text = {};
      } else {
        token = text.substr(0, blank);
        text = TrimmedView(text.substr(blank + 1));
      }
      bool numeric = !token.empty();
      for (char c : token)
        if (!isNumberChar(c)) numeric = false;
      if (numeric) {
        append(zul::readRealField(token));
        continue;
      }
      size_t star = token.find('*');
      if (star == std::string_view::npos) continue; // dropped without a message
      const std::string_view countText = token.substr(0, star);
      const std::string_view valueText = token.substr(star + 1);
      // The count and the value are read once: a count below 1 passes the
      // token over; otherwise every '*' of the token appends its copies
      // again, and once the line is full the rest of the token is passed over.
      const long long n = zul::readIntField(countText, LLONG_MIN, LLONG_MAX);
      if (n < 1) continue;
      const double v = zul::readRealField(valueText);
      const auto stars = std::count(token.begin(), token.end(), '*');
      for (std::ptrdiff_t k = 0; k < stars && !overflow; ++k)
        for (long long i = 0; i < n && !overflow; ++i) append(v);
    }
  } catch (const zul::NotANumber &e) {
    return notANumber(e);
  }
  if (overflow) {
    report("Dòng có quá " + std::to_string(kMaxLineValues) + " số, chỉ đọc " +
           std::to_string(kMaxLineValues) + " số đầu" + where());
    return ParseStatus::TooManyValues;
  }
  return ParseStatus::Ok;
}

int Tokenizer::ParseCommaList(std::string_view input) {
  std::string_view text = TrimmedView(input);
  int count = 0;
  size_t comma;
  while ((comma = text.find(',')) != std::string_view::npos) {
    if (count < kValueSlots) LineValues[count] = zul::parseRealLenient(text.substr(0, comma));
    ++count;
    text = text.substr(comma + 1);
  }
  if (count < kValueSlots) LineValues[count] = zul::parseRealLenient(text);
  ++count;
  return count < kValueSlots ? count : kValueSlots;
}

void Tokenizer::ParseListHead(std::string_view line) {
  std::string_view text = TrimmedView(line);
  size_t blank = text.find(' ');
  std::string_view head = blank == std::string_view::npos ? std::string_view() : TrimmedView(text.substr(0, blank));
  std::string upper(head);
  if (variant_ != Variant::Post) Thu_vien::UpperCaseText(upper);
  if (upper == "TC") {
    ListValueCount = 0;
    return;
  }
  int commas = 0;
  for (char c : head)
    if (c == ',') ++commas;
  ListValueCount = commas + 1 < kValueSlots ? commas + 1 : kValueSlots;
  ParseCommaList(head);
}

int Tokenizer::ParseKeyValues(std::string_view input) {
  std::string_view text = TrimmedView(input);
  int count = 0;
  size_t eq;
  while ((eq = text.find('=')) != std::string_view::npos) {
    std::string_view rest = text.substr(eq + 1);
    size_t blank = rest.find(' ');
    std::string_view value = blank == std::string_view::npos ? rest : rest.substr(0, blank);
    if (count < kValueSlots) KeyValues[count++] = zul::parseRealLenient(value);
    text = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return count;
}

} // namespace Giaima
