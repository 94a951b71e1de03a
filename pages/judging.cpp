/*
 * Plain functions that judge a typed answer and build the texts a page shows about it. None keeps
 * state: each builds its result from its arguments alone. The two message texts split their parts
 * with the shared CR LF pair.
 */
#include "pages/judging.h"

namespace pages {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

bool exactCheck(const QString& typed, const QString& expected)
{
    return typed.toLower() == expected.toLower();
}

QString cutTrailingFullStop(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
}

QString scoreLine(int correctCount, int answersJudged)
{
    // The wrong count is the judged count minus the correct count, with no clamping.
    return QStringLiteral("Correct Ans = %1, Wrong Ans = %2").arg(correctCount).arg(answersJudged - correctCount);
}

QString timePerQuestionLine(int elapsedSeconds, int answersJudged, const QLocale& locale)
{
    // The quotient in hundredths, rounded with a half up, in whole numbers so
    // that 1 / 8 = 0.125 gives .13 exactly.
    const qint64 divisor = answersJudged > 0 ? answersJudged : 1;
    const qint64 seconds = elapsedSeconds > 0 ? elapsedSeconds : 0;
    // 7 seconds over 3 answers gives (1400 + 3) / 6 = 233 hundredths, so whole is 2 and the
    // decimals are "33", written as "2.33".
    const qint64 hundredths = (seconds * 200 + divisor) / (2 * divisor);

    const qint64 whole = hundredths / 100;
    QString decimals = QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    // 250 hundredths gives "50", cut to "5"; 1200 gives "00", cut to nothing, so the line reads
    // "12.".
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);

    QString masked;
    // A whole part of 0 writes no digit, so 0 hundredths leaves only the decimal point.
    if (whole > 0)
        masked = QString::number(whole);
    masked += locale.decimalPoint() + decimals;
    return QStringLiteral("T/Q ") + masked + QStringLiteral(" S");
}

QString wrongAnswerMessage(const QString& expected, const QString& typed)
{
    return QStringLiteral("Wrong! answer is ") + kCrLf + expected + kCrLf + QStringLiteral("You wrote ") + kCrLf + typed;
}

QString selfEvaluationPrompt(const QString& expected, const QString& typed)
{
    const QString gap = kCrLf + kCrLf;
    return QStringLiteral("Answer is ") + gap + expected + gap + QStringLiteral("You wrote ") + gap + typed + gap
        + QStringLiteral("Click 'Yes' if you feel that your answer is correct; press 'No' if you feel otherwise.");
}

} // namespace pages
