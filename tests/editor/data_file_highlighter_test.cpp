/*
 * Tests the data-file highlighter at three levels: how scanMBWLine splits one line into tokens,
 * which words isMBWKeyword accepts, and how registerMBWSyn enters TMBWSyn among the highlighter
 * classes. Each scanner case lists its expected tokens only as kind and text, in line order. The
 * loop then rebuilds the start and length of each token by adding up the text lengths. So a case
 * passes only when the tokens cover the whole line, with no gap or overlap.
 */
#include <gtest/gtest.h>

#include <QTextDocument>
#include <QTextLayout>

#include <memory>

#include "pre/data_file_highlighter.h"
#include "platform/qt_layer.h"

using namespace zul;

namespace {

using K = MBWTokenKind;
// One expected token. It holds no start, since the start follows from the texts listed before it
// in the same case.
struct Expect {
  K kind;
  const char *text; // UTF-8
};

// Builds a failure message that shows each actual token as "[kind as int:text]", so a wrong split
// can be read next to the line.
std::string describe(const QString &line, const std::vector<MBWToken> &tokens) {
  std::string s;
  for (const auto &t : tokens)
    s += "[" + std::to_string(static_cast<int>(t.kind)) + ":" + u8(line.mid(t.start, t.length)) + "]";
  return s;
}

} // namespace

TEST(MBWSyn, ClassifiesLinesOfTheDataFileLanguage) {
  struct Case {
    const char *line;
    std::vector<Expect> tokens;
  };
  // Edge cases covered here: a keyword must be a whole word ("HE THONG" is two identifiers), a run
  // of symbols takes the longest known symbol first ("+++" gives "++" then "+"), an unclosed
  // string runs to the end of the line, and a non-ASCII letter is Unknown and splits an
  // identifier.
  const Case cases[] = {
      {"HETHONG 1", {{K::ReservedWord, "HETHONG"}, {K::Space, " "}, {K::Number, "1"}}},
      {"HE THONG", {{K::Identifier, "HE"}, {K::Space, " "}, {K::Identifier, "THONG"}}},
      {"hetHong", {{K::ReservedWord, "hetHong"}}},
      {"DNVATLIEU KetThuc", {{K::ReservedWord, "DNVATLIEU"}, {K::Space, " "}, {K::ReservedWord, "KetThuc"}}},
      {"NUT2 _NUT NUTT ZZZZZ", {{K::Identifier, "NUT2"}, {K::Space, " "}, {K::Identifier, "_NUT"},
                                {K::Space, " "}, {K::Identifier, "NUTT"}, {K::Space, " "},
                                {K::Identifier, "ZZZZZ"}}},
      {"COT=1,2;", {{K::ReservedWord, "COT"}, {K::Symbol, "="}, {K::Number, "1"}, {K::Symbol, ","},
                    {K::Number, "2"}, {K::Symbol, ";"}}},
      {"  // chú thích", {{K::Space, "  "}, {K::Comment, "// chú thích"}}},
      {"# TAI TRONG", {{K::Directive, "# TAI TRONG"}}},
      {"12.5e3..4", {{K::Number, "12.5e3"}, {K::Symbol, "."}, {K::Symbol, "."}, {K::Number, "4"}}},
      {"0x1Fu 7L", {{K::Number, "0x1Fu"}, {K::Space, " "}, {K::Number, "7L"}}},
      {"a...b", {{K::Identifier, "a"}, {K::Symbol, "..."}, {K::Identifier, "b"}}},
      {"x->y!=z", {{K::Identifier, "x"}, {K::Symbol, "->"}, {K::Identifier, "y"}, {K::Symbol, "!="},
                   {K::Identifier, "z"}}},
      {"+++-- *=* ==", {{K::Symbol, "++"}, {K::Symbol, "+"}, {K::Symbol, "--"}, {K::Space, " "},
                        {K::Symbol, "*="}, {K::Symbol, "*"}, {K::Space, " "}, {K::Symbol, "=="}}},
      {"a/b", {{K::Identifier, "a"}, {K::Symbol, "/"}, {K::Identifier, "b"}}},
      {"\"ab c\" 'd'", {{K::String, "\"ab c\""}, {K::Space, " "}, {K::String, "'d'"}}},
      {"\"\"\"x\" y", {{K::String, "\"\"\"x\""}, {K::Space, " "}, {K::Identifier, "y"}}},
      {"\"mở", {{K::String, "\"mở"}}},
      {"'", {{K::String, "'"}}},
      {"\t x", {{K::Space, "\t "}, {K::Identifier, "x"}}},
      {"(1)", {{K::Unknown, "("}, {K::Number, "1"}, {K::Unknown, ")"}}},
      {"NÚT", {{K::Identifier, "N"}, {K::Unknown, "Ú"}, {K::Identifier, "T"}}},
      {"", {}},
  };
  for (const auto &c : cases) {
    // Lengths are counted in QString units because token start and length index the QString, not
    // the UTF-8 bytes; "Ú" therefore has length 1.
    const QString line = qs(c.line);
    const auto tokens = scanMBWLine(line);
    std::vector<MBWToken> expected;
    int pos = 0;
    for (const auto &e : c.tokens) {
      const int len = static_cast<int>(qs(e.text).size());
      // Worked example for "COT=1,2;": COT is {0,3}, "=" is {3,1}, "1" is {4,1}, "," is {5,1}, "2"
      // is {6,1} and ";" is {7,1}.
      expected.push_back({e.kind, pos, len});
      pos += len;
    }
    EXPECT_EQ(tokens, expected) << c.line << " -> " << describe(line, tokens);
  }
}

