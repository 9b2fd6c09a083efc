#include "text_helpers.h"

#include <QLineEdit>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"

namespace Thu_vien {

void TrimBlanks(std::string &text) {
  size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  size_t e = text.size();
  while (e > b && text[e - 1] == ' ') --e;
  text = text.substr(b, e - b);
}

std::string Trimmed(std::string_view text) {
  std::string s(text);
  TrimBlanks(s);
  return s;
}

std::string TrimmedControls(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  size_t e = text.size();
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

void UpperCaseText(std::string &text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
}

std::string UpperCased(std::string_view text) {
  std::string s(text);
  UpperCaseText(s);
  return s;
}

std::string ValueAfterKey(std::string_view key, std::string_view text) {
  if (key.empty()) return {};
  size_t p = text.find(key);
  if (p == std::string_view::npos) return {};
  std::string rest = Trimmed(text.substr(p + key.size()));
  size_t blank = rest.find(' ');
  return blank == std::string::npos ? rest : rest.substr(0, blank);
}

std::string FirstWord(std::string_view text) {
  size_t b = text.find(' ');
  return std::string(b == std::string_view::npos ? text : text.substr(0, b));
}

std::string AfterFirstBlank(std::string_view text) {
  size_t b = text.find(' ');
  return b == std::string_view::npos ? std::string() : Trimmed(text.substr(b + 1));
}

std::string AfterFirst(std::string_view text, std::string_view key) {
  size_t p = text.find(key);
  return std::string(p == std::string_view::npos ? text : text.substr(p + key.size()));
}

std::vector<std::string> SplitFields(std::string_view input, char separator, int n) {
  std::vector<std::string> fields(n > 0 ? static_cast<size_t>(n) : 0);
  std::string text(input);
  for (int k = 0; k < n - 1; ++k) {
    TrimBlanks(text);
    size_t p = text.find(separator);
    if (p == std::string::npos) return fields;
    fields[static_cast<size_t>(k)] = Trimmed(std::string_view(text).substr(0, p));
    text = text.substr(p + 1);
  }
  if (n > 0) fields[static_cast<size_t>(n - 1)] = Trimmed(text);
  return fields;
}

std::vector<std::string> SplitList(std::string_view input, char separator) {
  std::vector<std::string> items;
  std::string text = Trimmed(input);
  while (!text.empty()) {
    size_t p = text.find(separator);
    if (p == std::string::npos) {
      items.push_back(Trimmed(text));
      break;
    }
    items.push_back(Trimmed(std::string_view(text).substr(0, p)));
    text = Trimmed(std::string_view(text).substr(p + 1));
  }
  return items;
}

std::string FormatReal(int decimals, double value) { return zul::formatFixed(value, decimals); }

int FindHeadingLine(std::string_view heading, const std::vector<std::string> &lines, bool prefix) {
  std::string want(heading);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = UpperCased(Trimmed(lines[i]));
    if (prefix ? line.compare(0, want.size(), want) == 0 : line == want)
      return static_cast<int>(i + 1);
  }
  return -1;
}

void ShowError(const std::string &text) { zul::showError(text); }

namespace {

enum class Box { Message, Error };

// Reads a number from an edit field; reports through the chosen box.
template <typename T, typename Parse>
bool readEdit(QLineEdit *edit, T &value, Box box, bool focusOnBadNumber, Parse parse) {
  const QString raw = edit->text();
  auto say = [&](const char *messageText, const char *errorText) {
    if (box == Box::Message)
      zul::showMessage(messageText, "&Nhận");
    else
      zul::showError(errorText);
  };
  if (raw.isEmpty()) {
    say("Bạn chưa vào dữ liệu", "Sai kiểu dữ liệu nhập.");
    edit->setFocus();
    return false;
  }
  auto parsed = parse(zul::u8(raw));
  if (!parsed) {
    say("Sai kiểu dữ liệu", "Sai kiểu dữ liệu nhập.");
    if (focusOnBadNumber) edit->setFocus();
    return false;
  }
  value = static_cast<T>(*parsed);
  return true;
}

std::optional<long long> parseInt32(const std::string &s) {
  auto v = zul::parseIntStrict(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return v;
}

} // namespace

bool EditToReal(QLineEdit *edit, double &value) {
  return readEdit(edit, value, Box::Error, true, zul::parseRealStrict);
}

bool EditToInt(QLineEdit *edit, int &value) {
  return readEdit(edit, value, Box::Error, false, parseInt32);
}

} // namespace Thu_vien

namespace Thuvien {

bool EditToReal(QLineEdit *edit, double &value) {
  return Thu_vien::readEdit(edit, value, Thu_vien::Box::Message, true, zul::parseRealStrict);
}

bool EditToInt(QLineEdit *edit, int &value) {
  return Thu_vien::readEdit(edit, value, Thu_vien::Box::Message, false, Thu_vien::parseInt32);
}

} // namespace Thuvien
