// The worksheet page on small windows built by hand: loading the answer key,
// the answer road under each checking mode, Evaluate and the completion step.
#include "page_fixture.h"

#include "judging_cases.h"
#include "pages/judging.h"
#include "pages/typein_catalogue.h"

#include <QLocale>

namespace {

using namespace page_testing;
using pages::CheckingMode;
using testing_support::ShownBox;

class WorksheetPageTest : public ::testing::Test {
protected:
    // Pins the default locale to US English so numbers in captions, such as the 2.5 in Label9,
    // read the same on every machine; the destructor puts the system locale back.
    WorksheetPageTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~WorksheetPageTest() override { QLocale::setDefault(QLocale::system()); }

    // A page of `boxes` boxes loaded from the given answer key file.
    std::unique_ptr<TestPage> loadedPage(int boxes, const QByteArray& key,
                                         CheckingMode mode = CheckingMode::ExactCheck,
                                         std::vector<int> boxTabOrder = {}, bool evaluateVisible = false)
    {
        // The page is returned whether or not the load succeeded; only the expectation records a
        // failure.
        data.writeKey(key);
        auto page = makePage(boxes, mode, std::move(boxTabOrder), evaluateVisible);
        EXPECT_TRUE(page->loadReportingFailure());
        return page;
    }

    // Each test gets its own data folder, and message boxes are recorded rather than shown.
    DataFolder data;
    testing_support::FakeMessageBoxes boxes;
};

TEST_F(WorksheetPageTest, LoadReadsOneFieldPerBoxAndEnablesOnlyTheFirst)
{
    // Four fields on one line: a bare word, a quoted field holding a comma, an empty quoted field,
    // and a bare word.
    auto page = loadedPage(4, "went,\"ate, quickly\",\"\",saw\r\n");

    EXPECT_EQ(page->answerCount(), 4);
    EXPECT_EQ(page->currentBox(), 0);
    const QStringList expected = {QStringLiteral("went"), QStringLiteral("ate, quickly"), QString(), QStringLiteral("saw")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page->expectedAnswer(i), expected[i]) << i;
        // Each box's Tag mirrors its loaded field.
        EXPECT_EQ(page->box(i).tag(), expected[i]) << i;
        EXPECT_EQ(page->box(i).enabled(), i == 0) << i;
        EXPECT_FALSE(page->box(i).locked()) << i;
        EXPECT_TRUE(page->markOf(i).picture().isNull()) << i;
    }
    EXPECT_TRUE(page->label(QStringLiteral("Label7")).caption().isEmpty());
    EXPECT_TRUE(page->label(QStringLiteral("Label9")).caption().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());

    ASSERT_TRUE(showAndActivate(*page));
    EXPECT_EQ(QApplication::focusWidget(), page->box(0).widget());

    // Keys other than Enter only type.
    QTest::keyClicks(page->box(0).widget(), QStringLiteral("we"));
    EXPECT_EQ(page->box(0).text(), QStringLiteral("we"));
    EXPECT_FALSE(page->box(0).locked());
    EXPECT_EQ(page->currentBox(), 0);
}

