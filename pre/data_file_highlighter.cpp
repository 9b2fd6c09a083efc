/*
 * Splits one line of the data-file language into typed runs and colours them. scanMBWLine walks
 * the line once and sends each identifier to isMBWKeyword, which sums letter values into a hash
 * and compares, ignoring case, only against the keywords with that hash. TMBWSyn::highlightBlock
 * applies the stored format of each token's attribute. A process-wide list holds highlighter
 * classes by name, and registerMBWSyn adds TMBWSyn to it with a factory.
 */
#include "pre/data_file_highlighter.h"

#include <QTextDocument>

#include <array>

namespace zul {
namespace {

constexpr const char *kKeywords[] = {
    "COT",       "DKBIEN",    "NUT",        "DNCOT",    "DBTHANH",   "THTAI",     "HSNEN",
    "MCTHANH",   "DPTHANH",   "LKTHANH",    "TDTHANH",  "HETHONG",   "DNHSNEN",   "TKTHANH",
    "DNCAUKIEN", "LTTHANH",   "VLTHANH",    "PTTHANH",  "KETTHUC",   "TRUCKT",    "DNTHIETKE",
    "GPLKTHANH", "TCTHIETKE", "DNTIETDIEN", "TOHOPTAI", "TAITRONG",  "DNVATLIEU",
};
// The largest keyword hash (DNVATLIEU: 4+14+22+1+20+12+9+5+21 = 108). It sizes the table, so every
// keyword must hash at or below it, and an identifier summing higher cannot be a keyword.
constexpr int kMaxKeywordHash = 108;

bool isIdentChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}
bool isIdentStart(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

// Letters count 1..26 whatever their case, '_' 31, digits 0.
int hashValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 'A' && u <= 'Z') return u - 'A' + 1;
  if (u >= 'a' && u <= 'z') return u - 'a' + 1;
  if (u == '_') return 31;
  return 0;
}

// Sums the letter values, so case and order do not matter: "COT" and "toc" both give 3+15+20 = 38
// and share a bucket, and sameIgnoringCase then tells them apart.
int keyHash(const QString &s) {
  int h = 0;
  for (QChar c : s) h += hashValue(c);
  return h;
}

// Keywords grouped by their hash, as the lookup compares only within a group.
const std::array<std::vector<const char *>, kMaxKeywordHash + 1> &keywordTable() {
  static const auto table = [] {
    std::array<std::vector<const char *>, kMaxKeywordHash + 1> t;
    for (const char *k : kKeywords) t[keyHash(QString::fromLatin1(k))].push_back(k);
    return t;
  }();
  return table;
}

bool sameIgnoringCase(const QString &ident, const char *keyword) {
  const std::string_view k(keyword);
  // Lengths are checked first; then each identifier character, uppercased, must equal the
  // keyword's byte, so the keywords must be written in capitals.
  if (static_cast<size_t>(ident.size()) != k.size()) return false;
  for (qsizetype i = 0; i < ident.size(); ++i)
    if (ident[i].toUpper().unicode() != static_cast<char16_t>(k[i])) return false;
  return true;
}

bool isSpaceChar(char16_t u) {
  // Control characters 1 to 32 except LF (10) and CR (13), which the scanner makes into their own
  // Space tokens; NUL is excluded because it ends the line.
  return (u >= 1 && u <= 9) || u == 11 || u == 12 || (u >= 14 && u <= 32);
}

} // namespace

bool isMBWKeyword(const QString &identifier) {
  const int h = keyHash(identifier);
  if (h > kMaxKeywordHash) return false;
  for (const char *k : keywordTable()[h])
    if (sameIgnoringCase(identifier, k)) return true;
  return false;
}

