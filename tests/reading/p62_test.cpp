// P62, "What's the Right Time?", as the learner meets it: built from its
// built-in description with the answer key file that its content writes.
#include "reading_fixture.h"

#include "designs/builtin.h"
#include "reading/reading_catalogue.h"

#include <QTimer>

#include <algorithm>

namespace {

using namespace reading_testing;
using testing_support::FakeMessageBoxes;

// Fifteen answer boxes, Text1(0) to Text1(14): ten are answered on the first question page before
// the turn to the second, so answering them all crosses the page turn.
constexpr int kBoxes = 15;

// Form54 is the window P62 is built from; without it in the built-in table the whole test is
// skipped rather than failed.
bool builtInTableHasP62()
{
    return designs::builtInWindowNames().contains(QStringLiteral("Form54"));
}

class P62Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!builtInTableHasP62())
            GTEST_SKIP() << "the built-in table holds no Form54";
        // The answer key file as the build wrote it, in a data folder of the test's own.
        QFile generated(QStringLiteral(WORDHOARD_PROGRAM_DIR "/txt/P62.txt"));
        ASSERT_TRUE(generated.open(QIODevice::ReadOnly)) << "the build writes txt/P62.txt";
        // The key goes into the data folder under the name P62 before the page is built, so the
        // load inside buildAndLoad has it to read.
        data.writeKey(generated.readAll(), QStringLiteral("P62"));

        page = std::make_unique<ProbePage>(QStringLiteral("Form54"), reading::NumberWordSlots::Eleven);
        // A failed load is reported through a message box, so the failure message repeats the last
        // prompt shown, or nothing when no box appeared.
        ASSERT_TRUE(page->buildAndLoad()) << (boxes.shown.empty() ? QString() : boxes.shown.back().prompt).toStdString();
        // Stopping Timer1 leaves tick() as the only way the clock moves, so reveals happen exactly
        // where the test calls it.
        page->timer(QStringLiteral("Timer1")).qtimer()->stop(); // the test moves the clock
    }

    DataFolder data;
    FakeMessageBoxes boxes;
    std::unique_ptr<ProbePage> page;
};

TEST_F(P62Test, OpensOnThePassageWithFifteenQuestionsToAnswer)
{
    // The caption holds a typographic apostrophe, U+2019, not a plain one.
    EXPECT_EQ(page->caption(), QStringLiteral("P62 - Reading Comprehension 10 - What\u2019s the Right Time?"));
    EXPECT_EQ(page->pageKey(), QStringLiteral("P62"));
    EXPECT_EQ(page->answerCount(), kBoxes);
    // Text1(14) exists and Text1(15) does not: the control array has exactly kBoxes members.
    EXPECT_NE(page->find(QStringLiteral("Text1"), kBoxes - 1), nullptr);
    EXPECT_EQ(page->find(QStringLiteral("Text1"), kBoxes), nullptr);

    EXPECT_TRUE(page->passage().visible());
    EXPECT_FALSE(page->questions().visible());
    EXPECT_EQ(page->image(QStringLiteral("Image1")).picture().size(), QSize(552, 366));
    EXPECT_EQ(page->label(QStringLiteral("Label1")).caption(),
              QStringLiteral("Read the paragraph and answer the questions (given in 'Questions' section)."));
    // No flips yet: the flip line stays empty until the learner goes back from the questions to
    // the paragraph.
    EXPECT_TRUE(page->flipLine().isEmpty());
    // The hint spells the word count of the first expected answer with a number word.
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 1 : One word(s)"));
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_FALSE(page->markOf(i).visible()) << "mark " << i;

    // The questions frame starts hidden, so the first focus lands on the Paragraph option.
    ASSERT_TRUE(showAndActivate(*page));
    EXPECT_EQ(focused(), page->optionButton(QStringLiteral("Option1"), 0).widget());
}

TEST_F(P62Test, TheFocusFollowsTheTabOrderOfThePage)
{
    // The stops that can take the focus, first to last.
    QStringList expected = {QStringLiteral("Command2(0)"), QStringLiteral("Command2(1)")};
    // Second-page boxes 10 to 14 come before the first-page boxes, which follow in reverse order
    // from 9 down to 0.
    for (int i = 10; i < kBoxes; ++i)
        expected << QStringLiteral("Text1(%1)").arg(i);
    for (int i = 9; i >= 0; --i)
        expected << QStringLiteral("Text1(%1)").arg(i);
    expected << QStringLiteral("Command1") << QStringLiteral("Option1(0)") << QStringLiteral("Option1(1)")
             << QStringLiteral("WindowsMediaPlayer1");

    // Labels, frames and elements with a negative tab index are skipped, leaving the stops that
    // take the focus; sorting by tab index then gives the tab order.
    std::vector<const forms::Element*> stops;
    for (const auto& element : page->elements()) {
        const forms::ElementKind kind = element->kind();
        if (element->tabIndex() >= 0 && kind != forms::ElementKind::Label && kind != forms::ElementKind::Frame)
            stops.push_back(element.get());
    }
    std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabIndex() < b->tabIndex(); });
    QStringList actual;
    for (const forms::Element* element : stops)
        actual << (element->index() ? QStringLiteral("%1(%2)").arg(element->name()).arg(*element->index()) : element->name());
    EXPECT_EQ(actual, expected);
}

TEST_F(P62Test, AnsweringEveryQuestionTurnsThePageAndRevealsTheButtons)
{
    ASSERT_TRUE(showAndActivate(*page));
    page->chooseQuestions();
    EXPECT_EQ(focused(), page->box(0).widget());

    // The first self-evaluation is answered Yes and the second No; the tally below shows this
    // gives fourteen right and one wrong over all fifteen.
    boxes.answers = {forms::kResultYes, forms::kResultNo};
    // Ten Enters finish the first question page; with more than ten answers the page turns and the
    // hint moves to question 11.
    page->answerInTurn(10);
    EXPECT_FALSE(page->firstQuestionPage().visible());
    EXPECT_TRUE(page->secondQuestionPage().visible());
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 11 : Four word(s)"));
    EXPECT_EQ(focused(), page->box(10).widget());

    page->answerInTurn(5);
    // Each of the fifteen Enters showed exactly one self-evaluation box.
    EXPECT_EQ(boxes.shown.size(), static_cast<std::size_t>(kBoxes));
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 14, Wrong Ans = 1"));
    // Box 1, judged wrong, now holds its expected answer.
    EXPECT_EQ(page->box(1).text(), QStringLiteral("three"));
    EXPECT_EQ(page->hint(), QStringLiteral("Answer Number 15 : Three word(s)"));
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_TRUE(page->markOf(i).visible()) << "mark " << i;
    // The page buttons wait for the next tick after the last answer.
    EXPECT_FALSE(page->pageButton(0).visible());

    page->tick();
    EXPECT_TRUE(page->pageButton(0).visible());
    EXPECT_TRUE(page->pageButton(1).visible());
    // The reveal tick moves the current box one past the last box, from 15 to 16.
    EXPECT_EQ(page->currentBox(), kBoxes + 1);
    page->pageButton(0).click();
    // Page button 0 switches back to the first question page.
    EXPECT_TRUE(page->firstQuestionPage().visible());
    EXPECT_FALSE(page->secondQuestionPage().visible());
}

} // namespace
