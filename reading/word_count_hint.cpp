#include "reading/word_count_hint.h"

#include <array>
#include <limits>

namespace reading {

qint16 CountSpaces(const QString& text)
{
    constexpr qint16 kMaxCount = std::numeric_limits<qint16>::max();
    // 1. The count starts at 0 and the search after the first character.
    qint16 count = 0;
    qsizetype position = 0; // the first character, counted from 0
    // 2. Search for a blank beginning one place after the position.
    // 3. None found: the count is the result.
    // 4. Found: go on from it, one more blank counted.
    while ((position = text.indexOf(QLatin1Char(' '), position + 1)) != -1) {
        if (count == kMaxCount)
            break;
        ++count;
    }
    return count;
}

NumberWordTable fillNumberWordTable(NumberWordSlots slotCount)
{
    static const std::array<const char*, 20> kWords = {
        "One",    "Two",    "Three",    "Four",     "Five",    "Six",     "Seven",
        "Eight",  "Nine",   "Ten",      "Eleven",   "Twelve",  "Thirteen", "Fourteen",
        "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Ninteen", "Twenty",
    };
    const int size = static_cast<int>(slotCount);
    NumberWordTable table;
    table.reserve(static_cast<std::size_t>(size));
    for (int k = 0; k < size - 1; ++k)
        table.push_back(QString::fromLatin1(kWords[static_cast<std::size_t>(k)]));
    table.emplace_back(); // the top slot: the empty text
    return table;
}

QString numberWord(const NumberWordTable& table, int k)
{
    if (k >= 0 && static_cast<std::size_t>(k) < table.size())
        return table[static_cast<std::size_t>(k)];
    return QString::number(k + 1);
}

QString wordCountHint(int currentBox, const QString& expectedAnswer, const NumberWordTable& table)
{
    // 1. The question number.
    const QString questionNumber = QString::number(currentBox + 1);
    // 2. The blanks of the expected answer.
    const qint16 k = CountSpaces(expectedAnswer);
    // 3. The number word from slot k.
    const QString word = numberWord(table, k);
    // 4. The hint.
    return QStringLiteral("Answer Number ") + questionNumber + QStringLiteral(" : ") + word + QStringLiteral(" word(s)");
}

} // namespace reading