TEST_F(WorksheetPageTest, EmptyKeyFileLeavesEveryBoxAsBuiltAndEnterJudgesNothing)
{
    // With no fields nothing is disabled, and Enter has no current box to judge.
    auto page = loadedPage(3, "");

    EXPECT_EQ(page->answerCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(page->box(i).enabled()) << i;

    answer(page->box(0), QStringLiteral("went"));
    EXPECT_FALSE(page->box(0).locked());
    EXPECT_EQ(page->currentBox(), 0);
    EXPECT_TRUE(page->label(QStringLiteral("Label7")).caption().isEmpty());
    EXPECT_TRUE(page->label(QStringLiteral("Label9")).caption().isEmpty());
    EXPECT_TRUE(boxes.shown.empty());

    // Evaluate then only disables itself.
    page->Command1_Click();
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(page->box(i).locked()) << i;
}

TEST_F(WorksheetPageTest, FewerFieldsThanBoxesLeavesTheRestOpen)
{
    // Box 3 comes first in the tab order.
    auto page = loadedPage(4, "went\r\nsaw\r\n", CheckingMode::ExactCheck, {3, 0, 1, 2});

    // Two fields for four boxes: only box 1, the second field's box, is disabled; box 0 is
    // current, and boxes 2 and 3 lie past the key and stay as built.
    EXPECT_EQ(page->answerCount(), 2);
    EXPECT_TRUE(page->box(0).enabled());
    EXPECT_FALSE(page->box(1).enabled());
    EXPECT_TRUE(page->box(2).enabled());
    EXPECT_TRUE(page->box(3).enabled());
    ASSERT_TRUE(showAndActivate(*page));
    // Box 3 has the lowest tab index and is enabled, so focus starts there rather than in box 0.
    EXPECT_EQ(QApplication::focusWidget(), page->box(3).widget());

    // Enter in another box judges the current box with what it holds.
    QTest::keyClicks(page->box(0).widget(), QStringLiteral("went"));
    QTest::keyClicks(page->box(3).widget(), QStringLiteral("extra"));
    // Enter in box 3 judges box 0, which holds "went", moves on to box 1 and leaves box 3's text
    // alone.
    pressEnter(page->box(3));
    EXPECT_EQ(page->currentBox(), 1);
    EXPECT_EQ(page->correctCount(), 1);
    EXPECT_TRUE(samePicture(page->markOf(0).picture(), page->image(QStringLiteral("Image6")).picture()));
    EXPECT_EQ(page->box(3).text(), QStringLiteral("extra"));
    EXPECT_FALSE(page->box(3).locked());

    // The completion step follows the last field's box; the extra boxes stay as built.
    answer(page->box(1), QStringLiteral("saw"));
    // currentBox reaching answerCount, here 2, is the completion step, which disables Evaluate.
    EXPECT_EQ(page->currentBox(), 2);
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
    for (int i = 2; i < 4; ++i) {
        EXPECT_TRUE(page->box(i).enabled()) << i;
        EXPECT_FALSE(page->box(i).locked()) << i;
        EXPECT_TRUE(page->markOf(i).picture().isNull()) << i;
    }
}

TEST_F(WorksheetPageTest, MoreFieldsThanBoxesAreReportedOnceAndThePageOpens)
{
    // Five fields for two boxes: a and b are kept, and the three left over, c, d and e, are
    // reported in a single message.
    auto page = loadedPage(2, "a,b,c,d\r\ne\r\n");

    EXPECT_EQ(page->answerCount(), 2);
    EXPECT_EQ(page->box(0).tag(), QStringLiteral("a"));
    EXPECT_EQ(page->box(1).tag(), QStringLiteral("b"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(data.keyFile())) << boxes.shown[0].prompt.toStdString();
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral(" 3 field(s)"))) << boxes.shown[0].prompt.toStdString();

    ASSERT_TRUE(showAndActivate(*page));
    answer(page->box(0), QStringLiteral("a"));
    answer(page->box(1), QStringLiteral("b"));
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 2, Wrong Ans = 0"));
}

TEST_F(WorksheetPageTest, MissingKeyFileIsReportedAndThePageDoesNotOpen)
{
    // Another page is open and in use; it must carry on untouched.
    data.writeKey("went,saw", QStringLiteral("Oth"));
    auto other = makePage(2, CheckingMode::ExactCheck);
    other->setCaption(QStringLiteral("Oth - Another page"));
    ASSERT_TRUE(other->loadReportingFailure());
    ASSERT_TRUE(showAndActivate(*other));
    answer(other->box(0), QStringLiteral("went"));

    struct Case { const char* what; bool removeTxtFolder; };
    for (const Case c : {Case{"no answer key file", false}, Case{"no txt folder", true}}) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // Removing txt/ also removes the other page's key, which that page has already loaded.
        if (c.removeTxtFolder)
            data.removeTxtFolder();
        auto page = makePage(2, CheckingMode::ExactCheck);
        EXPECT_FALSE(page->loadReportingFailure());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.contains(data.keyFile())) << boxes.shown[0].prompt.toStdString();
        // A failed load shows exactly one message naming the key file and leaves the page hidden.
        EXPECT_FALSE(page->isVisible());
    }

    EXPECT_TRUE(other->isVisible());
    // The other page kept its place at box 1 and still judges against the answers it loaded
    // before.
    EXPECT_EQ(other->currentBox(), 1);
    answer(other->box(1), QStringLiteral("saw"));
    EXPECT_EQ(other->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 2, Wrong Ans = 0"));
}

