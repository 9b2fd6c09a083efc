#include "tokenizer.h"

#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Giaima {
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

std::string Tokenizer::where() const {
  if (location_.empty() && fileLine_ <= 0) return {};
  std::string s = " (";
  if (!location_.empty()) s += "tệp " + zul::pathForDisplay(location_) + ", ";
  s += "dòng " + std::to_string(fileLine_) + ")";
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
        report("Có ký tự lạ: " + zul::tcvn3ToUtf8(std::string_view(&line[i], 1)) + " ở dòng " +
               std::to_string(LineCounter) + where());
      return ParseStatus::BadCharacter;
    }
  }

  std::string text = Thu_vien::Trimmed(line);
  bool open = text.find('(') != std::string::npos;
  bool close = text.find(')') != std::string::npos;
  if (open != close) {
    if (variant_ != Variant::Dxf)
      report("Thiếu ( hoặc ) tại vị trí dòng: " + std::to_string(LineCounter) + where());
    return ParseStatus::UnbalancedParen;
  }

  auto notANumber = [&](const std::string &token) {
    for (int i = 0; i < kMaxLineValues; ++i) LineValues[i] = 0;
    LineValueCount = 0;
    report("Sai kiểu dữ liệu: '" + zul::tcvn3ToUtf8(token) + "' không phải là số ở dòng " +
           std::to_string(LineCounter) + where());
    return ParseStatus::NotANumber;
  };

  if (open && variant_ != Variant::Post) {
    size_t p = text.find('(');
    std::string factor = Thu_vien::Trimmed(std::string_view(text).substr(0, p));
    auto k = zul::parseIntStrict(factor);
    if (!k) return notANumber(factor);
    RepeatFactor = static_cast<int>(*k);
    text = text.substr(p + 1);
    if (!text.empty()) text.pop_back(); // the closing ")"
  }

  bool overflow = false;
  auto append = [&](double v) {
    if (LineValueCount >= kMaxLineValues) {
      overflow = true;
      return false;
    }
    LineValues[LineValueCount++] = v;
    return true;
  };

  Thu_vien::TrimBlanks(text);
  while (!text.empty() && !overflow) {
    std::string token;
    size_t blank = text.find(' ');
    if (blank == std::string::npos) {
      token = text;
      text.clear();
    } else {
      token = text.substr(0, blank);
      text = Thu_vien::Trimmed(std::string_view(text).substr(blank + 1));
    }
    bool numeric = !token.empty();
    for (char c : token)
      if (!isNumberChar(c)) numeric = false;
    if (numeric) {
      auto v = zul::parseRealStrict(token);
      if (!v) return notANumber(token);
      append(*v);
      continue;
    }
    size_t star = token.find('*');
    if (star == std::string::npos) continue; // dropped without a message
    std::string countText = token.substr(0, star);
    std::string valueText = token.substr(star + 1);
    for (char c : token) {
      if (c != '*') continue;
      auto n = zul::parseIntStrict(countText);
      if (!n) return notANumber(countText);
      if (*n < 1) continue;
      auto v = zul::parseRealStrict(valueText);
      if (!v) return notANumber(valueText);
      for (long long i = 0; i < *n && !overflow; ++i) append(*v);
    }
  }
  if (overflow) {
    report("Dòng có quá " + std::to_string(kMaxLineValues) + " số, chỉ đọc " +
           std::to_string(kMaxLineValues) + " số đầu ở dòng " +
           std::to_string(LineCounter) + where());
    return ParseStatus::TooManyValues;
  }
  return ParseStatus::Ok;
}

int Tokenizer::ParseCommaList(std::string_view input) {
  std::string text = Thu_vien::Trimmed(input);
  int count = 0;
  size_t comma;
  while ((comma = text.find(',')) != std::string::npos) {
    if (count < kValueSlots) LineValues[count] = zul::parseRealLenient(text.substr(0, comma));
    ++count;
    text = text.substr(comma + 1);
  }
  if (count < kValueSlots) LineValues[count] = zul::parseRealLenient(text);
  ++count;
  return count < kValueSlots ? count : kValueSlots;
}

void Tokenizer::ParseListHead(std::string_view line) {
  std::string text = Thu_vien::Trimmed(line);
  size_t blank = text.find(' ');
  std::string head = blank == std::string::npos ? std::string() : Thu_vien::Trimmed(text.substr(0, blank));
  std::string upper = head;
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
  std::string text = Thu_vien::Trimmed(input);
  int count = 0;
  size_t eq;
  while ((eq = text.find('=')) != std::string::npos) {
    std::string rest = text.substr(eq + 1);
    size_t blank = rest.find(' ');
    std::string value = blank == std::string::npos ? rest : rest.substr(0, blank);
    if (count < kValueSlots) KeyValues[count++] = zul::parseRealLenient(value);
    text = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  }
  return count;
}

} // namespace Giaima
