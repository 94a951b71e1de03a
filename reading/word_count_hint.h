// The word-count hint of a reading page: which question the current box
// belongs to and how many words its expected answer has, the number of
// words written out as a number word. Plain functions, no window behind them.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace reading {

// Counts the blanks of a text: the character U+0020 only (tabs, no-break
// spaces and other white space do not count), from the second character on,
// so a blank in the first place never counts while every blank of a run and
// every trailing blank does. For a text with single blanks between its words
// and none at its ends that is the number of words less one.
//
// The count is 16-bit. Positions are not: a blank counts wherever it stands,
// however long the text; only the count itself stops at 32767.
qint16 CountSpaces(const QString& text);

// The number-word table: slot k holds the word for k + 1 words ("One" in
// slot 0, "Ninteen" in slot 18, spelled so). A page has 11 slots (words up to
// "Ten") or 21 (up to "Twenty"); its top slot holds the empty text.
using NumberWordTable = std::vector<QString>;
enum class NumberWordSlots { Eleven = 11, TwentyOne = 21 };
NumberWordTable fillNumberWordTable(NumberWordSlots slotCount);

// The number word for k counted blanks. Above the top slot, where the table
// has no word, the number of words k + 1 is written in digits instead.
QString numberWord(const NumberWordTable& table, int k);

// The hint for the current box and the expected answer held in its Tag:
// "Answer Number " + (current box + 1) + " : " + number word + " word(s)".
QString wordCountHint(int currentBox, const QString& expectedAnswer, const NumberWordTable& table);

} // namespace reading