TEST_F(WorksheetPageTest, WindowThatCannotBeBuiltIsReportedAndDoesNotOpen)
{
    data.writeKey("went,saw");

    // A class with no built-in description.
    pages::WorksheetPage unknown(QStringLiteral("Form99"), CheckingMode::ExactCheck);
    // Building fails before any key is read, and the message names the class.
    EXPECT_FALSE(unknown.buildAndLoad());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("Form99"))) << boxes.shown[0].prompt.toStdString();

    // A window that lacks an element the page needs.
    struct Case { const char* omitted; const char* reported; };
    for (const Case c : {Case{"Label9", "no Label9"}, Case{"Image5(1)", "no mark Image5(1)"}}) {
        SCOPED_TRACE(c.omitted);
        boxes.shown.clear();
        auto page = makePage(2, CheckingMode::ExactCheck, {}, false, QString::fromLatin1(c.omitted));
        EXPECT_FALSE(page->loadReportingFailure());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.contains(QString::fromLatin1(c.reported))) << boxes.shown[0].prompt.toStdString();
        EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("FormT"))) << boxes.shown[0].prompt.toStdString();
        // A missing element stops the load before any field is taken, so no answers are counted.
        EXPECT_EQ(page->answerCount(), 0);
    }
}

TEST_F(WorksheetPageTest, ExactCheckTakesTheRightOrTheWrongPath)
{
    for (const JudgingCase& c : kExactCheckCases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' expected '" + c.expected + "'");
        boxes.shown.clear();
        const QString expected = QString::fromUtf8(c.expected);
        const QString typed = QString::fromUtf8(c.typed);
        // The expected text is quoted and written as Latin-1; the second field keeps box 0 from
        // being the last, so answering it does not reach completion.
        auto page = loadedPage(2, "\"" + expected.toLatin1() + "\",next");

        answer(page->box(0), typed);

        const QString tick = QStringLiteral("Image6"), cross = QStringLiteral("Image7");
        EXPECT_TRUE(samePicture(page->markOf(0).picture(), page->image(c.right ? tick : cross).picture()));
        EXPECT_EQ(page->correctCount(), c.right ? 1 : 0);
        // A right answer keeps what was typed; a wrong one replaces it with the expected text and
        // colours the box.
        EXPECT_EQ(page->box(0).text(), c.right ? typed : expected);
        EXPECT_EQ(page->box(0).backColor() == pages::WorksheetPage::kWrongAnswerColour, !c.right);
        EXPECT_EQ(boxes.shown.size(), c.right ? 0u : 1u);
        EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(),
                  c.right ? QStringLiteral("Correct Ans = 1, Wrong Ans = 0") : QStringLiteral("Correct Ans = 0, Wrong Ans = 1"));
    }
}

