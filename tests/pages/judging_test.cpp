// The checks and the lines a page writes, without a window.
#include "pages/judging.h"

#include "judging_cases.h"

#include <gtest/gtest.h>

namespace {

using namespace pages;

TEST(ScoreLine, CountsCorrectAndWrongAnswers)
{
    struct Case { int correct, judged; const char* line; };
    // Wrong answers are judged minus correct: 3 of 5 gives 2 wrong.
    const Case cases[] = {
        {1, 1, "Correct Ans = 1, Wrong Ans = 0"},
        {3, 5, "Correct Ans = 3, Wrong Ans = 2"},
        {0, 1, "Correct Ans = 0, Wrong Ans = 1"},
        {0, 40, "Correct Ans = 0, Wrong Ans = 40"},
        {12, 12, "Correct Ans = 12, Wrong Ans = 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreLine(c.correct, c.judged), QString::fromLatin1(c.line)) << c.correct << " of " << c.judged;
}

TEST(TimePerQuestionLine, WritesTheQuotientThroughTheMask)
{
    struct Case { int elapsed, judged; const char* point; const char* comma; };
    // The quotient is rounded half up to two decimals. No leading zero is written, trailing zeros
    // are dropped, and the separator is always kept: 5/2 gives "2.5", 12/1 gives "12.", 0/1 gives
    // ".", and 1/3 gives ".33".
    const Case cases[] = {
        {5, 2, "T/Q 2.5 S", "T/Q 2,5 S"},
        {12, 1, "T/Q 12. S", "T/Q 12, S"},
        {0, 1, "T/Q . S", "T/Q , S"},
        {1, 3, "T/Q .33 S", "T/Q ,33 S"},
        {2, 3, "T/Q .67 S", "T/Q ,67 S"},
        {1, 8, "T/Q .13 S", "T/Q ,13 S"},       // an exact half rounds up
        {201, 20, "T/Q 10.05 S", "T/Q 10,05 S"},
        {398, 4, "T/Q 99.5 S", "T/Q 99,5 S"},
        {1, 200, "T/Q .01 S", "T/Q ,01 S"},     // 0.005 rounds up
        {1, 201, "T/Q . S", "T/Q , S"},         // 0.00497 rounds to nothing
        {199, 2, "T/Q 99.5 S", "T/Q 99,5 S"},
        {999, 10, "T/Q 99.9 S", "T/Q 99,9 S"},
        {32767, 1, "T/Q 32767. S", "T/Q 32767, S"}, // more digits than the mask: all written, no grouping
    };
    // The decimal separator comes from the locale passed in: a point for the United States.
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    // A comma for Germany, with everything else the same.
    const QLocale comma(QLocale::German, QLocale::Germany);
    for (const Case& c : cases) {
        EXPECT_EQ(timePerQuestionLine(c.elapsed, c.judged, point), QString::fromLatin1(c.point)) << c.elapsed << "/" << c.judged;
        EXPECT_EQ(timePerQuestionLine(c.elapsed, c.judged, comma), QString::fromLatin1(c.comma)) << c.elapsed << "/" << c.judged;
    }
}

TEST(ExactCheck, LowerCasesBothAndTrimsNothing)
{
    // Both sides are lower-cased and then compared as they are: blanks, doubled spaces and
    // punctuation all count. The shared cases also drive the page's test.
    for (const JudgingCase& c : kExactCheckCases)
        EXPECT_EQ(exactCheck(QString::fromUtf8(c.typed), QString::fromUtf8(c.expected)), c.right)
            << "typed '" << c.typed << "' expected '" << c.expected << "'";
}

TEST(FullStopRule, CutsOneTrailingFullStop)
{
    struct Case { const char* text; const char* cut; };
    // Only a '.' that is the very last character is cut, and only one. A trailing blank, other
    // punctuation or an ideographic full stop leaves the text as it is.
    const Case cases[] = {
        {"Zebra.", "Zebra"},
        {"Zebra", "Zebra"},
        {"Zebra..", "Zebra."},  // at most one
        {"U.K.", "U.K"},
        {".", ""},
        {"", ""},
        {"Zebra. ", "Zebra. "}, // a blank after the full stop stops the rule
        {"Zebra!", "Zebra!"},
        {"Zebra?", "Zebra?"},
        {"Zebra,", "Zebra,"},
        {"Zebra\xe3\x80\x82", "Zebra\xe3\x80\x82"}, // an ideographic full stop is not "."
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutTrailingFullStop(QString::fromUtf8(c.text)), QString::fromUtf8(c.cut)) << "'" << c.text << "'";
}

TEST(Messages, WrongAnswerMessageJoinsFourLines)
{
    // The four lines are joined by CR LF. An empty answer still leaves the CR LF before the empty
    // last line.
    EXPECT_EQ(wrongAnswerMessage(QStringLiteral("went"), QStringLiteral("Goed")),
              QStringLiteral("Wrong! answer is \r\nwent\r\nYou wrote \r\nGoed"));
    EXPECT_EQ(wrongAnswerMessage(QStringLiteral("went"), QString()),
              QStringLiteral("Wrong! answer is \r\nwent\r\nYou wrote \r\n"));
    EXPECT_EQ(wrongAnswerTitle(), QStringLiteral("Wordhoard : Quillmoor"));
}

TEST(Messages, SelfEvaluationPromptSeparatesFiveLinesByEmptyLines)
{
    // Each of the four parts is followed by an empty line, then the instruction. An empty answer
    // gives two line ends in a row where the answer would be.
    EXPECT_EQ(selfEvaluationPrompt(QStringLiteral("Tokyo"), QStringLiteral("Kyoto")),
              QStringLiteral("Answer is \r\n\r\nTokyo\r\n\r\nYou wrote \r\n\r\nKyoto\r\n\r\n"
                             "Click 'Yes' if you feel that your answer is correct; press 'No' if you feel otherwise."));
    EXPECT_EQ(selfEvaluationPrompt(QStringLiteral("Tokyo"), QString()),
              QStringLiteral("Answer is \r\n\r\nTokyo\r\n\r\nYou wrote \r\n\r\n\r\n\r\n"
                             "Click 'Yes' if you feel that your answer is correct; press 'No' if you feel otherwise."));
    EXPECT_EQ(selfEvaluationTitle(), QStringLiteral("Self Evaluation!"));
}

} // namespace
