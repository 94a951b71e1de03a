// The word counter, the number-word table and the hint text.
#include "reading/word_count_hint.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using reading::CountSpaces;
using reading::NumberWordSlots;

// n words with single blanks between them.
QString words(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("w%1").arg(i);
    // Joining with single blanks gives n words exactly n-1 blanks, so words(10) holds 9 blanks; n
    // of zero yields an empty string.
    return list.join(QLatin1Char(' '));
}

// One row per input: what labels the row in failure output, and count is the result CountSpaces
// must return for text.
struct CountCase {
    const char* what;
    QString text;
    int count;
};

TEST(CountSpaces, CountsBlanksFromTheSecondCharacterOn)
{
    // Only the plain blank is counted, and never at index 0: " clock" gives 0, "  " gives 1, and
    // tab, no-break space and line end give 0.
    const CountCase cases[] = {
        {"the empty text", QString(), 0},
        {"one word", QStringLiteral("clock"), 0},
        {"two words, one blank", QStringLiteral("ten minutes"), 1},
        {"a blank, then one word", QStringLiteral(" clock"), 0},
        {"two words, two blanks between", QStringLiteral("ten  minutes"), 2},
        {"two words, a blank between and one after", QStringLiteral("ten minutes "), 2},
        {"a single blank", QStringLiteral(" "), 0},
        {"two blanks", QStringLiteral("  "), 1},
        {"three leading blanks, the first not counted", QStringLiteral("   late"), 2},
        {"a tab between", QStringLiteral("ten\tminutes"), 0},
        {"a no-break space between", QStringLiteral("ten\u00A0minutes"), 0},
        {"a line end between", QStringLiteral("ten\nminutes"), 0},
        {"ten words", words(10), 9},
    };
    // EXPECT rather than ASSERT lets every row run even after one fails, and the label shows which
    // row it was.
    for (const CountCase& c : cases)
        EXPECT_EQ(CountSpaces(c.text), c.count) << c.what;
}

TEST(CountSpaces, ReachesBlanksBeyondSixteenBitPositions)
{
    // A blank far beyond position 32767 counts like any other.
    const QString longWord(40000, QLatin1Char('x'));
    // The blank sits at index 40000, past the 32767 a signed 16-bit index can reach, and it still
    // counts as 1.
    EXPECT_EQ(CountSpaces(longWord + QStringLiteral(" end")), 1);
    // The count itself stops at the largest 16-bit number.
    EXPECT_EQ(CountSpaces(QStringLiteral("a") + QString(40000, QLatin1Char(' '))), 32767);
}

TEST(NumberWordTable, HasItsWordsAndAnEmptyTopSlot)
{
    const reading::NumberWordTable small = reading::fillNumberWordTable(NumberWordSlots::Eleven);
    // ASSERT ends the test here if the size differs, so the indexing below never reads past the
    // end.
    ASSERT_EQ(small.size(), 11u);
    EXPECT_EQ(small[0], QStringLiteral("One"));
    EXPECT_EQ(small[9], QStringLiteral("Ten"));
    EXPECT_TRUE(small[10].isEmpty());

    const reading::NumberWordTable large = reading::fillNumberWordTable(NumberWordSlots::TwentyOne);
    ASSERT_EQ(large.size(), 21u);
    // Twenty words fill slots 0 to 19, one word per number from one up; slot 20 is checked on its
    // own below.
    const QStringList expected = {
        QStringLiteral("One"),      QStringLiteral("Two"),       QStringLiteral("Three"),    QStringLiteral("Four"),
        QStringLiteral("Five"),     QStringLiteral("Six"),       QStringLiteral("Seven"),    QStringLiteral("Eight"),
        QStringLiteral("Nine"),     QStringLiteral("Ten"),       QStringLiteral("Eleven"),   QStringLiteral("Twelve"),
        QStringLiteral("Thirteen"), QStringLiteral("Fourteen"),  QStringLiteral("Fifteen"),  QStringLiteral("Sixteen"),
        QStringLiteral("Seventeen"), QStringLiteral("Eighteen"), QStringLiteral("Ninteen"),  QStringLiteral("Twenty"),
    };
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_EQ(large[static_cast<std::size_t>(k)], expected[k]) << "slot " << k;
    // In both tables the last slot is an empty string.
    EXPECT_TRUE(large[20].isEmpty());
}

// currentBox is zero-based, and the hint shows it plus one, so box 4 reads "Answer Number 5";
// table picks which size of table to build.
struct HintCase {
    const char* what;
    int currentBox;
    QString expectedAnswer;
    NumberWordSlots table;
    const char* hint;
};

TEST(WordCountHint, NamesTheQuestionAndTheLengthOfItsAnswer)
{
    // The word count is the blank count plus one, shown through slot count-1 of the table: "ten
    // minutes" has 2 blanks, so 3 words give "Three". An empty answer has 0 blanks and reads
    // "One". words(11) reaches the empty slot 10 of the small table. words(12) would need slot 11
    // of an 11-slot table, so the count shows in digits.
    const HintCase cases[] = {
        {"one word", 0, QStringLiteral("clock"), NumberWordSlots::Eleven, "Answer Number 1 : One word(s)"},
        {"an empty answer", 4, QString(), NumberWordSlots::Eleven, "Answer Number 5 : One word(s)"},
        {"two words", 0, QStringLiteral("ten minutes"), NumberWordSlots::Eleven, "Answer Number 1 : Two word(s)"},
        {"two blanks between two words", 1, QStringLiteral("ten  minutes"), NumberWordSlots::Eleven,
         "Answer Number 2 : Three word(s)"},
        {"ten words, small table", 9, words(10), NumberWordSlots::Eleven, "Answer Number 10 : Ten word(s)"},
        {"ten words, large table", 9, words(10), NumberWordSlots::TwentyOne, "Answer Number 10 : Ten word(s)"},
        {"nineteen words", 12, words(19), NumberWordSlots::TwentyOne, "Answer Number 13 : Ninteen word(s)"},
        {"twenty words", 17, words(20), NumberWordSlots::TwentyOne, "Answer Number 18 : Twenty word(s)"},
        // The top slot is empty: two blanks stand between the colon and "word(s)".
        {"eleven words, small table", 10, words(11), NumberWordSlots::Eleven, "Answer Number 11 :  word(s)"},
        {"twenty-one words, large table", 0, words(21), NumberWordSlots::TwentyOne, "Answer Number 1 :  word(s)"},
        // Beyond the top slot the number of words is given in digits.
        {"twelve words, small table", 0, words(12), NumberWordSlots::Eleven, "Answer Number 1 : 12 word(s)"},
        {"twenty-two words, large table", 19, words(22), NumberWordSlots::TwentyOne, "Answer Number 20 : 22 word(s)"},
    };
    for (const HintCase& c : cases) {
        // The table is built anew for each row because rows mix the 11- and 21-slot sizes.
        const reading::NumberWordTable table = reading::fillNumberWordTable(c.table);
        EXPECT_EQ(reading::wordCountHint(c.currentBox, c.expectedAnswer, table), QString::fromUtf8(c.hint)) << c.what;
    }
}

} // namespace