TEST_F(WorksheetPageTest, WrongFirstAnswerShowsTheMessageThenColoursTheBox)
{
    auto page = loadedPage(2, "went,saw");
    ASSERT_TRUE(showAndActivate(*page));
    // Three seconds pass before the first answer.
    page->tick(3);

    bool lockedWhileShown = false, colouredWhileShown = true;
    // Captures the box at the moment the message appears: already locked but not yet coloured, so
    // the colour comes after the message closes.
    boxes.onShow = [&](const ShownBox&) {
        lockedWhileShown = page->box(0).locked();
        colouredWhileShown = page->box(0).backColor() == pages::WorksheetPage::kWrongAnswerColour;
    };
    answer(page->box(0), QStringLiteral("Goed"));

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, ShownBox::Ok);
    // The prompt joins the expected and the typed text with CRLF.
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("Wrong! answer is \r\nwent\r\nYou wrote \r\nGoed"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Wordhoard : Quillmoor"));
    EXPECT_EQ(boxes.shown[0].owner, page.get());
    EXPECT_TRUE(lockedWhileShown);
    EXPECT_FALSE(colouredWhileShown);

    EXPECT_EQ(page->box(0).backColor(), 0xC0C0FFu);
    EXPECT_EQ(page->box(0).text(), QStringLiteral("went"));
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 0, Wrong Ans = 1"));
    // Time per answer is elapsed seconds over answers given: 3 / 1, printed as "3." in this
    // format.
    EXPECT_EQ(page->label(QStringLiteral("Label9")).caption(), QStringLiteral("T/Q 3. S"));
    EXPECT_TRUE(samePicture(page->markOf(0).picture(), page->image(QStringLiteral("Image7")).picture()));
    EXPECT_FALSE(page->box(0).enabled());
    EXPECT_TRUE(page->box(1).enabled());
    EXPECT_FALSE(page->box(1).locked());
    EXPECT_EQ(QApplication::focusWidget(), page->box(1).widget());

    // The second answer, right, two seconds on.
    page->tick(2);
    answer(page->box(1), QStringLiteral("SAW"));
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 1, Wrong Ans = 1"));
    // Five seconds over two answers gives 2.5.
    EXPECT_EQ(page->label(QStringLiteral("Label9")).caption(), QStringLiteral("T/Q 2.5 S"));
    EXPECT_EQ(page->box(1).text(), QStringLiteral("SAW"));
    EXPECT_TRUE(samePicture(page->markOf(1).picture(), page->image(QStringLiteral("Image6")).picture()));
}

TEST_F(WorksheetPageTest, CompletionShowsThePlayerWithTheSoundLoadedThenEvaluates)
{
    const QString sound = data.addSound();
    auto page = loadedPage(2, "went,saw");
    ASSERT_TRUE(showAndActivate(*page));
    auto& player = page->mediaPlayer(QStringLiteral("WindowsMediaPlayer1"));
    // The player's engine is not created before completion needs it.
    EXPECT_FALSE(player.engineCreated());

    answer(page->box(0), QStringLiteral("went"));
    EXPECT_FALSE(player.visible());
    answer(page->box(1), QStringLiteral("saw"));

    EXPECT_EQ(page->currentBox(), 2);
    EXPECT_TRUE(player.visible());
    EXPECT_EQ(player.url(), sound);
    // The sound loads within five seconds but is not started.
    EXPECT_TRUE(player.waitForLoaded(5000));
    EXPECT_FALSE(player.playing());
    EXPECT_TRUE(page->box(0).locked());
    EXPECT_TRUE(page->box(1).locked());
    EXPECT_FALSE(page->box(0).enabled());
    EXPECT_TRUE(page->box(1).enabled()); // the box judged last keeps its state
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
}

