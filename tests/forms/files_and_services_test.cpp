// The file test, the data folder, the run-time error report, the real
// message boxes and the shell's program start.
#include "forms/services.h"
#include "fakes.h"
#include "forms_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A plain file counts as existing. A hidden dot-file, a folder with a file-like name, a missing
// file, a missing folder and an empty path all count as not existing.
TEST(FileExists, OnlyOrdinaryVisibleFilesCount)
{
    QTemporaryDir dir;
    // The temporary QFile creates an empty file and closes it at the end of the statement, so an
    // empty file is enough to count as existing.
    QFile(dir.filePath("complete.mp3")).open(QIODevice::WriteOnly);
    QFile(dir.filePath(".hidden.mp3")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("folder.mp3");

    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {dir.filePath("complete.mp3"), true},
        {dir.filePath(".hidden.mp3"), false},
        {dir.filePath("folder.mp3"), false},
        {dir.filePath("missing.mp3"), false},
        {dir.filePath("nofolder/complete.mp3"), false},
        {QString(), false},
    };
    // Streaming the path into the failure message names the case that failed, since the cases
    // share one loop.
    for (const auto& c : cases)
        EXPECT_EQ(forms::fileExists(c.path), c.exists) << c.path.toStdString();
}

TEST(DataFolder, IsTheProgramsFolderUnlessATestMovesIt)
{
    // With nothing set, the data folder is the folder of the running test program.
    EXPECT_EQ(forms::dataFolder(), QCoreApplication::applicationDirPath());
    forms::setDataFolder("/tmp/elsewhere");
    EXPECT_EQ(forms::dataFolder(), "/tmp/elsewhere");
    // An empty string puts back the default. The setting outlives the test, so a test that moves
    // the folder must reset it, or later tests in the process still see the moved path.
    forms::setDataFolder({});
    EXPECT_EQ(forms::dataFolder(), QCoreApplication::applicationDirPath());
}

TEST(RuntimeErrorReport, ShowsNumberTextAndFileInAnOkBox)
{
    // While `boxes` lives, boxes raised through forms are recorded in `shown` rather than
    // displayed. That lets the report be checked without a modal loop.
    testing_support::FakeMessageBoxes boxes;
    QWidget owner;
    try {
        // The folder is missing, not just the file, so opening throws error 76 rather than
        // file-not-found.
        forms::SequentialInput input("/nonexistent-wordhoard/txt/Pg1.txt");
        FAIL() << "opened";
    } catch (const forms::RuntimeError& error) {
        forms::reportRuntimeError(&owner, error);
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, testing_support::ShownBox::Ok);
    // The prompt is "Run-time error '<number>':", an empty line, then the message with the file
    // path appended.
    EXPECT_EQ(boxes.shown[0].prompt, "Run-time error '76':\n\nPath not found: /nonexistent-wordhoard/txt/Pg1.txt");
    EXPECT_EQ(boxes.shown[0].title, "Wordhoard");
    EXPECT_EQ(boxes.shown[0].owner, &owner);
}

// Answers the next modal box with a key once it is open, and notes what it showed.
struct BoxAnswer {
    QString title, text;
    bool hadIcon = true;
    bool modalOverOwner = false;
    // Queues the answer before the caller makes its blocking call. The zero-delay single shot runs
    // inside the box's own event loop, so it must be set up first; after the call returns it is
    // too late. An ASSERT failure inside the lambda only leaves the lambda.
    void pressWhenOpen(Qt::Key key)
    {
        QTimer::singleShot(0, [this, key] {
            // The box may not be active when the queued call first runs, so events are processed
            // until a modal widget appears, for up to five seconds.
            ASSERT_TRUE(forms_testing::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            hadIcon = box->icon() != QMessageBox::NoIcon;
            // WindowModal means the box blocks only its owner window, not every window of the
            // program.
            modalOverOwner = box->windowModality() == Qt::WindowModal;
            // The key press closes the box, which ends its event loop and lets the blocking call
            // return its result.
            QTest::keyClick(box, key);
        });
    }
};

// Return picks the default button, which must be Yes. Escape and the N key both give No.
TEST(RealMessageBoxes, YesIsTheDefaultAndEscapeAnswersNo)
{
    QWidget owner;
    owner.show();
    const struct {
        Qt::Key key;
        int result;
    } cases[] = {{Qt::Key_Return, forms::kResultYes}, {Qt::Key_Escape, forms::kResultNo}, {Qt::Key_N, forms::kResultNo}};
    for (const auto& c : cases) {
        // A fresh BoxAnswer each round keeps a previous box's title and text from satisfying the
        // checks.
        BoxAnswer answer;
        answer.pressWhenOpen(c.key);
        EXPECT_EQ(forms::messageBoxes().yesNo(&owner, "<b>typed</b>", "Self Evaluation!"), c.result);
        EXPECT_EQ(answer.title, "Self Evaluation!");
        // The text comes back unchanged, markup included, so the comparison is against the raw
        // string.
        EXPECT_EQ(answer.text, "<b>typed</b>");
        EXPECT_FALSE(answer.hadIcon);
        EXPECT_TRUE(answer.modalOverOwner);
    }
    BoxAnswer answer;
    answer.pressWhenOpen(Qt::Key_Return);
    // An OK box blocks too, so it also needs a queued answer before it opens.
    forms::messageBoxes().ok(&owner, "Wrong", "Wordhoard : Quillmoor");
    EXPECT_EQ(answer.title, "Wordhoard : Quillmoor");
}

TEST(RealShell, AProgramThatCannotStartIsReportedAsFalse)
{
    // A program that cannot be started gives false rather than throwing or showing a box.
    EXPECT_FALSE(forms::shell().startProgram("wordhoard-no-such-program.exe", {}));
    EXPECT_FALSE(forms::shell().openUrl("file:///etc/passwd")); // web addresses only
}

} // namespace
