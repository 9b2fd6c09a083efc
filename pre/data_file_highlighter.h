#pragma once
// TMBWSyn: the keyword highlighter of the project data file's language.
//
// ZULPre registers it with the editor component's list of highlighters at
// start-up but attaches it to no editor: the data file is shown as plain text.
// The scanner works on one line at a time and is usable without a window.
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <functional>
#include <vector>

class QTextDocument;

namespace zul {

enum class MBWTokenKind {
  Comment,      // "//" to the end of the line
  Directive,    // "#" to the end of the line
  ReservedWord, // an identifier that is one of the keywords
  Identifier,
  Number,
  String,
  Space,
  Symbol,
  Unknown, // any other single character; shown with the identifier attribute
};

struct MBWToken {
  MBWTokenKind kind;
  int start;  // index in the line (UTF-16 units)
  int length; // in UTF-16 units
  friend bool operator==(const MBWToken &, const MBWToken &) = default;
};

// Splits one line into tokens. A NUL character ends the line, as its end does.
std::vector<MBWToken> scanMBWLine(const QString &line);

// True when the identifier is one of the data-file keywords (any case).
bool isMBWKeyword(const QString &identifier);

// The highlighter class. Its eight attributes keep the editor's default look.
class TMBWSyn : public QSyntaxHighlighter {
public:
  explicit TMBWSyn(QTextDocument *document = nullptr);

  // Attribute names: "Comment", "Directive", "Identifier", "Reserved word",
  // "Number", "Space", "String", "Symbol".
  static QStringList attributeNames();
  static QString attributeName(MBWTokenKind kind);
  QTextCharFormat &attribute(const QString &name);

  // The attributes behind the editor's generic queries.
  enum class DefaultAttribute { Comment, Identifier, Keyword, String, Whitespace };
  QTextCharFormat &defaultAttribute(DefaultAttribute which);

  static QString defaultFilter(); // "All files (*.*)|*.*"
  static QString languageName();  // "TMBWSyn"

protected:
  void highlightBlock(const QString &text) override;

private:
  QTextCharFormat attributes_[8];
};

// The editor component's list of highlighter classes.
struct HighlighterClass {
  QString name;
  QString defaultFilter;
  std::function<QSyntaxHighlighter *(QTextDocument *)> create;
};
void registerHighlighterClass(const HighlighterClass &cls); // a name is listed once
const std::vector<HighlighterClass> &highlighterClasses();

// Called once at program start: puts TMBWSyn in the list.
void registerMBWSyn();

} // namespace zul
