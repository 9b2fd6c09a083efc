#pragma once
// Zultohop: combines the member forces of a project's load cases by its
// combination rules and writes the combination tables (".th", ".th1"), the
// long-term force table (".tt") and the envelope file (".bdb").
//
// Every reader works on lines already in memory. The run reads the inputs,
// then takes the members through reading, combining and writing side by
// side; the four outputs grow in temporary files and replace the old ones
// together at the end. A run that fails anywhere replaces nothing.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/combination_lines.h"
#include "platform/files.h"

namespace Zultohop {

// Capacities of the tables.
constexpr int kMaxLoadCases = DocSL::kTohopCases;
constexpr int kStationCount = 9;
constexpr int kComponentCount = 3;
constexpr int kMaxCombinations = DocSL::kTohopCombinations;
constexpr int kMaxTerms = DocSL::kTohopTerms;

// Components inside the program, in this order; the files hold N, Q, M.
enum Component { CompQ = 0, CompM = 1, CompN = 2 };

// Load-case kinds of mode 1.
enum CaseKind { KindNone = 0, KindTT = 1, KindHT1 = 2, KindHT2 = 3, KindGX1 = 4, KindGX2 = 5,
                KindDD1 = 8, KindDD2 = 9 };

// Load groups of mode 2, by code.
enum GroupCode { GroupNone = 0, GroupTT = 1, GroupHTDL = 2, GroupHTXK = 3, GroupHTDT = 4,
                 GroupHTDB = 5 };

// A failure that ends the run; the text is the message shown (UTF-8).
class RunError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CombinationTerm {
  int loadCase = 0;
  std::array<double, 4> f{}; // the case's factors f1..f4
  double factor = 0;         // the applied factor
};

// One combination.
struct Knhomtai {
  std::string name;
  std::vector<CombinationTerm> terms;
};

struct CaseTypeRecord {
  int kind = KindNone;
  std::array<double, 4> f{};
};

struct LoadGroupItem {
  int loadCase = 0;
  std::array<double, 4> f{};
};

// One QHNT line: groups that never act together.
struct GroupRelation {
  int wordCount = 0;
  std::vector<int> groups; // codes of the first five words (GroupNone for others)
};

// The rules of the TO HOP block and, once built, the combination list.
struct ControlInfo {
  int stationCount = kStationCount;
  int loadCaseCount = 0;
  int mode = 0;
  std::array<CaseTypeRecord, kMaxLoadCases + 1> caseTypes{};   // [1..20]
  std::array<std::vector<LoadGroupItem>, 6> groups{};          // [1..5] by GroupCode
  bool specialCombinationsWanted = false;                      // no input sets it
  std::vector<GroupRelation> relations;
  std::vector<Knhomtai> combinations;
  int longTermCombination = 0;
};

// One member of the member-force file with its results.
struct MemberForces {
  std::string name;
  double length = 0;
  int headerLine = 0;
  double forces[kStationCount][kMaxLoadCases][kComponentCount] = {}; // Q, M, N
  double stationX[kStationCount] = {};
  double maxValue[kStationCount][kComponentCount] = {};
  double minValue[kStationCount][kComponentCount] = {};
  int maxCombination[kStationCount][kComponentCount] = {};
  int minCombination[kStationCount][kComponentCount] = {};
  // Rows: largest Q, smallest Q, largest M, smallest M, largest N, smallest N.
  double governing[kStationCount][6][kComponentCount] = {};
  std::string governingName[kStationCount][6];
  double longTermForces[kStationCount][kComponentCount] = {};
};

// "Tệp tin <file>, dòng <n>: " for messages about one line of a file (UTF-8).
std::string AtLine(const std::string &fileName, size_t lineNumber);

// The largest magnitude of a value read or written: the tables write values
// with three decimals, and past this a value's text would show digits that
// the number does not hold.
constexpr double kMaxTableValue = DocSL::kTohopLargestValue;
// A value read from a file (`field` as it stood there): a number that is no
// smaller in magnitude than kMaxTableValue throws RunError naming the line.
double CheckValue(double value, const std::string &field, const std::string &fileName,
                  size_t lineNumber);

// --- text tests of the readers ---
// Line, trimmed and upper-cased, begins with key.
bool StartsWithKey(const std::string &line, const std::string &key);

// --- rules ---
// Reads the load-case count and the TO HOP block from the lines of the
// project data file. Shows its own messages; false when the run must end.
bool ReadControlInfo(const std::vector<std::string> &lines, const std::string &fileName,
                     ControlInfo &info);

// Forms the combination list from the rules and names every combination.
// Throws RunError when the rules need more than the tables hold.
void BuildCombinations(ControlInfo &info);

// --- member forces ---
class MemberReader {
public:
  MemberReader(const std::vector<std::string> &lines, std::string fileName, int loadCaseCount);
  // The next member; false when none is left. Throws RunError for a line that
  // cannot be read or a file that ends inside a member. The forces of the
  // load cases past the count are not touched: nothing reads them.
  bool next(MemberForces &member);

private:
  const std::vector<std::string> &lines_;
  std::string fileName_;
  int loadCaseCount_;
  size_t pos_ = 0;
};

// Members passed along a line of stages in order: the first reads a member
// into a slot, the others work on it in turn, and the slot is read into again
// once the last stage is done with it. Side by side, each stage runs on a
// thread of its own (the last on the caller's), so that reading, combining
// and writing overlap; in turn, every stage runs on the caller's thread, one
// member after another. The outcome is the same either way.
class MemberPipeline {
public:
  // A stage's work on one member. The first stage's result says whether it
  // read one (false at the end); the others' results are not used.
  using Stage = std::function<bool(MemberForces &)>;

