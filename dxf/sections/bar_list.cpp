/*
 * Parses a bar-list text into BarListItem rows and derives the steel schedule's numbers from them.
 * ReadBarListFile loads the bytes and passes them to ParseBarList. ParseBarList runs readItems
 * under the LineCursor's guard, and any InputError raised there leaves items empty and its message
 * in error. DevelopedLength is stored on each row while parsing. RowLengthMetres, RowWeightKg,
 * SumWeights and FormatTonnes then build on that stored field.
 */
#include "dxf/sections/bar_list.h"

#include <cmath>

#include "dxf/input_lines.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace zuldxf {

// Kind 5 treats A as a diameter and returns the rounded circumference, so A = 300 gives 942. Kind
// 4 doubles A + B plus one hook allowance, so A = 200, B = 300, d = 8 gives 2 * (200 + 300 + 60) =
// 1120. Any other kind sums A, B and C. B and C stay 0 for kinds whose rows do not carry them.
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

namespace {

void readItems(LineCursor &cursor, std::vector<BarListItem> &items) {
  // The first line is skipped as a heading; the item count is the last integer on the second line.
  cursor.take("thiếu dòng số thanh thép"); // heading
  const int count = Fields(cursor, cursor.take("thiếu dòng số thanh thép")).lastInt();
  // A count above capacity fails the whole read; a count of zero or less reads no rows.
  if (count > kBarListCapacity)
    cursor.fail("có " + std::to_string(count) + " thanh thép, nhiều hơn " +
                std::to_string(kBarListCapacity) + " thanh mà bảng thống kê thép chứa được");
  for (int i = 1; i <= count; ++i) {
    Fields f(cursor, cursor.take("thiếu dòng của thanh thép thứ " + std::to_string(i)));
    BarListItem item;
    item.Mark = f.nextInt();
    item.ShapeKind = f.nextInt();
    item.LengthA = f.nextInt();
    // The number of fields on a row depends on its kind, so the diameter and count fall at
    // different positions. B is present only for kinds 2 to 4, and C only for kind 3.
    if (item.ShapeKind == 2 || item.ShapeKind == 3 || item.ShapeKind == 4) item.LengthB = f.nextInt();
    if (item.ShapeKind == 3) item.LengthC = f.nextInt();
    item.Diameter = f.nextInt();
    item.Count = f.lastInt();
    item.DevelopedLength = DevelopedLength(item);
    // The schedule's total length L * n is a 64-bit product.
    long long total = 0;
    // The product is only checked here, not stored. RowLengthMetres multiplies again and relies on
    // this check having passed for every parsed row.
    if (__builtin_mul_overflow(item.DevelopedLength, static_cast<long long>(item.Count), &total))
      cursor.fail("chiều dài thanh " + std::to_string(item.DevelopedLength) + " mm nhân số thanh " +
                  std::to_string(item.Count) + " vượt quá giới hạn của bảng thống kê thép");
    items.push_back(item);
  }
}

} // namespace

bool ParseBarList(std::string_view bytes, const std::string &fileName,
                  std::vector<BarListItem> &items, std::string &error) {
  items.clear();
  LineCursor cursor(bytes, fileName);
  try {
    cursor.guard([&] { readItems(cursor, items); });
  } catch (const InputError &e) {
    // Rows pushed before the failing line are dropped, so a failed read never hands back a partial
    // list.
    items.clear();
    error = e.what();
    return false;
  }
  return true;
}

bool ReadBarListFile(const std::string &path, std::vector<BarListItem> &items,
                     std::string &error) {
  std::string reason;
  auto bytes = zul::readFileBytes(path, &reason);
  if (!bytes) {
    // A file that is there but cannot be read is said with the reader's reason.
    error = zul::resolveExisting(path) ? reason : "Không thấy file số liệu " + zul::pathForDisplay(path);
    return false;
  }
  return ParseBarList(*bytes, path, items, error);
}

double RowLengthMetres(const BarListItem &item) {
  return static_cast<double>(item.DevelopedLength * static_cast<long long>(item.Count)) / 1000.0;
}

double RowWeightKg(const BarListItem &item) {
  const double d = item.Diameter;
  // The area pi*d^2/4 in mm^2 becomes m^2 through the two divisions by 1000. For example, 10 bars
  // of 1000 mm at d = 12 give 10 m * 7850 * 113.1e-6 = 8.88 kg.
  return RowLengthMetres(item) * 7850.0 * M_PI * d * d / 1000.0 / 1000.0 / 4.0;
}

void ScheduleWeights::add(int diameter, double kg) {
  // A diameter of exactly 10 goes into the first class, and exactly 18 into the second.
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
    // The exponent is the floor of log10 and is written with a sign and three digits. For example,
    // 1234.5 t gives e = 3 and mantissa 1.23, so the result is 1.23E+003.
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
  // Zero is handled before log10, which has no finite value at 0.
  if (mag == 0) return "0.000";
  // At most three significant digits and at most three decimals, in one rounding.
  const int e = static_cast<int>(std::floor(std::log10(mag)));
  // The count of decimals keeps three significant digits, capped at three. 0.0564 t has e = -2,
  // asks for 4 and is capped to 3, giving 0.056. 12.34 t has e = 1, gives 12.3 and is padded to
  // 12.300.
  const int decimals = std::max(0, std::min(3, 2 - e));
  std::string s = zul::formatFixed(t, decimals);
  const size_t dot = s.find('.');
  const std::string whole = s.substr(0, dot);
  // Rounding can carry the whole part to four digits; for example, 999.7 t with no decimals
  // becomes 1000 and is sent to exponent form instead.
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
