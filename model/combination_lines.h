#pragma once
// The lines of the TO HOP block as every program of the suite reads them:
// ZULPre when it opens a project and Zultohop when it combines. One reading
// for both, so that what ZULPre keeps of a block and writes back is what
// Zultohop reads in it.
//
// Every line of the block is read with each tab taken for a blank, trimmed
// and in capitals. A line whose first character is then "C" is a comment,
// wherever it stands. Numbers are whole: a case number or a combination's
// number is an integer, a factor a real (blanks around it allowed, '.' the
// decimal point); text that is no number in a factor's place refuses the
// line, and so does a case's line of mode 1 or 2 without HSTH= as a word of
// its own (after a blank), and a line past what the combination tables hold.
// The reading stops at the first line refused.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DocSL {

// What the combination tables hold.
inline constexpr int kTohopCases = 20;        // load cases 1..20
inline constexpr int kTohopCombinations = 50; // explicit combinations
inline constexpr int kTohopTerms = 20;        // terms of one combination
inline constexpr int kTohopGroupItems = 20;   // cases of one group
inline constexpr int kTohopRelations = 10;    // QHNT lines
inline constexpr int kTohopRelationWords = 5; // words of one QHNT line that count
// A factor's magnitude stays below this: the tables write values with three
// decimals, and past it a value's text would show digits the number does not
// hold.
inline constexpr double kTohopLargestValue = 1e12;
// The message for a value read as `field` that is not below it (UTF-8).
std::string TohopTooLargeText(std::string_view field);

// The group words by code (1 TT, 2 HTDL, 3 HTXK, 4 HTDT, 5 HTDB; 0 none).
extern const char *const kTohopGroupWords[6];
// The code of a kind word in capitals (TT 1, HT1 2, HT2 3, GX1 4, GX2 5,
// DD1 8, DD2 9), 0 for any other word.
uint8_t TohopKindCode(std::string_view word);
// The code of a group word in capitals, 0 for any other word.
int TohopGroupCode(std::string_view word);

// A line of the block as it is read: tabs as blanks, trimmed, in capitals.
std::string TohopLineText(std::string_view line);
// Whether a line is the block's heading: read as above, it begins with
// "TO HOP".
bool IsTohopHeading(std::string_view line);
// The index of the first heading line; -1 when there is none.
int FindTohopHeading(const std::vector<std::string> &lines);
// Whether a line, in capitals, holds anywhere a word of the data file's
// blocks (HE THONG, NUT, TAI TRONG, TO HOP, THIET KE, DAM, COT, BAN VE,
// KET THUC, ...), also inside a longer word: the block ends at the first
// such line that is no comment.
bool IsBlockKeyword(std::string_view line);

// One case of mode 1 or of a group of mode 2.
struct TohopCaseLine {
  int line = 0; // index in the file's lines
  int loadCase = 0;
  uint8_t kind = 0; // mode 1
  std::array<double, 4> f{};
};
// One QHNT line: the codes of its first five words (0 for a word that names
// no group) and the number of its words.
struct TohopRelationLine {
  int line = 0;
  int wordCount = 0;
  std::vector<int> groups;
};
struct TohopTerm {
  int loadCase = 0;
  double factor = 0;
};
struct TohopCombinationLine {
  int line = 0;
  std::vector<TohopTerm> terms;
};

struct TohopBlock {
  int heading = -1;  // index of the TO HOP line; -1 when the file has none
  int end = 0;       // index of the first line past the block
  int modeLine = -1; // index of the KTH= line; -1 when the block has none
  std::optional<long long> mode; // the whole number after KTH=
  // Mode 1: the cases 1..20 in the order of their lines (a later line of a
  // case takes its place).
  std::vector<TohopCaseLine> kinds;
  // Mode 2: by group code, the cases 1..n under the group's heading; none
  // where the block has no such heading.
  std::array<std::optional<std::vector<TohopCaseLine>>, 6> groups;
  std::optional<std::vector<TohopRelationLine>> relations;
  // Mode 3: the head line N=TT and N, when it is a whole number of 32 bits.
  int headLine = -1;
  std::optional<int32_t> longTerm;
  std::vector<TohopCombinationLine> combinations;
  // The line refused and why (UTF-8, without the file and line); the reading
  // stopped there, and what stands above is read.
  int refusedLine = -1;
  std::string refusal;
  bool refused() const { return refusedLine >= 0; }
};

// Reads the TO HOP block of a project data file's lines; `loadCaseCount` is
// n of its TAI TRONG line (a group's case above it is passed over).
TohopBlock ReadTohopBlock(const std::vector<std::string> &lines, int loadCaseCount);

} // namespace DocSL
