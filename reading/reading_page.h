// The reading page: a passage and two pages of questions about it, never
// shown at once. The learner switches between the passage view and the
// questions view with the option pair "Paragraph" / "Questions"; the hint
// above the questions gives the length of the current question's expected
// answer in words; every answer is judged by the learner (self-evaluation).
// The answer road is the worksheet page's, with the turn to the second
// question page at box 10 and the page buttons revealed one tick after the
// last answer.
#pragma once

#include "pages/worksheet_page.h"
#include "reading/word_count_hint.h"

#include <QString>

namespace reading {

class ReadingPage : public pages::WorksheetPage {
    Q_OBJECT
public:
    // The flip count stops here rather than overflow.
    static constexpr qint16 kMaxFlipCount = 32767;
    // The first box of the second question page.
    static constexpr qint16 kFirstBoxOfSecondPage = 10;

    ReadingPage(QString className, NumberWordSlots numberWordSlots);
    ~ReadingPage() override;

    // How many times the learner has gone back to the passage.
    qint16 flipCount() const { return flipCount_; }
    const NumberWordTable& numberWords() const { return numberWords_; }

protected:
    // ---- Events -----------------------------------------------------------
    // Load: the number words, the answer key (load steps 1-5), the hint for
    // box 0, then the boxes (load steps 6-7).
    void Form_Load() override;
    // The answer road with self-evaluation for every answer, the turn to the
    // second question page and the hint for each new current box.
    void Text1_KeyPress(int index, int& keyAscii) override;
    // Elapsed seconds; at the first tick after the last answer the page
    // buttons appear and the current box moves past the answer count.
    void Timer1_Timer() override;
    // The option pair: 0 "Paragraph" (passage view), 1 "Questions".
    virtual void Option1_Click(int Index);
    // The page buttons: 0 "Questions page 1", 1 "Questions page 2".
    virtual void Command2_Click(int Index);

    void elementClick(forms::Element& element) override;

    // ---- Steps ------------------------------------------------------------
    // The hint step: Label6 names the current box's question and the number
    // of words of its expected answer.
    void hintStep();
    // The turn at box 10: the first question page hidden, the second shown.
    void turnToSecondQuestionPage();
    // The mark of the current box is shown (where it is laid out hidden).
    void showCurrentMark();
    // The worksheet page's elements, then the reading page's own.
    QString missingElement() const override;

    // ---- The page fields --------------------------------------------------
    NumberWordSlots numberWordSlots_;
    NumberWordTable numberWords_;
    qint16 flipCount_ = 0;
};

} // namespace reading
