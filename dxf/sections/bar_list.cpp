#include "dxf/sections/bar_list.h"

#include <cmath>
#include <limits>

#include "model/thuvien.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace zuldxf {

namespace {

std::string where(const std::string &fileName, size_t lineIndex) {
  return "Sai số liệu trong file " + fileName + ", dòng " + std::to_string(lineIndex + 1) + ": ";
}

bool toInt(std::string_view field, int &value) {
  auto v = zul::parseIntStrict(field);
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(*v);
  return true;
}

} // namespace

long long DevelopedLength(const BarListItem &item) {
  const long long a = item.LengthA, b = item.LengthB, c = item.LengthC;
  switch (item.ShapeKind) {
  case 5:
    return std::llround(M_PI * static_cast<double>(a));
  case 4:
    return 2 * (a + b + (item.Diameter == 6 ? 50 : 60));
  default:
    return a + b + c;
  }
}

bool ParseBarList(std::string_view bytes, const std::string &fileName,
                  std::vector<BarListItem> &items, std::string &error) {
  items.clear();
  const std::vector<std::string> lines = zul::splitLines(bytes);
  if (lines.size() < 2) {
    error = where(fileName, 1) + "thiếu dòng số thanh thép.";
    return false;
  }
  int count = 0;
  const std::string countText = Thu_vien::TrimmedControls(lines[1]);
  if (!toInt(countText, count)) {
    error = where(fileName, 1) + "'" + std::string(countText) + "' không phải là số nguyên.";
    return false;
  }
  if (count > kBarListCapacity) {
    error = "File " + fileName + " có " + std::to_string(count) +
            " thanh thép, nhiều hơn " + std::to_string(kBarListCapacity) +
            " thanh mà bảng thống kê thép chứa được.";
    return false;
  }
  for (int i = 1; i <= count; ++i) {
    const size_t lineIndex = static_cast<size_t>(i) + 1;
    if (lineIndex >= lines.size()) {
      error = where(fileName, lineIndex) + "thiếu dòng của thanh thép thứ " +
              std::to_string(i) + ".";
      return false;
    }
    std::string rest = Thu_vien::TrimmedControls(lines[lineIndex]);
    BarListItem item;
    // Takes the next field: all but the last end at a blank.
    auto next = [&](int &value, bool last) -> bool {
      std::string field;
      if (last) {
        field = rest;
        rest.clear();
      } else {
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos) {
          error = where(fileName, lineIndex) + "thiếu số liệu.";
          return false;
        }
        field = rest.substr(0, blank);
        rest = Thu_vien::TrimmedControls(std::string_view(rest).substr(blank + 1));
      }
      if (!toInt(field, value)) {
        error = where(fileName, lineIndex) + "'" + std::string(field) +
                "' không phải là số nguyên.";
        return false;
      }
      return true;
    };
    if (!next(item.Mark, false) || !next(item.ShapeKind, false) || !next(item.LengthA, false))
      return false;
    if (item.ShapeKind == 2 || item.ShapeKind == 3 || item.ShapeKind == 4) {
      if (!next(item.LengthB, false)) return false;
    }
    if (item.ShapeKind == 3) {
      if (!next(item.LengthC, false)) return false;
    }
    if (!next(item.Diameter, false) || !next(item.Count, true)) return false;
    item.DevelopedLength = DevelopedLength(item);
    items.push_back(item);
  }
  return true;
}

bool ReadBarListFile(const std::string &path, std::vector<BarListItem> &items,
                     std::string &error) {
  std::string reason;
  auto bytes = zul::readFileBytes(path, &reason);
  if (!bytes) {
    error = "Không thấy file số liệu " + zul::displayPath(path);
    return false;
  }
  return ParseBarList(*bytes, path, items, error);
}

double RowLengthMetres(const BarListItem &item) {
  return static_cast<double>(item.DevelopedLength * static_cast<long long>(item.Count)) / 1000.0;
}

double RowWeightKg(const BarListItem &item) {
  const double d = item.Diameter;
  return RowLengthMetres(item) * 7850.0 * M_PI * d * d / 1000.0 / 1000.0 / 4.0;
}

void ScheduleWeights::add(int diameter, double kg) {
  if (diameter <= 10)
    UpTo10 += kg;
  else if (diameter <= 18)
    UpTo18 += kg;
  else
    Over18 += kg;
}

ScheduleWeights SumWeights(const std::vector<BarListItem> &items) {
  ScheduleWeights w;
  for (const auto &item : items) w.add(item.Diameter, RowWeightKg(item));
  return w;
}

std::string FormatTonnes(double kilograms) {
  const double t = kilograms / 1000.0;
  const double mag = std::fabs(t);
  auto exponentForm = [](double v) {
    int e = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    std::string m = zul::formatFixed(v / std::pow(10.0, e), 2);
    // A mantissa that rounds up to 10 moves the exponent.
    if (m == "10.00" || m == "-10.00") {
      ++e;
      m = zul::formatFixed(v / std::pow(10.0, e), 2);
    }
    std::string exp = std::to_string(std::abs(e));
    while (exp.size() < 3) exp.insert(exp.begin(), '0');
    return m + "E" + (e < 0 ? "-" : "+") + exp;
  };
  if (mag >= 1000.0) return exponentForm(t);
  if (mag == 0) return "0.000";
  // At most three significant digits and at most three decimals, in one rounding.
  const int e = static_cast<int>(std::floor(std::log10(mag)));
  const int decimals = std::max(0, std::min(3, 2 - e));
  std::string s = zul::formatFixed(t, decimals);
  const size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  if (whole.size() - (whole[0] == '-' ? 1 : 0) > 3) return exponentForm(t);
  // Pad to exactly three decimals.
  if (dot == std::string::npos) s += '.';
  size_t have = s.size() - s.find('.') - 1;
  while (have < 3) {
    s += '0';
    ++have;
  }
  return s;
}

} // namespace zuldxf
