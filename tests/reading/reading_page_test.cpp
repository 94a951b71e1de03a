// The reading page on small windows built for the test: its views and flip
// count, the word-count hint, the answer road with self-evaluation, the turn
// to the second question page and the page buttons.
#include "reading_fixture.h"

#include "pages/judging.h"
#include "reading/reading_catalogue.h"

namespace {

using namespace reading_testing;
using testing_support::FakeMessageBoxes;
using testing_support::ShownBox;

// Each test gets a fresh data folder and a FakeMessageBoxes that records every box shown and
// replies from the answers the test sets.
class ReadingPageTest : public ::testing::Test {
protected:
    // A page of `boxes` boxes whose answer key file holds `key`, loaded.
    std::unique_ptr<ProbePage> open(int boxes, const QByteArray& key, bool marksHidden = false)
    {
        // The key goes into the data folder before the page is built, so the load finds it.
        data.writeKey(key);
        auto page = makeReadingPage(boxes, marksHidden);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failed load is still recorded and the page still returned.
        EXPECT_TRUE(page->loadReportingFailure());
        return page;
    }

    DataFolder data;
    FakeMessageBoxes boxes;
};

TEST_F(ReadingPageTest, OpensOnThePassageWithTheHintForQuestionOne)
{
    // Fifteen boxes but three answers: the answer count comes from the key's lines, not from the
    // layout.
    auto page = open(15, "ten minutes fast\r\nthree\r\nat nine o'clock\r\n");

    EXPECT_TRUE(page->passage().visible());
    EXPECT_FALSE(page->questions().visible());
    EXPECT_TRUE(page->firstQuestionPage().visible());
    EXPECT_FALSE(page->secondQuestionPage().visible());
    EXPECT_FALSE(page->pageButton(0).visible());
    EXPECT_FALSE(page->pageButton(1).visible());
    EXPECT_EQ(page->flipCount(), 0);
    EXPECT_TRUE(page->flipLine().isEmpty());
    // "ten minutes fast" has three words, so the hint for question 1 reads Three.
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 1 : Three word(s)"));
    // Eleven slots give eleven number words.
    EXPECT_EQ(page->numberWords().size(), 11u);

    EXPECT_EQ(page->answerCount(), 3);
    // Among the answered boxes only the current one, box 0, is enabled.
    EXPECT_TRUE(page->box(0).enabled());
    EXPECT_FALSE(page->box(1).enabled());
    EXPECT_FALSE(page->box(2).enabled());
    EXPECT_TRUE(page->box(3).enabled()); // beyond the answer count: as laid out

    // The boxes lie in the hidden questions frame: the first focus goes to "Paragraph".
    ASSERT_TRUE(showAndActivate(*page));
    EXPECT_EQ(focused(), page->optionButton(QStringLiteral("Option1"), 0).widget());
    // A good load shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ReadingPageTest, ParagraphCountsFlipsAndQuestionsFocusesTheCurrentBox)
{
    auto page = open(15, keyOf(3));
    ASSERT_TRUE(showAndActivate(*page));

    // Choosing Questions hides the passage and focuses the current box; the flip line stays empty
    // because flips are counted only on the way back to the paragraph.
    page->chooseQuestions();
    EXPECT_FALSE(page->passage().visible());
    EXPECT_TRUE(page->questions().visible());
    EXPECT_EQ(focused(), page->box(0).widget());
    EXPECT_TRUE(page->flipLine().isEmpty());

    page->chooseParagraph();
    EXPECT_TRUE(page->passage().visible());
    EXPECT_FALSE(page->questions().visible());
    EXPECT_EQ(page->flipLine(), QStringLiteral("1 flip(s)"));

    page->chooseQuestions();
    // Going to the questions again leaves the count at 1.
    EXPECT_EQ(page->flipCount(), 1);
    EXPECT_EQ(focused(), page->box(0).widget());
    page->chooseParagraph();
    EXPECT_EQ(page->flipLine(), QStringLiteral("2 flip(s)"));
    // Each keyOf answer is two words, as in "answer 0".
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 1 : Two word(s)"));
}

TEST_F(ReadingPageTest, FlipCountStopsAtItsLargestValue)
{
    auto page = open(15, keyOf(3));
    // Two round trips from 32766 would reach 32768, past the largest qint16; the count stops at
    // 32767 and the line shows that value.
    page->setFlipCount(32766);
    for (int i = 0; i < 2; ++i) {
        page->chooseQuestions();
        page->chooseParagraph();
    }
    EXPECT_EQ(page->flipCount(), 32767);
    EXPECT_EQ(page->flipLine(), QStringLiteral("32767 flip(s)"));
}

TEST_F(ReadingPageTest, TurnsToTheSecondQuestionPageOnlyWithMoreThanTenAnswers)
{
    struct Case {
        int answers;
        bool turns;
    };
    // Twelve and eleven answers turn the page after the tenth Enter; exactly ten do not, since the
    // tenth is then the last answer.
    for (const Case c : {Case{12, true}, Case{11, true}, Case{10, false}}) {
        SCOPED_TRACE(c.answers);
        // Ten keyOf answers, then a four-word and a one-word extra as the case needs.
        QByteArray key = keyOf(10);
        if (c.answers > 10)
            key += "a quarter past eight\r\n";
        if (c.answers > 11)
            key += "late\r\n";
        auto page = open(15, key);
        ASSERT_TRUE(showAndActivate(*page));
        page->chooseQuestions();

        // Nine Enters leave question 10 current on the first page; "answer 9" is two words.
        page->answerInTurn(9);
        EXPECT_TRUE(page->firstQuestionPage().visible());
        EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 10 : Two word(s)"));
        page->answerInTurn(1);

        EXPECT_EQ(page->secondQuestionPage().visible(), c.turns);
        EXPECT_EQ(page->firstQuestionPage().visible(), !c.turns);
        // The questions frame keeps its Page 1 caption even when the second page shows.
        EXPECT_EQ(page->questions().caption(), QStringLiteral("Questions (Page 1)"));
        if (c.turns) {
            EXPECT_TRUE(page->box(10).enabled());
            EXPECT_FALSE(page->box(9).enabled());
            // "a quarter past eight" is four words.
            EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 11 : Four word(s)"));
            EXPECT_EQ(focused(), page->box(10).widget());
        } else {
            // The completion step instead: the hint keeps the last question,
            // the last box stays enabled and is locked.
            EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 10 : Two word(s)"));
            // Answering the last question locks box 9 but leaves it enabled, and Command1 stays
            // disabled.
            EXPECT_TRUE(page->box(9).enabled());
            EXPECT_TRUE(page->box(9).locked());
            EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
        }
        // The window is hidden before the next case opens its own page.
        page->hide();
    }
}

TEST_F(ReadingPageTest, TheQuestionPageShownIsKeptAcrossViews)
{
    // Twelve answers, so the tenth Enter turns the page.
    auto page = open(15, keyOf(12));
    ASSERT_TRUE(showAndActivate(*page));
    page->chooseQuestions();
    page->answerInTurn(10);

    // Going to the paragraph and back keeps the second page showing and focuses box 10, the
    // current one.
    page->chooseParagraph();
    page->chooseQuestions();
    EXPECT_TRUE(page->secondQuestionPage().visible());
    EXPECT_FALSE(page->firstQuestionPage().visible());
    EXPECT_EQ(focused(), page->box(10).widget());
}

TEST_F(ReadingPageTest, TheLearnerJudgesEveryAnswer)
{
    // Marks laid out hidden, so their visibility here comes only from judging.
    auto page = open(15, "ten minutes fast\r\nthree\r\nlate\r\n", /*marksHidden=*/true);
    ASSERT_TRUE(showAndActivate(*page));
    page->chooseQuestions();
    boxes.answers = {forms::kResultYes, forms::kResultNo};

    // Yes counts a plainly wrong answer right; the text stays as typed.
    QTest::keyClicks(page->box(0).widget(), QStringLiteral("xyz"));
    page->pressEnterIn(0);
    // No counts the very answer wrong: the box shows the expected answer on light red.
    QTest::keyClicks(page->box(1).widget(), QStringLiteral("three"));
    page->pressEnterIn(1);

    ASSERT_EQ(boxes.shown.size(), 2u); // no wrong-answer message
    EXPECT_EQ(boxes.shown[0].kind, ShownBox::YesNo);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Self Evaluation!"));
    // The prompt is built from the expected answer first and the typed text second.
    EXPECT_EQ(boxes.shown[0].prompt, pages::selfEvaluationPrompt(QStringLiteral("ten minutes fast"), QStringLiteral("xyz")));
    EXPECT_EQ(boxes.shown[1].prompt, pages::selfEvaluationPrompt(QStringLiteral("three"), QStringLiteral("three")));

    EXPECT_EQ(page->box(0).text(), QStringLiteral("xyz"));
    // Box 0, counted right, keeps its text and is locked.
    EXPECT_TRUE(page->box(0).locked());
    EXPECT_EQ(page->box(1).text(), QStringLiteral("three"));
    EXPECT_EQ(page->box(1).backColor(), pages::WorksheetPage::kWrongAnswerColour);
    // One Yes and one No give one right and one wrong.
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 1, Wrong Ans = 1"));

    // Marks laid out hidden are shown once judged, and only then.
    EXPECT_TRUE(page->markOf(0).visible());
    // A right answer's mark takes Image6's picture and a wrong one's Image7's: green and red in
    // this layout.
    EXPECT_TRUE(samePicture(page->markOf(0).picture(), page->image(QStringLiteral("Image6")).picture()));
    EXPECT_TRUE(page->markOf(1).visible());
    EXPECT_TRUE(samePicture(page->markOf(1).picture(), page->image(QStringLiteral("Image7")).picture()));
    EXPECT_FALSE(page->markOf(2).visible());
    // "late" is one word.
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 3 : One word(s)"));
    EXPECT_EQ(focused(), page->box(2).widget());
}

TEST_F(ReadingPageTest, PageButtonsAppearAtTheFirstTickAfterTheLastAnswerOnce)
{
    auto page = open(15, keyOf(3));
    // Ticks before the last answer reveal nothing.
    page->tick(2);
    EXPECT_FALSE(page->pageButton(0).visible());

    // A tick while the last answer is being judged finds it not yet judged.
    boxes.onShow = [&](const ShownBox&) {
        if (page->currentBox() == 2)
            page->tick();
    };
    page->answerInTurn(3);
    EXPECT_FALSE(page->pageButton(0).visible());
    EXPECT_FALSE(page->pageButton(1).visible());
    // After the third answer the current box is 3, one past the last answer, and the buttons are
    // still hidden.
    EXPECT_EQ(page->currentBox(), 3);
    const QString timeLine = page->label(QStringLiteral("Label9")).caption();

    page->tick();
    EXPECT_TRUE(page->pageButton(0).visible());
    EXPECT_TRUE(page->pageButton(1).visible());
    // The reveal tick moves the current box from 3 to 4 and leaves Label9's caption as it was.
    EXPECT_EQ(page->currentBox(), 4);
    EXPECT_EQ(page->label(QStringLiteral("Label9")).caption(), timeLine);
    // The hint stays on question 3, "answer 2" having two words.
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 3 : Two word(s)"));

    page->tick(3);
    // Later ticks leave the current box at 4, so the reveal happens once, yet every tick still
    // counts: 2 + 1 + 1 + 3 = 7 seconds.
    EXPECT_EQ(page->currentBox(), 4);
    EXPECT_EQ(page->elapsedSeconds(), 7);
}

TEST_F(ReadingPageTest, AnEmptyAnswerKeyTakesNoAnswerAndRevealsAtTheFirstTick)
{
    // An empty key gives zero answers, yet the hint still names question 1 with One word(s).
    auto page = open(15, "");
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 1 : One word(s)"));
    // With no answers, Enter shows no box and leaves box 0 open.
    page->pressEnterIn(0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(page->box(0).enabled());
    EXPECT_FALSE(page->box(0).locked());

    // The first tick reveals the page buttons and moves the current box from 0 to 1.
    page->tick();
    EXPECT_TRUE(page->pageButton(0).visible());
    EXPECT_TRUE(page->pageButton(1).visible());
    EXPECT_EQ(page->currentBox(), 1);
}

TEST_F(ReadingPageTest, EnterInABoxBeyondTheAnswerCountJudgesTheCurrentBox)
{
    auto page = open(15, "quarter past\r\nslow\r\n");
    // Enter in box 5 judges the current box 0, whose answer is "quarter past", and moves on to box
    // 1.
    page->pressEnterIn(5);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("quarter past")));
    EXPECT_EQ(page->currentBox(), 1);
    // Two more Enters judge box 1 and then find no answer left, so only one more box shows; box 5
    // itself is never judged or locked.
    page->pressEnterIn(5);
    page->pressEnterIn(5);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(page->box(5).enabled());
    EXPECT_FALSE(page->box(5).locked());
}

TEST_F(ReadingPageTest, PageButtonsSwitchTheQuestionPages)
{
    auto page = open(15, keyOf(12));
    page->answerInTurn(12);
    // Twelve answers then the reveal tick: the current box goes from 12 to 13.
    page->tick();
    const QString hint = page->hint();
    page->chooseQuestions();

    // Page button 0 while page 1 shows changes nothing; button 1 turns to page 2; neither changes
    // the hint or the current box.
    page->pageButton(0).click();
    EXPECT_TRUE(page->firstQuestionPage().visible());
    EXPECT_FALSE(page->secondQuestionPage().visible());
    page->pageButton(0).click();
    EXPECT_TRUE(page->firstQuestionPage().visible());
    EXPECT_FALSE(page->secondQuestionPage().visible());
    page->pageButton(1).click();
    EXPECT_TRUE(page->secondQuestionPage().visible());
    EXPECT_FALSE(page->firstQuestionPage().visible());
    EXPECT_EQ(page->hint(), hint);
    EXPECT_EQ(page->currentBox(), 13);
}

TEST_F(ReadingPageTest, QuestionsWithNoCurrentBoxToFocusStillShowsTheQuestions)
{
    // Every box answered: once revealed the current box names no box.
    auto full = open(15, keyOf(15));
    ASSERT_TRUE(showAndActivate(*full));
    full->answerInTurn(15);
    full->tick();
    EXPECT_EQ(full->currentBox(), 16);
    full->chooseQuestions();
    EXPECT_TRUE(full->questions().visible());
    EXPECT_FALSE(full->passage().visible());
    full->hide();

    // Five of fifteen answered, then the second page chosen: the current box
    // (6) lies on the first page, which is not shown.
    auto partial = open(15, keyOf(5));
    ASSERT_TRUE(showAndActivate(*partial));
    partial->chooseQuestions();
    partial->answerInTurn(5);
    partial->tick();
    // Choosing page 2 and then flipping views shows that page again without moving the focus to
    // box 6 on page 1.
    partial->pageButton(1).click();
    partial->chooseParagraph();
    partial->chooseQuestions();
    EXPECT_TRUE(partial->questions().visible());
    EXPECT_TRUE(partial->secondQuestionPage().visible());
    EXPECT_NE(focused(), partial->box(6).widget());
}

TEST_F(ReadingPageTest, AWindowWithoutTheReadingElementsIsReportedAndNotLoaded)
{
    data.writeKey(keyOf(3));
    // Each window lacks one of the hint label, the flip line label or the page buttons.
    for (const char* lacking : {"Label6", "Label8", "Command2"}) {
        SCOPED_TRACE(lacking);
        // Cleared for each case so each load's report is counted alone.
        boxes.shown.clear();
        auto page = makeReadingPage(15, false, reading::NumberWordSlots::Eleven, QString::fromLatin1(lacking));
        EXPECT_FALSE(page->loadReportingFailure());
        ASSERT_EQ(boxes.shown.size(), 1u);
        // The report names the missing element, and a failed load leaves the answer count at 0.
        EXPECT_TRUE(boxes.shown[0].prompt.contains(QString::fromLatin1(lacking)));
        EXPECT_EQ(page->answerCount(), 0);
    }
}

// A class name and the slots expected for it; no value means the catalogue makes no page.
struct CatalogueCase {
    const char* className;
    std::optional<reading::NumberWordSlots> numberWords;
};

TEST(ReadingCatalogue, MakesTheTenReadingPagesByExactName)
{
    using reading::NumberWordSlots;
    // Form45 to Form54 are the ten reading pages, five with eleven number-word slots and five with
    // twenty-one; the neighbours Form44 and Form55, a lower-case name, a trailing space and the
    // empty name give none.
    const CatalogueCase cases[] = {
        {"Form45", NumberWordSlots::Eleven},    {"Form46", NumberWordSlots::Eleven},
        {"Form47", NumberWordSlots::TwentyOne}, {"Form48", NumberWordSlots::TwentyOne},
        {"Form49", NumberWordSlots::TwentyOne}, {"Form50", NumberWordSlots::TwentyOne},
        {"Form51", NumberWordSlots::TwentyOne}, {"Form52", NumberWordSlots::Eleven},
        {"Form53", NumberWordSlots::Eleven},    {"Form54", NumberWordSlots::Eleven},
        {"Form44", std::nullopt},               {"Form55", std::nullopt},
        {"form54", std::nullopt},               {"Form54 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const CatalogueCase& c : cases) {
        const QString name = QString::fromLatin1(c.className);
        EXPECT_EQ(reading::numberWordSlots(name), c.numberWords) << c.className;
        std::unique_ptr<pages::WorksheetPage> page = reading::makeReadingPage(name);
        // A page is made exactly when the name has slots.
        ASSERT_EQ(page != nullptr, c.numberWords.has_value()) << c.className;
        if (page) {
            EXPECT_EQ(page->className(), name);
            // Each page made uses self-evaluation and is a ReadingPage.
            EXPECT_EQ(page->checkingMode(), pages::CheckingMode::SelfEvaluation);
            EXPECT_NE(dynamic_cast<reading::ReadingPage*>(page.get()), nullptr);
        }
    }
    // The catalogue lists ten names.
    EXPECT_EQ(reading::readingClassNames().size(), 10);
}

} // namespace
