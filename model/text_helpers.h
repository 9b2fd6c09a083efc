#pragma once
// Text helpers shared by every program and the shortcut to the error box.
//
// `Thu_vien` and `Thuvien` are the two sets of names the programs call; the
// string helpers are one implementation under both names. They work on bytes
// (TCVN3 text is never decoded here).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Thu_vien {

// Leading and trailing blanks removed (blanks only, not tabs).
void TrimBlanks(std::string &text);
std::string Trimmed(std::string_view text);
// The same as a view of `text`.
std::string_view TrimmedView(std::string_view text);
// Leading and trailing blanks and control characters (codes up to 32) removed,
// as the engine's result files are read.
std::string TrimmedControls(std::string_view text);
// Every ASCII letter upper-cased; TCVN3 letters unchanged.
void UpperCaseText(std::string &text);
std::string UpperCased(std::string_view text);
// The text after the first occurrence of `key`, trimmed and cut before its
// first blank; empty when the key does not occur.
std::string ValueAfterKey(std::string_view key, std::string_view text);
// The text up to its first blank (all of it when there is none).
std::string FirstWord(std::string_view text);
// The rest after the first blank, trimmed ("" when there is none).
std::string AfterFirstBlank(std::string_view text);
// The text after the first occurrence of `key` (all of it when the key is missing).
std::string AfterFirst(std::string_view text, std::string_view key);
// Fields 1..n (returned 0-based, always n entries): n - 1 times the trimmed
// text before the next separator; stops early (the rest empty) when no
// separator is left; after n - 1 fields the trimmed rest is field n.
std::vector<std::string> SplitFields(std::string_view text, char separator, int n);
// The items between separators, trimmed; empty items between two separators count.
// Only the first `most` items are taken (the rest of the text is not looked
// at), so that a reader that uses the first few items of a line takes no
// memory for the rest of it, however long.
std::vector<std::string> SplitList(std::string_view text, char separator,
                                   size_t most = SIZE_MAX);
// Fixed notation with `decimals` decimals, '.' as the point, no leading blanks.
std::string FormatReal(int decimals, double value);
// The index of the line after the first one that, trimmed and upper-cased,
// equals the heading (or, with `prefix`, begins with it); -1 when none does.
int FindHeadingLine(std::string_view heading, const std::vector<std::string> &lines,
                    bool prefix = false);

// The error box with this (UTF-8) text.
void ShowError(const std::string &text);

} // namespace Thu_vien

namespace Thuvien {

using Thu_vien::FormatReal;
using Thu_vien::ShowError;
using Thu_vien::SplitFields;
using Thu_vien::SplitList;
using Thu_vien::TrimBlanks;
using Thu_vien::Trimmed;

} // namespace Thuvien