TEST(MBWSyn, NulCharacterEndsTheLine) {
  // The NUL is added as a QChar because a C string literal would end at it and drop "COT".
  const QString line = QStringLiteral("NUT") + QChar(u'\0') + QStringLiteral("COT");
  const auto tokens = scanMBWLine(line);
  ASSERT_EQ(tokens.size(), 1u);
  // Only "NUT" comes back: neither the NUL nor anything after it gets a token.
  EXPECT_EQ(tokens[0], (MBWToken{K::ReservedWord, 0, 3}));
}

TEST(MBWSyn, EveryKeywordInAnyCase) {
  const char *keywords[] = {"COT",       "DKBIEN",    "NUT",        "DNCOT",    "DBTHANH",  "THTAI",
                            "HSNEN",     "MCTHANH",   "DPTHANH",    "LKTHANH",  "TDTHANH",  "HETHONG",
                            "DNHSNEN",   "TKTHANH",   "DNCAUKIEN",  "LTTHANH",  "VLTHANH",  "PTTHANH",
                            "KETTHUC",   "TRUCKT",    "DNTHIETKE",  "GPLKTHANH", "TCTHIETKE", "DNTIETDIEN",
                            "TOHOPTAI",  "TAITRONG",  "DNVATLIEU"};
  for (const char *k : keywords) {
    EXPECT_TRUE(isMBWKeyword(QString::fromLatin1(k))) << k;
    // The lower-case form must match too, so the keyword lookup ignores case.
    EXPECT_TRUE(isMBWKeyword(QString::fromLatin1(k).toLower())) << k;
    // A word of the same letter sum but other letters is no keyword.
    QString shifted = QString::fromLatin1(k);
    // For example "COT" becomes "DNT": the first letter goes up by one and the second down by one,
    // so the code-unit sum stays equal while the word changes. A lookup that matched on the sum
    // alone would wrongly accept it.
    shifted[0] = QChar(shifted[0].unicode() + 1);
    shifted[1] = QChar(shifted[1].unicode() - 1);
    EXPECT_FALSE(isMBWKeyword(shifted)) << u8(shifted);
  }
  // "TIETDIEN" is the tail of "DNTIETDIEN", so this shows that a part of a keyword does not match.
  EXPECT_FALSE(isMBWKeyword(QStringLiteral("TIETDIEN")));
  EXPECT_FALSE(isMBWKeyword(QStringLiteral("THEPHINH")));
}

TEST(MBWSyn, RegisteredOnceWithDefaultLookAndNotAttached) {
  // Registering twice must still leave a single class, which the count checked at the end
  // confirms.
  registerMBWSyn();
  registerMBWSyn();
  int found = 0;
  for (const auto &cls : highlighterClasses()) {
    if (cls.name != TMBWSyn::languageName()) continue;
    ++found;
    EXPECT_EQ(cls.defaultFilter, QStringLiteral("All files (*.*)|*.*"));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("HETHONG 1 // x"));
    // h is declared after doc, so it is destroyed first, while the document it highlights still
    // exists.
    std::unique_ptr<QSyntaxHighlighter> h(cls.create(&doc));
    auto *syn = dynamic_cast<TMBWSyn *>(h.get());
    ASSERT_NE(syn, nullptr);
    // Forces the highlighting to run now, so the layout formats below reflect what the highlighter
    // did.
    h->rehighlight();
    // The attributes have the editor's default appearance: no format is set.
    for (const auto &range : doc.begin().layout()->formats())
      EXPECT_TRUE(range.format.properties().isEmpty());
    EXPECT_EQ(TMBWSyn::attributeNames().size(), 8);
    // Compares addresses: each default attribute must be the same object as the named attribute,
    // not an equal copy.
    EXPECT_EQ(&syn->defaultAttribute(TMBWSyn::DefaultAttribute::Keyword),
              &syn->attribute(QStringLiteral("Reserved word")));
    EXPECT_EQ(&syn->defaultAttribute(TMBWSyn::DefaultAttribute::Whitespace),
              &syn->attribute(QStringLiteral("Space")));
  }
  EXPECT_EQ(found, 1);
}
