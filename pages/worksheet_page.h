// The worksheet page: one exercise window. It reads its answer key when it
// loads, takes the answers box by box (Enter judges the current box), marks
// each with a tick or a cross, keeps the score line and the time-per-question
// line, and ends with the completion step (the end-of-page sound, then
// Evaluate). The reading pages build on it.
#pragma once

#include "forms/form.h"

#include <QString>

#include <array>

namespace pages {

// How a page judges an answer; fixed for each page class.
enum class CheckingMode {
    ExactCheck,                  // lower-case both texts, compare, nothing trimmed
    FullStopThenExactCheck,      // one trailing "." cut from both, then the exact check
    FullStopThenSelfEvaluation,  // one trailing "." cut from both, then the learner judges
    SelfEvaluation,              // the learner judges every answer
};

class WorksheetPage : public forms::Form {
    Q_OBJECT
public:
    // The answer key's slots, 0 to 100.
    static constexpr int kAnswerKeySlots = 101;
    // Elapsed seconds stop here rather than overflow (about 9 hours 6 minutes).
    static constexpr qint16 kMaxElapsedSeconds = 32767;
    // The character code of Enter.
    static constexpr int kEnter = 13;
    // The wrong-answer colour, 0x00BBGGRR: light red.
    static constexpr forms::Colour kWrongAnswerColour = 0xC0C0FF;

    WorksheetPage(QString className, CheckingMode mode);
    ~WorksheetPage() override;

    const QString& className() const { return className_; }
    CheckingMode checkingMode() const { return mode_; }

    // Builds the window from its built-in description, then loads it (reads
    // the answer key). A description that cannot be read or built, or an
    // answer key file that cannot be opened, is reported through the
    // run-time error report naming the window or the file, and the result is
    // false: the page must not be shown, and nothing else has been touched.
    bool buildAndLoad();

    // Loads a page whose elements already exist (built by hand or by
    // designs::build): raises Form_Load, and reports a failure as
    // buildAndLoad does. False when the page must not be shown.
    bool loadReportingFailure();

    // The page fields.
    qint16 currentBox() const { return currentBox_; }
    qint16 elapsedSeconds() const { return elapsedSeconds_; }
    qint16 correctCount() const { return correctCount_; }
    qint16 answerCount() const { return answerCount_; }
    const QString& expectedAnswer(int slot) const; // empty for a slot out of range

    // The first three characters of the caption; names the answer key file.
    QString pageKey() const;
    // data folder + "/txt/" + page key + ".txt"
    QString answerKeyFilePath() const;
    // data folder + "/mp3/" + name part + ".mp3"
    QString endOfPageSoundPath() const;

protected:
    // ---- Events -----------------------------------------------------------
    // Load: the answer key (steps 1-5), then the boxes (steps 6-7). Throws
    // forms::RuntimeError when the answer key file cannot be opened.
    void Form_Load() override;
    // One tick a second: elapsed seconds + 1 (stopping at kMaxElapsedSeconds).
    virtual void Timer1_Timer();
    // The answer road for Enter in any answer box; acts on the current box.
    virtual void Text1_KeyPress(int index, int& keyAscii);
    // Evaluate: locks the boxes that have an expected answer, then disables itself.
    virtual void Command1_Click();

    // Routes the runtime's events to the handlers above by element name.
    // A derived page handles its own elements and passes the rest on here.
    void elementKeyPress(forms::Element& element, int& keyAscii) override;
    void elementClick(forms::Element& element) override;
    void elementTimer(forms::Timer& timer) override;

    // ---- Load -------------------------------------------------------------
    // Steps 1-5: page key, open the answer key file, read one field per box
    // into the answer key and the box's Tag, answer count, close, current
    // box 0. Fields beyond the page's last box are left unread and reported.
    void readAnswerKey();
    // Steps 6-7: disable boxes 0 to answer count - 1, enable the current box.
    void enableFirstBox();

    // ---- The answer road --------------------------------------------------
    // Step 0: Enter, and the current box below the answer count.
    bool roadIsOpen(int keyAscii) const;
    // The full-stop rule: one trailing "." cut from the current expected
    // answer (in the answer key) and from the current box's text.
    void applyFullStopRule();
    // Step 1: lock the current box.
    void lockCurrentBox();
    // The self-evaluation box: forms::kResultYes or forms::kResultNo.
    int selfEvaluationBox(const QString& expected, const QString& typed);
    // Step 3: correct count + 1, score line, time line, tick.
    void rightPath();
    // Step 4: read the typed text, the wrong-answer message, then the rest.
    void wrongPath();
    // Step 4 from 4c on: wrong-answer colour, expected answer as the box's
    // text, score line, time line, cross. No message.
    void wrongPathWithoutMessage();
    // Steps 5-6: current box + 1; the completion step after the last box,
    // else 6a, 6b, 6c.
    void advance();
    void disableAnswerBoxes(); // 6a: boxes 0 to answer count - 1
    void enableCurrentBox();   // 6b
    void focusCurrentBox();    // 6c
    void writeScoreLine();            // with the current box the box being judged
    void writeTimePerQuestionLine();  // likewise

    // ---- The end of the page ----------------------------------------------
    // The end-of-page sound, then Evaluate.
    void completionStep();
    void endOfPageSound();

    // ---- Elements ---------------------------------------------------------
    // The page's elements; every page has them (checked before load).
    forms::TextBox& answerBox(int i) const; // Text1(i)
    forms::Image& mark(int i) const;        // Image5(i)
    forms::TextBox& currentAnswerBox() const { return answerBox(currentBox_); }

    // ---- The page fields --------------------------------------------------
    qint16 currentBox_ = 0;
    qint16 elapsedSeconds_ = 0;
    qint16 correctCount_ = 0;
    qint16 answerCount_ = 0;
    std::array<QString, kAnswerKeySlots> answerKey_;
    // The name part of the end-of-page sound's file.
    QString endOfPageSoundName_ = QStringLiteral("complete");

    // The first element the page needs and lacks, described; empty when all
    // are there. Checked before load, so no handler meets a missing element;
    // a derived page adds its own elements.
    virtual QString missingElement() const;

private:
    QString className_;
    CheckingMode mode_;
};

} // namespace pages