TEST_F(WorksheetPageTest, CompletionWithoutTheSoundLeavesThePlayerHidden)
{
    struct Case { const char* what; bool folderInPlaceOfFile; };
    // Both cases share one data folder; the second adds a folder where the sound file would be.
    for (const Case c : {Case{"no mp3 folder", false}, Case{"a folder named as the sound", true}}) {
        SCOPED_TRACE(c.what);
        if (c.folderInPlaceOfFile)
            QDir(data.path()).mkpath(QStringLiteral("mp3/complete.mp3"));
        auto page = loadedPage(1, "went");
        answer(page->box(0), QStringLiteral("went"));

        auto& player = page->mediaPlayer(QStringLiteral("WindowsMediaPlayer1"));
        EXPECT_FALSE(player.visible());
        // With no sound file found the url stays empty and no message is shown.
        EXPECT_TRUE(player.url().isEmpty());
        EXPECT_TRUE(page->box(0).locked());
        EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(WorksheetPageTest, EnterAfterTheLastAnswerDoesNothing)
{
    auto page = loadedPage(2, "went,saw");
    answer(page->box(0), QStringLiteral("went"));
    // "sew" is wrong, so box 1 ends showing "saw" and one message appears.
    answer(page->box(1), QStringLiteral("sew"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString score = page->label(QStringLiteral("Label7")).caption();

    // currentBox already equals answerCount, so further Enters judge nothing.
    pressEnter(page->box(1));
    pressEnter(page->box(1));
    EXPECT_EQ(page->currentBox(), 2);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), score);
    EXPECT_EQ(page->box(1).text(), QStringLiteral("saw"));
}

TEST_F(WorksheetPageTest, EvaluateTwiceChangesNothingTheSecondTime)
{
    auto page = loadedPage(2, "went,saw", CheckingMode::ExactCheck, {}, true);
    ASSERT_TRUE(showAndActivate(*page));
    auto& evaluate = page->commandButton(QStringLiteral("Command1"));

    // Clicks through the widget; qWait(0) lets the click's event run before the checks.
    evaluate.click();
    QTest::qWait(0);
    EXPECT_FALSE(evaluate.enabled());
    EXPECT_TRUE(page->box(0).locked());
    EXPECT_TRUE(page->box(1).locked());
    EXPECT_TRUE(page->box(0).enabled());
    // Evaluate locks every box but leaves enabled states as they were: box 0, current, enabled and
    // box 1 disabled.
    EXPECT_FALSE(page->box(1).enabled());

    // A second call leaves counts, marks, the score caption and the current box untouched.
    page->Command1_Click();
    EXPECT_FALSE(evaluate.enabled());
    EXPECT_TRUE(page->box(0).enabled());
    EXPECT_FALSE(page->box(1).enabled());
    EXPECT_EQ(page->currentBox(), 0);
    EXPECT_EQ(page->correctCount(), 0);
    EXPECT_TRUE(page->markOf(0).picture().isNull());
    EXPECT_TRUE(page->label(QStringLiteral("Label7")).caption().isEmpty());
}

TEST_F(WorksheetPageTest, EvaluateBeforeTheFirstAnswerLocksTheRoadButItGoesOn)
{
    auto page = loadedPage(2, "went,saw", CheckingMode::ExactCheck, {}, true);
    ASSERT_TRUE(showAndActivate(*page));
    QTest::keyClicks(page->box(0).widget(), QStringLiteral("went"));

    page->commandButton(QStringLiteral("Command1")).click();
    QTest::qWait(0);

    // Box 0 is judged with what it held; typing no longer reaches it.
    answer(page->box(0), QStringLiteral("xyz"));
    EXPECT_EQ(page->correctCount(), 1);
    EXPECT_EQ(page->box(0).text(), QStringLiteral("went"));

    // Box 1 is current, enabled and focused, but locked: judged as empty.
    EXPECT_TRUE(page->box(1).enabled());
    EXPECT_TRUE(page->box(1).locked());
    EXPECT_EQ(QApplication::focusWidget(), page->box(1).widget());
    answer(page->box(1), QStringLiteral("saw"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Locked box 1 ignored the typed "saw" and was judged empty.
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("Wrong! answer is \r\nsaw\r\nYou wrote \r\n"));
    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 1, Wrong Ans = 1"));
    EXPECT_EQ(page->currentBox(), 2);
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
}

TEST_F(WorksheetPageTest, FullStopRuleCutsOneTrailingFullStopBeforeTheExactCheck)
{
    struct Case { const char* expected; const char* typed; bool right; const char* boxShows; const char* message; };
    // One trailing stop is cut from each side before the case-blind exact check: "Zebra.." keeps
    // one stop and stays wrong, "U.K." becomes "U.K" and matches "u.k", and "went. " ends in a
    // space so nothing is cut.
    const Case cases[] = {
        {"Zebra.", "zebra", true, "zebra", nullptr},
        {"Zebra", "Zebra.", true, "Zebra", nullptr},
        {"Zebra", "Zebra..", false, "Zebra", "Wrong! answer is \r\nZebra\r\nYou wrote \r\nZebra."},
        {"U.K.", "u.k", true, "u.k", nullptr},
        {"went", ".", false, "went", "Wrong! answer is \r\nwent\r\nYou wrote \r\n"},
        {".", "", true, "", nullptr},
        {".", ".", true, "", nullptr},
        {"went", "went. ", false, "went", "Wrong! answer is \r\nwent\r\nYou wrote \r\nwent. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' expected '" + c.expected + "'");
        boxes.shown.clear();
        auto page = loadedPage(2, QByteArray("\"") + c.expected + "\",next", CheckingMode::FullStopThenExactCheck);

        answer(page->box(0), QString::fromLatin1(c.typed));

        EXPECT_EQ(page->correctCount(), c.right ? 1 : 0);
        // A right answer leaves the typed text, stop cut, in the box; a wrong one, the expected
        // text.
        EXPECT_EQ(page->box(0).text(), QString::fromLatin1(c.boxShows));
        ASSERT_EQ(boxes.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            // The message shows the typed text after the cut, so "Zebra.." appears as "Zebra.".
            EXPECT_EQ(boxes.shown[0].prompt, QString::fromLatin1(c.message));
        }
        // The cut stays in the answer key; the box's Tag keeps the text as loaded.
        EXPECT_EQ(page->expectedAnswer(0), pages::cutTrailingFullStop(QString::fromLatin1(c.expected)));
        EXPECT_EQ(page->box(0).tag(), QString::fromLatin1(c.expected));
    }
}

TEST_F(WorksheetPageTest, SelfEvaluationLeavesTheVerdictToTheLearner)
{
    struct Case { const char* expected; const char* typed; int choice; const char* shownExpected; const char* shownTyped; bool right; const char* boxShows; };
    const Case cases[] = {
        {"Tokyo.", "Kyoto.", forms::kResultNo, "Tokyo", "Kyoto", false, "Tokyo"},
        {"Tokyo", "", forms::kResultYes, "Tokyo", "", true, ""},
        {"Tokyo", "", forms::kResultNo, "Tokyo", "", false, "Tokyo"},
        {"Tokyo", "Tokyo", forms::kResultNo, "Tokyo", "Tokyo", false, "Tokyo"}, // never compared
        {"Tokyo", "Tokio.", forms::kResultYes, "Tokyo", "Tokio", true, "Tokio"},
        {"Tokyo", "Tokio", 2, "Tokyo", "Tokio", false, "Tokyo"}, // anything but Yes counts as No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "' expected '" + c.expected + "'");
        boxes.shown.clear();
        // The reply the fake returns for the self-evaluation box, which alone decides the verdict.
        boxes.answers = {c.choice};
        auto page = loadedPage(2, QByteArray(c.expected) + ",next", CheckingMode::FullStopThenSelfEvaluation);
        QString boxWhileShown;
        bool lockedWhileShown = false;
        boxes.onShow = [&](const ShownBox&) {
            boxWhileShown = page->box(0).text();
            lockedWhileShown = page->box(0).locked();
        };

        answer(page->box(0), QString::fromLatin1(c.typed));
        boxes.onShow = nullptr;

        ASSERT_EQ(boxes.shown.size(), 1u); // the self-evaluation box, and no wrong-answer message
        EXPECT_EQ(boxes.shown[0].kind, ShownBox::YesNo);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Self Evaluation!"));
        EXPECT_EQ(boxes.shown[0].prompt, pages::selfEvaluationPrompt(QString::fromLatin1(c.shownExpected), QString::fromLatin1(c.shownTyped)));
        // While the question is open, the box already shows the typed text with its stop cut, and
        // is locked.
        EXPECT_EQ(boxWhileShown, QString::fromLatin1(c.shownTyped));
        EXPECT_TRUE(lockedWhileShown);
        EXPECT_EQ(page->correctCount(), c.right ? 1 : 0);
        // On No the box shows the cut expected text in the wrong-answer colour; on Yes it keeps
        // the cut typed text.
        EXPECT_EQ(page->box(0).text(), QString::fromLatin1(c.boxShows));
        EXPECT_EQ(page->box(0).backColor() == pages::WorksheetPage::kWrongAnswerColour, !c.right);
        EXPECT_TRUE(samePicture(page->markOf(0).picture(),
                                page->image(c.right ? QStringLiteral("Image6") : QStringLiteral("Image7")).picture()));
        EXPECT_EQ(page->currentBox(), 1);
    }
}

TEST_F(WorksheetPageTest, ElapsedSecondsStopAtTheirLimit)
{
    auto page = loadedPage(1, "went");
    // Ticks past kMaxElapsedSeconds; the count holds at 32767 instead of growing.
    page->tick(pages::WorksheetPage::kMaxElapsedSeconds + 5);
    EXPECT_EQ(page->elapsedSeconds(), 32767);

    answer(page->box(0), QStringLiteral("went"));
    // One answer at the limit: 32767 / 1.
    EXPECT_EQ(page->label(QStringLiteral("Label9")).caption(), QStringLiteral("T/Q 32767. S"));
    page->tick(1);
    EXPECT_EQ(page->elapsedSeconds(), 32767); // still running, still held
}

TEST_F(WorksheetPageTest, TheTimerTicksIntoElapsedSeconds)
{
    auto page = loadedPage(1, "went");
    // With a 1 ms interval the real timer drives the count, one second per firing whatever the
    // interval; the loop gives up after 500 waits of 5 ms.
    page->timer(QStringLiteral("Timer1")).setInterval(1);
    for (int i = 0; i < 500 && page->elapsedSeconds() < 3; ++i)
        QTest::qWait(5);
    EXPECT_GE(page->elapsedSeconds(), 3);
}

TEST(TypeInCatalogue, CreatesEachTypeInPageWithItsCheckingMode)
{
    const QStringList names = pages::typeInClassNames();
    EXPECT_EQ(names.size(), 53);
    struct Case { const char* name; std::optional<CheckingMode> mode; };
    const Case cases[] = {
        {"Form1", CheckingMode::ExactCheck},
        {"Form2", CheckingMode::ExactCheck},
        {"Form44", CheckingMode::ExactCheck},
        {"Form55", CheckingMode::FullStopThenSelfEvaluation},
        {"Form56", CheckingMode::FullStopThenSelfEvaluation},
        {"Form57", CheckingMode::FullStopThenExactCheck},
        {"Form59", CheckingMode::FullStopThenExactCheck},
        {"Form64", CheckingMode::ExactCheck},
        {"Form3", std::nullopt},  // the index window
        {"Form45", std::nullopt}, // a reading page
        {"Form54", std::nullopt},
        {"Form65", std::nullopt},
        {"form2", std::nullopt},  // names match exactly
        {"Form2 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        // A name is listed exactly when the catalogue can build a page for it, with that class
        // name and mode.
        EXPECT_EQ(names.contains(name), c.mode.has_value());
        auto page = pages::makeTypeInPage(name);
        ASSERT_EQ(page != nullptr, c.mode.has_value());
        if (page) {
            EXPECT_EQ(page->className(), name);
            EXPECT_EQ(page->checkingMode(), *c.mode);
        }
    }
    // Counts modes over the whole catalogue: 2 self-evaluating and 3 full-stop-exact, leaving 48
    // in neither mode.
    int selfEvaluating = 0, fullStopExact = 0;
    for (const QString& name : names) {
        auto page = pages::makeTypeInPage(name);
        ASSERT_NE(page, nullptr) << name.toStdString();
        selfEvaluating += page->checkingMode() == CheckingMode::FullStopThenSelfEvaluation;
        fullStopExact += page->checkingMode() == CheckingMode::FullStopThenExactCheck;
    }
    EXPECT_EQ(selfEvaluating, 2);
    EXPECT_EQ(fullStopExact, 3);
}

} // namespace
