#pragma once
// The bar-list file (base + ".tkt") and the numbers of the steel schedule:
// developed lengths, weights and the totals by diameter class.
#include <string>
#include <string_view>
#include <vector>

namespace zuldxf {

// One item of the bar list; lengths in millimetres.
struct BarListItem {
  int Mark = 0;
  int ShapeKind = 0; // 1 straight, 2 one bent leg, 3 two bent legs, 4 closed stirrup, 5 ring
  int LengthA = 0;
  int LengthB = 0;
  int LengthC = 0;
  int Diameter = 0;
  int Count = 0;
  long long DevelopedLength = 0; // the cutting length L
};

constexpr int kBarListCapacity = 200;

// The developed length of an item from its shape. A closed stirrup takes two
// hooks of 50 mm for 6 mm bars and of 60 mm for every other diameter.
long long DevelopedLength(const BarListItem &item);

// Reads a bar-list file held in memory. `fileName` (as stored, TCVN3) names it
// in the messages.
// On failure returns false with a message (UTF-8) naming the file and line.
bool ParseBarList(std::string_view bytes, const std::string &fileName,
                  std::vector<BarListItem> &items, std::string &error);
// Reads the file itself (looked up without regard to case).
bool ReadBarListFile(const std::string &path, std::vector<BarListItem> &items, std::string &error);

// Total length of a row in metres: L * n / 1000.
double RowLengthMetres(const BarListItem &item);
// Weight of a row in kilograms (steel of 7850 kg per cubic metre).
double RowWeightKg(const BarListItem &item);

// The three totals of the schedule, kilograms.
struct ScheduleWeights {
  double UpTo10 = 0; // d <= 10
  double UpTo18 = 0; // 10 < d <= 18
  double Over18 = 0; // d > 18
  void add(int diameter, double kg);
};
ScheduleWeights SumWeights(const std::vector<BarListItem> &items);

// A total in tonnes as the schedule writes it: the value in tonnes rounded to
// three significant digits (and at most three decimals), shown with exactly
// three decimals ("1.230", "0.056", "0.000"); 1000 t or more in exponent
// form ("1.23E+003").
std::string FormatTonnes(double kilograms);

} // namespace zuldxf