std::vector<MBWToken> scanMBWLine(const QString &line) {
  // The line ends at its end or at a NUL character.
  qsizetype n = line.indexOf(QChar(u'\0'));
  if (n < 0) n = line.size();
  // Reads past the end as NUL, so lookahead for two- and three-character forms stops there without
  // a separate bounds check.
  auto at = [&](qsizetype i) -> char16_t { return i < n ? line[i].unicode() : u'\0'; };

  std::vector<MBWToken> tokens;
  qsizetype run = 0;
  while (run < n) {
    const qsizetype start = run;
    const char16_t c = at(run);
    MBWTokenKind kind = MBWTokenKind::Unknown;
    // A comment or directive takes the rest of the line as one token.
    if (c == '/' && at(run + 1) == '/') {
      kind = MBWTokenKind::Comment;
      run = n;
    } else if (c == '#') {
      kind = MBWTokenKind::Directive;
      run = n;
    } else if (isIdentStart(QChar(c))) {
      while (run < n && isIdentChar(line[run])) ++run;
      // Only ASCII letters, digits and '_' continue an identifier; the whole run is then checked
      // against the keywords.
      kind = isMBWKeyword(line.mid(start, run - start)) ? MBWTokenKind::ReservedWord
                                                         : MBWTokenKind::Identifier;
    } else if (c >= '0' && c <= '9') {
      kind = MBWTokenKind::Number;
      ++run;
      for (;;) {
        const char16_t d = at(run);
        // Digits, '.' and the letters e, f, l, u, x in either case extend a number, but it stops
        // before "..": "1..5" gives Number "1", Symbol ".", Symbol "." and Number "5".
        const bool part = (d >= '0' && d <= '9') || d == '.' || d == 'e' || d == 'E' || d == 'f' ||
                          d == 'F' || d == 'l' || d == 'L' || d == 'u' || d == 'U' || d == 'x' ||
                          d == 'X';
        if (!part || (d == '.' && at(run + 1) == '.')) break;
        ++run;
      }
    } else if (c == '"') {
      kind = MBWTokenKind::String;
      // A tripled quote skips ahead two, so the string runs to the next quote after it. Otherwise
      // the loop stops at the next quote, a CR, an LF or the line's end. An empty "" is one token
      // of length 2.
      if (at(run + 1) == '"' && at(run + 2) == '"') run += 2;
      do {
        const char16_t d = at(run);
        if (d == u'\0' || d == '\n' || d == '\r') break;
        // A backslash before an LF is stepped over together with it, so the string goes on past
        // that LF.
        if (d == '\\' && at(run + 1) == '\n') ++run;
        ++run;
      } while (at(run) != '"');
      if (run < n) ++run; // the closing quote
    } else if (c == '\'') {
      kind = MBWTokenKind::String;
      do {
        const char16_t d = at(run);
        if (d == u'\0' || d == '\n' || d == '\r') break;
        ++run;
      } while (at(run) != '\'');
      if (run < n) ++run;
    } else if (c == '\r') {
      kind = MBWTokenKind::Space;
      ++run;
      if (at(run) == '\n') ++run;
    } else if (c == '\n') {
      kind = MBWTokenKind::Space;
      ++run;
    } else if (isSpaceChar(c)) {
      kind = MBWTokenKind::Space;
      ++run;
      while (run < n && isSpaceChar(at(run))) ++run;
    } else {
      kind = MBWTokenKind::Symbol;
      const char16_t d = at(run + 1);
      // Only these symbols are recognised, some as two- or three-character operators (!= *= ++ +=
      // -- -= -> == ...); any other character becomes a single Unknown token.
      switch (c) {
      case '!':
      case '*': run += d == '=' ? 2 : 1; break;
      case '+': run += (d == '+' || d == '=') ? 2 : 1; break;
      case '-': run += (d == '-' || d == '=' || d == '>') ? 2 : 1; break;
      case '.': run += (d == '.' && at(run + 2) == '.') ? 3 : 1; break;
      case '=': run += d == '=' ? 2 : 1; break;
      case ',':
      case ';':
      case '/': run += 1; break;
      default:
        kind = MBWTokenKind::Unknown;
        run += 1;
      }
    }
    // Keeps the token within the scanned part, before any NUL.
    if (run > n) run = n;
    tokens.push_back({kind, static_cast<int>(start), static_cast<int>(run - start)});
  }
  return tokens;
}

TMBWSyn::TMBWSyn(QTextDocument *document) : QSyntaxHighlighter(document) {}

QStringList TMBWSyn::attributeNames() {
  return {QStringLiteral("Comment"), QStringLiteral("Directive"), QStringLiteral("Identifier"),
          QStringLiteral("Reserved word"), QStringLiteral("Number"), QStringLiteral("Space"),
          QStringLiteral("String"), QStringLiteral("Symbol")};
}

QString TMBWSyn::attributeName(MBWTokenKind kind) {
  switch (kind) {
  case MBWTokenKind::Comment: return QStringLiteral("Comment");
  case MBWTokenKind::Directive: return QStringLiteral("Directive");
  case MBWTokenKind::ReservedWord: return QStringLiteral("Reserved word");
  case MBWTokenKind::Number: return QStringLiteral("Number");
  case MBWTokenKind::String: return QStringLiteral("String");
  case MBWTokenKind::Space: return QStringLiteral("Space");
  case MBWTokenKind::Symbol: return QStringLiteral("Symbol");
  case MBWTokenKind::Identifier:
  case MBWTokenKind::Unknown: break;
  }
  return QStringLiteral("Identifier");
}

QTextCharFormat &TMBWSyn::attribute(const QString &name) {
  const qsizetype i = attributeNames().indexOf(name);
  // Names are looked up in attributeNames order, which is also the order of attributes_; an
  // unknown name falls back to index 2, the Identifier format.
  return attributes_[i < 0 ? 2 : i];
}

QTextCharFormat &TMBWSyn::defaultAttribute(DefaultAttribute which) {
  switch (which) {
  case DefaultAttribute::Comment: return attribute(QStringLiteral("Comment"));
  case DefaultAttribute::Keyword: return attribute(QStringLiteral("Reserved word"));
  case DefaultAttribute::String: return attribute(QStringLiteral("String"));
  case DefaultAttribute::Whitespace: return attribute(QStringLiteral("Space"));
  case DefaultAttribute::Identifier: break;
  }
  return attribute(QStringLiteral("Identifier"));
}

QString TMBWSyn::defaultFilter() { return QStringLiteral("All files (*.*)|*.*"); }
QString TMBWSyn::languageName() { return QStringLiteral("TMBWSyn"); }

void TMBWSyn::highlightBlock(const QString &text) {
  // Each token gets the format currently stored for its attribute, so a format changed through
  // attribute() shows the next time blocks are highlighted.
  for (const MBWToken &t : scanMBWLine(text)) setFormat(t.start, t.length, attribute(attributeName(t.kind)));
}

namespace {
std::vector<HighlighterClass> &registry() {
  static std::vector<HighlighterClass> classes;
  return classes;
}
} // namespace

void registerHighlighterClass(const HighlighterClass &cls) {
  // A name that is already listed keeps its first entry, and the new one is dropped.
  for (const auto &c : registry())
    if (c.name == cls.name) return;
  registry().push_back(cls);
}

const std::vector<HighlighterClass> &highlighterClasses() { return registry(); }

void registerMBWSyn() {
  registerHighlighterClass({TMBWSyn::languageName(), TMBWSyn::defaultFilter(),
                            [](QTextDocument *doc) -> QSyntaxHighlighter * { return new TMBWSyn(doc); }});
}

} // namespace zul
