// Pg2 as the program builds it: its built-in description, its worksheet
// picture and the answer key file generated beside the program.
#include "page_fixture.h"

#include "pages/typein_catalogue.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <set>

namespace {

using namespace page_testing;

class Pg2Test : public ::testing::Test {
protected:
    // Points the shared data folder at the program's own folder, so the page loads the answer key
    // generated beside the program; the destructor resets it to an empty path so later tests don't
    // inherit it.
    Pg2Test()
    {
        forms::setDataFolder(QStringLiteral(WORDHOARD_PROGRAM_DIR));
        page = pages::makeTypeInPage(QStringLiteral("Form2"));
    }
    ~Pg2Test() override { forms::setDataFolder(QString()); }

    // Builds Form2 from its built-in description and loads its key; when either step fails it
    // returns false and leaves Timer1 running.
    bool open()
    {
        if (!page->buildAndLoad())
            return false;
        // Only the test moves the clock.
        page->timer(QStringLiteral("Timer1")).qtimer()->stop();
        return true;
    }
    forms::TextBox& box(int i) const { return page->textBox(QStringLiteral("Text1"), i); }
    forms::Image& mark(int i) const { return page->image(QStringLiteral("Image5"), i); }

    // Records each message box the page shows instead of displaying it, so tests can count and
    // read them.
    testing_support::FakeMessageBoxes boxes;
    std::unique_ptr<pages::WorksheetPage> page;
};

TEST_F(Pg2Test, OpensWithFifteenBoxesOverItsSentencesAndTheFocusInTheFirst)
{
    ASSERT_TRUE(open());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(page->caption(), QStringLiteral("Pg2 - Troubling Tenses – Past Simple vs. Present Continuous 1"));
    EXPECT_EQ(page->pageKey(), QStringLiteral("Pg2"));
    EXPECT_EQ(page->answerCount(), 15);
    EXPECT_EQ(page->find(QStringLiteral("Text1"), 15), nullptr);
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).visible());

    const forms::Image& picture = page->image(QStringLiteral("Image1"));
    // Tracks which box holds the smallest tab index; the start value lies far above any real
    // index.
    int lowestBoxTab = 1 << 30, lowestBox = -1;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box(i).width(), 1920);
        EXPECT_EQ(box(i).height(), 330);
        EXPECT_EQ(box(i).enabled(), i == 0);
        EXPECT_GE(box(i).left(), picture.left());
        EXPECT_LE(box(i).left() + box(i).width(), picture.left() + picture.width());
        // Every mark sits in the same column, and within 120 units of its box's top.
        EXPECT_EQ(mark(i).left(), 840);
        EXPECT_LE(std::abs(mark(i).top() - box(i).top()), 120);
        EXPECT_TRUE(mark(i).picture().isNull());
        if (box(i).tabIndex() < lowestBoxTab) {
            lowestBoxTab = box(i).tabIndex();
            lowestBox = i;
        }
    }
    // Box 14 holds the lowest tab index, yet after showing, focus lands in box 0, the only enabled
    // box.
    EXPECT_EQ(lowestBox, 14);

    ASSERT_TRUE(showAndActivate(*page));
    EXPECT_EQ(QApplication::focusWidget(), box(0).widget());
}

// Each box covers its sentence's blank: an underline across the box's width
// on one of the box's own pixel rows, and the sentence's number on its line.
TEST_F(Pg2Test, EachBoxLiesOverTheBlankOfItsSentence)
{
    ASSERT_TRUE(open());
    const forms::Image& pictureElement = page->image(QStringLiteral("Image1"));
    const QImage picture = pictureElement.picture().toImage();
    ASSERT_EQ(picture.size(), QSize(428, 425));
    const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 128; };

    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        // Box geometry is taken relative to the picture element's top-left and converted to
        // pixels, so it indexes the image directly; a 1920-wide box becomes 128 pixels.
        const int left = forms::toPixels(box(i).left() - pictureElement.left());
        const int top = forms::toPixels(box(i).top() - pictureElement.top());
        const int width = forms::toPixels(box(i).width());
        const int height = forms::toPixels(box(i).height());
        bool underline = false, number = false;
        for (int y = top; y < top + height; ++y) {
            int run = 0;
            for (int x = left; x < left + width; ++x)
                run += dark(x, y);
            // A row counts as the underline when at least nine tenths of the box's columns are
            // dark: for a 128-pixel box that is 115 or more.
            underline = underline || run >= width * 9 / 10;
            // The sentence number must darken some pixel in the picture's leftmost 36 columns on a
            // row the box covers.
            for (int x = 0; x < 36; ++x)
                number = number || dark(x, y);
        }
        EXPECT_TRUE(underline);
        EXPECT_TRUE(number);
    }
}

// The answer key file comes from the same content as the picture.
TEST_F(Pg2Test, AnswerKeyHoldsTheBracketedWordsOfTheContent)
{
    ASSERT_TRUE(open());
    QFile content(QStringLiteral(WORDHOARD_SOURCE_DIR "/designs/content/Pg2.txt"));
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    QStringList answers;
    static const QRegularExpression bracketed(QStringLiteral("\\[([^\\]]*)\\]"));
    // Lines starting with '#' and blank lines are skipped; each other line gives the text inside
    // its first pair of brackets, in file order, so answer i belongs to box i.
    for (const QString& line : QString::fromUtf8(content.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty())
            answers << bracketed.match(line).captured(1);
    }
    ASSERT_EQ(answers.size(), 15);
    std::set<QString> words;
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(page->expectedAnswer(i), answers[i]) << i;
        words.insert(answers[i].toLower());
    }
    // Lowercased, the fifteen answers collapse to exactly these two words, so every blank asks for
    // one of them in some capitalisation.
    EXPECT_EQ(words, (std::set<QString>{QStringLiteral("yesterday"), QStringLiteral("tomorrow")}));
}

TEST_F(Pg2Test, AnsweringEveryBoxEndsWithTheSoundAndEvaluate)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(showAndActivate(*page));
    // Boxes 3 and 9 get a word that is never right; the rest get the expected answer upper-cased,
    // which must still count as right.
    const std::set<int> wrong = {3, 9};
    for (int i = 0; i < 15; ++i) {
        // Each answer moves focus to the next box, so the test types only where focus already is.
        ASSERT_EQ(QApplication::focusWidget(), box(i).widget()) << i;
        answer(box(i), wrong.count(i) ? QStringLiteral("someday") : page->expectedAnswer(i).toUpper());
    }

    EXPECT_EQ(page->label(QStringLiteral("Label7")).caption(), QStringLiteral("Correct Ans = 13, Wrong Ans = 2"));
    // One wrong-answer message for each of the two wrong boxes.
    EXPECT_EQ(boxes.shown.size(), 2u);
    const QPixmap tick = page->image(QStringLiteral("Image6")).picture();
    const QPixmap cross = page->image(QStringLiteral("Image7")).picture();
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(samePicture(mark(i).picture(), wrong.count(i) ? cross : tick));
        EXPECT_TRUE(box(i).locked());
        // Every box ends locked; only box 14, judged last, stays enabled.
        EXPECT_EQ(box(i).enabled(), i == 14);
    }
    auto& player = page->mediaPlayer(QStringLiteral("WindowsMediaPlayer1"));
    EXPECT_TRUE(player.visible());
    // The completion sound comes from mp3/ inside the program's data folder; the player is shown
    // with it but nothing plays.
    EXPECT_EQ(player.url(), QStringLiteral(WORDHOARD_PROGRAM_DIR "/mp3/complete.mp3"));
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(page->commandButton(QStringLiteral("Command1")).enabled());
}

} // namespace