  explicit MemberPipeline(std::vector<Stage> stages);
  // Runs every member through every stage, side by side or in turn (also
  // when no thread, or no memory for one, is to be had). A stage that throws
  // ends the run at that member: the members before it still go through
  // every stage, and the first failure in member order is thrown here.
  void run(bool sideBySide = true);

private:
  void work(size_t stage);

  // Members are handed over a batch at a time, so that the stages seldom
  // wake each other; the ring holds two batches (a slot is some 8 KB, and
  // every page of the ring is memory the system must give the run).
  static constexpr size_t kBatch = 16, kSlots = 2 * kBatch;
  std::vector<Stage> stages_;
  std::vector<MemberForces> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;        // every thread is there
  std::vector<size_t> done_;    // members each stage is done with
  size_t end_ = SIZE_MAX;       // members that go through: up to the reader's end or a failure
  std::exception_ptr failure_;  // the failure at member end_, if any
};

// Whether stages side by side pay on a machine with `processors` processors
// and this load (runnable threads, over the last minute): only where two
// processors are left idle. On a busier machine the threads wait for each
// other and for a processor, and the hand-overs cost processor time that
// the overlap does not win back.
bool ProcessorsToSpare(double load, long processors);
// The same for this machine now.
bool ProcessorsToSpare();

// Evaluates every combination at every station and keeps the extremes.
void CombineMember(ControlInfo &info, MemberForces &member);
// After CombineMember: throws RunError, naming the member's header line in
// `fileName`, when a value the tables would write is too large for them.
void CheckCombinedValues(const MemberForces &member, const std::string &fileName);

// --- outputs ---
class TableText;
// The four output files, built in memory: the text of the members so far
// (the caller may take it away and clear it between members).
class OutputTables {
public:
  // sectionLines: the section-count file, or nullptr when there is none.
  OutputTables(const ControlInfo &info, const std::vector<std::string> *sectionLines,
               std::string sectionFileName);
  void writeMember(const MemberForces &member);
  // The table being written when writeMember failed part way; nullptr while
  // it read the section-count file.
  const zul::LineWriter *writing() const { return writing_; }

  zul::LineWriter th, th1, tt, bdb;

private:
  int nextSectionCount(const std::string &memberName);
  void stationBlock(TableText &out, const MemberForces &m, int s, int label);

  const ControlInfo &info_;
  const std::vector<std::string> *sectionLines_;
  std::string sectionFileName_;
  size_t sectionPos_ = 0;
  const zul::LineWriter *writing_ = nullptr;
};

// --- the run ---
// How the members go through the run: on a second thread beside the
// combining and writing where the machine has processors to spare
// (ProcessorsToSpare), or always one way. The files written are the same.
enum class MemberReading { AsTheMachineAllows, SideBySide, InTurn };

// The whole job in the folder `workDir` ("" = the current folder), where the
// project pointer file lies. Shows every message; returns the exit status
// (0 done or nothing to do, 1 failed).
int MainCombination(const std::string &workDir = "",
                    MemberReading reading = MemberReading::AsTheMachineAllows);

// Reads every input of the run as MainCombination does (pointer file, rules,
// section-count lines, every member), without combining or writing. For
// timing the bare read. Returns the exit status; `members` receives the member count.
int ReadInputsOnly(const std::string &workDir, long *members = nullptr);

} // namespace Zultohop
