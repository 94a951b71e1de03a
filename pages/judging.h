// Judging an answer and the texts a page shows about it: plain functions,
// with no window behind them.
#pragma once

#include <QLocale>
#include <QString>

namespace pages {

// The exact check: both texts lower-cased, nothing trimmed, then compared.
// Blanks and punctuation count; an empty answer matches only an empty one.
bool exactCheck(const QString& typed, const QString& expected);

// The full-stop rule on one text: a trailing "." (and only one) is cut.
// A text ending in anything else, a blank after the full stop included,
// is left as it is.
QString cutTrailingFullStop(const QString& text);

// "Correct Ans = 3, Wrong Ans = 2" for 3 correct out of 5 judged.
QString scoreLine(int correctCount, int answersJudged);

// "T/Q " + elapsed seconds / answers judged through the mask "##.##" + " S":
// rounded to two decimals with a half rounded up, no leading zero, the
// locale's decimal separator always written, trailing zeros of the decimals
// dropped ("T/Q 2.5 S", "T/Q 12. S", "T/Q . S", "T/Q .33 S").
QString timePerQuestionLine(int elapsedSeconds, int answersJudged, const QLocale& locale = QLocale());

// The wrong-answer message's text and title.
QString wrongAnswerMessage(const QString& expected, const QString& typed);
inline QString wrongAnswerTitle() { return QStringLiteral("Wordhoard : Quillmoor"); }

// The self-evaluation box's prompt and title.
QString selfEvaluationPrompt(const QString& expected, const QString& typed);
inline QString selfEvaluationTitle() { return QStringLiteral("Self Evaluation!"); }

} // namespace pages
