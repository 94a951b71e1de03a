// The index window built from its built-in description: the worksheet list
// filled at every activation, pages opened from it, its buttons, its layout,
// and what it does with a faulty index file.
#include "app/index_window.h"

#include "fakes.h"
#include "forms/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing_support::FakeMessageBoxes;
using testing_support::FakeShell;

// These are three index records in the shape the window reads: a quoted title, a comma, the class
// name, then CR LF. They name Form1, Form2 and Form4, all in `known`. Their single non-ASCII bytes
// are expected to show in the list as the characters spelled out in
// ActivationFillsListAndTablesInFileOrder.
QByteArray threeRecords()
{
    return "\"Pg1 - What\x92s the Infinitive...?\",Form1\r\n"
           "\"Pg2 - Troubling Tenses \x96 Past Simple vs. Present Continuous 1\",Form2\r\n"
           "\"Pg3 - Troubling Tenses \x96 Past Simple vs. Present Continuous 2\",Form4\r\n";
}

class IndexWindowTest : public ::testing::Test {
protected:
    // Every test gets an empty txt folder inside a fresh temporary folder, and that folder becomes
    // the data folder. The index file is therefore data/txt/index.txt, and a test that never calls
    // writeIndex has no index file at all.
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("txt")));
        forms::setDataFolder(data.path());
    }

    // Pages are made without a parent, so the test deletes them itself. A QPointer is null for any
    // page or window already deleted, and deleting null does nothing. The data folder is cleared
    // last so the next test starts without one.
    void TearDown() override
    {
        for (const QPointer<forms::Form>& page : pages)
            delete page.data();
        delete window.data();
        forms::setDataFolder({});
    }

    QString indexPath() const { return data.filePath(QStringLiteral("txt/index.txt")); }

    // Truncate lets a shorter file replace a longer one between two activations in the same test.
    void writeIndex(const QByteArray& bytes)
    {
        QFile file(indexPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The index window with a catalogue that knows `known` and makes a small
    // window for each page it is asked for.
    app::IndexWindow& makeWindow()
    {
        // Each call makes a new window. FaultsListTheCompleteRecordsAndReportOnce calls this once
        // per case and deletes each window at the end of its case.
        window = new app::IndexWindow([this](const QString& className) { return createPage(className); });
        return *window;
    }

    // Stands in for the page catalogue and records every class name asked for. A name outside
    // `known` comes back unknown with no page. A name in `failingLoad` comes back known with no
    // page, like a page that could not load. Any other name gets a fresh Form captioned with the
    // name; the window takes the unique_ptr, while `pages` keeps a QPointer that turns null if the
    // page is deleted.
    app::CreatedPage createPage(const QString& className)
    {
        requested << className;
        if (!known.contains(className))
            return {nullptr, false};
        if (failingLoad.contains(className))
            return {nullptr, true};
        auto page = std::make_unique<forms::Form>();
        page->setCaption(className);
        pages.emplace_back(page.get());
        return {std::move(page), true};
    }

    // Looked up by name on each call, so it always reads the window `window` points to now.
    forms::ListBox& list() const { return window->listBox(QStringLiteral("List1")); }

    QStringList entries() const
    {
        QStringList shown;
        for (int i = 0; i < list().listCount(); ++i)
            shown << list().list(i);
        return shown;
    }

    QTemporaryDir data;
    FakeMessageBoxes boxes;
    FakeShell shell;
    // These are the three classes threeRecords names; a test makes an unknown class by writing a
    // record whose name is not here.
    QStringList known{QStringLiteral("Form1"), QStringLiteral("Form2"), QStringLiteral("Form4")};
    QStringList failingLoad;
    QStringList requested;
    std::vector<QPointer<forms::Form>> pages;
    QPointer<app::IndexWindow> window;
};

// ---- The window as described -----------------------------------------------

TEST_F(IndexWindowTest, OpensMaximisedWithItsListFilledAndFocused)
{
    writeIndex(threeRecords());
    makeWindow().showWindow();
    // The list is filled on activation, which arrives through the event loop after the window is
    // shown, so the test waits up to two seconds for the three entries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().listCount() == 3; }, 2000));

    EXPECT_EQ(window->caption(), QStringLiteral("Index"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->firstFocusElement(), &list());
    // -1 means no entry is chosen, so showing the window opens no page.
    EXPECT_EQ(list().listIndex(), -1);
    EXPECT_FALSE(window->commandButton(QStringLiteral("Command3")).visible());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IndexWindowTest, ButtonCaptionsNameTheirTargets)
{
    writeIndex(threeRecords());
    makeWindow();
    // The Command1 caption names only the host part of the publisher's address.
    const QString host = QUrl(app::publisherAddress()).host();
    ASSERT_FALSE(host.isEmpty());
    EXPECT_EQ(window->commandButton(QStringLiteral("Command1")).caption(),
              QStringLiteral("Launch '%1'").arg(host));
    EXPECT_TRUE(window->commandButton(QStringLiteral("Command2"))
                    .caption()
                    .startsWith(QStringLiteral("Open 'Puzzle Almanac' in Acobat Reader (You can get Acrobat Reader from ")));
    EXPECT_EQ(window->commandButton(QStringLiteral("Command3")).caption(),
              QStringLiteral("Go to 'Part 2' of this program"));
}

// ---- The worksheet list ------------------------------------------------------

TEST_F(IndexWindowTest, ActivationFillsListAndTablesInFileOrder)
{
    // A fourth record repeats Form2. A class may stand behind more than one title, and each record
    // keeps its own slot.
    writeIndex(threeRecords() + "\"Pg2 again\",Form2\r\n");
    makeWindow().Form_Activate();

    const QStringList expected{
        QStringLiteral("Pg1 - What\u2019s the Infinitive...?"),
        QStringLiteral("Pg2 - Troubling Tenses \u2013 Past Simple vs. Present Continuous 1"),
        QStringLiteral("Pg3 - Troubling Tenses \u2013 Past Simple vs. Present Continuous 2"),
        QStringLiteral("Pg2 again"),
    };
    EXPECT_EQ(entries(), expected);
    // Both tables are indexed in file order: entry i of the list matches slot i of WorksheetTitles
    // and of WorksheetFormNames.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window->WorksheetTitles[i], expected[i]);
    EXPECT_EQ(window->WorksheetFormNames[1], QStringLiteral("Form2"));
    EXPECT_EQ(window->WorksheetFormNames[3], QStringLiteral("Form2"));
    EXPECT_EQ(list().listIndex(), -1);
}

TEST_F(IndexWindowTest, ListSizesFromEmptyToEverySlot)
{
    makeWindow();
    // The same window is activated twice. With 0 records, an empty file is no fault and empties
    // the list. With 101 records, every slot fills, the last being index 100 as checked below.
    for (const int records : {0, 101}) {
        QByteArray bytes;
        for (int i = 0; i < records; ++i)
            bytes += "\"Sheet " + QByteArray::number(i) + "\",Form2\r\n";
        writeIndex(bytes);
        window->Form_Activate();
        EXPECT_EQ(list().listCount(), records);
        EXPECT_TRUE(boxes.shown.empty()) << records << " records";
    }
    EXPECT_EQ(window->WorksheetTitles[100], QStringLiteral("Sheet 100"));
}

// Activation comes at each switch from another of the program's windows,
// and not on a return from another program.
TEST_F(IndexWindowTest, RefillsOnReturnFromAPageOnly)
{
    writeIndex(threeRecords());
    makeWindow().showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().listCount() == 3; }, 2000));

    // Choosing entry 0 opens Form1 at once. The page's own activation then makes it the window
    // from which the index window is next activated.
    list().setListIndex(0);
    ASSERT_EQ(pages.size(), 1u);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(pages[0].data(), &activate);

    writeIndex("\"Only one\",Form1\r\n");
    // Because a page was activated in between, this activation reads the file again: one entry,
    // with none chosen.
    QApplication::sendEvent(window.data(), &activate); // back from the page
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Only one")});
    EXPECT_EQ(list().listIndex(), -1);

    writeIndex(threeRecords());
    // No page was activated since the last activation, so the list keeps its old contents even
    // though the file changed.
    QApplication::sendEvent(window.data(), &activate); // back from another program
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Only one")});
}

// ---- Opening pages -------------------------------------------------------------

TEST_F(IndexWindowTest, KeyboardChoiceOpensThePageAtOnce)
{
    writeIndex(threeRecords());
    makeWindow().showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().listCount() == 3; }, 2000));

    auto* widget = qobject_cast<QListWidget*>(list().widget());
    ASSERT_NE(widget, nullptr);
    widget->setFocus();
    // Each Down key moves the choice, and each change opens a page at once. The first Down chooses
    // entry 0 (Form1), the second entry 1 (Form2).
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_Down);

    EXPECT_EQ(requested, (QStringList{QStringLiteral("Form1"), QStringLiteral("Form2")}));
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->parentWidget(), nullptr); // no owner
    }
}

TEST_F(IndexWindowTest, ChoosingATitleAgainOpensAnotherPage)
{
    writeIndex(threeRecords());
    makeWindow().Form_Activate();
    list().setListIndex(1);
    window->Form_Activate(); // the learner comes back to the index window
    // The activation between the two choices lets the second setListIndex(1) open a second,
    // separate Form2 page while the first stays open.
    list().setListIndex(1);

    EXPECT_EQ(requested, (QStringList{QStringLiteral("Form2"), QStringLiteral("Form2")}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].data(), pages[1].data());
    EXPECT_TRUE(pages[0] && pages[0]->isVisible());
    EXPECT_TRUE(pages[1] && pages[1]->isVisible());
}

TEST_F(IndexWindowTest, PagesOutliveTheIndexWindow)
{
    writeIndex(threeRecords());
    makeWindow().Form_Activate();
    list().setListIndex(0);
    window->close();
    // Closing queues the window's deletion; once deferred deletes are processed, its QPointer is
    // null while the parentless page stays visible.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_TRUE(pages[0]);
    EXPECT_TRUE(pages[0]->isVisible());
}

TEST_F(IndexWindowTest, NoEntryChosenOpensNothing)
{
    writeIndex(threeRecords());
    makeWindow().Form_Activate();
    // With no entry chosen (index -1), a click asks the catalogue for nothing and shows no box.
    window->List1_Click();
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IndexWindowTest, UnknownClassIsReportedAndOpensNothing)
{
    writeIndex(threeRecords() + "\"Pg99 - Nowhere\",Form99\r\n");
    makeWindow().Form_Activate();
    // Entry 3 names Form99, which is not in `known`. The result is one box naming the class, no
    // page, and a list that keeps all four entries; entry 0 still opens a page afterwards.
    list().setListIndex(3);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("Form99"))) << boxes.shown[0].prompt.toStdString();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(list().listCount(), 4);

    list().setListIndex(0); // everything else still works
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(IndexWindowTest, PageThatFailsToLoadOpensNothing)
{
    failingLoad << QStringLiteral("Form2");
    writeIndex(threeRecords());
    makeWindow().Form_Activate();
    // Form2 is known but the catalogue returns no page, as with a page that could not load.
    // Nothing opens, and the index window adds no box of its own.
    list().setListIndex(1);
    EXPECT_EQ(requested, QStringList{QStringLiteral("Form2")});
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(boxes.shown.empty()); // the page has said why itself
}

// ---- The shell buttons -----------------------------------------------------------

TEST_F(IndexWindowTest, WebSiteButtonOpensThePublishersAddressEachTime)
{
    writeIndex(threeRecords());
    makeWindow();
    // Two clicks give two openUrl calls with the same address; nothing remembers an earlier open.
    window->commandButton(QStringLiteral("Command1")).click();
    window->commandButton(QStringLiteral("Command1")).click();
    EXPECT_EQ(shell.urls, (QStringList{app::publisherAddress(), app::publisherAddress()}));
    EXPECT_TRUE(shell.documents.isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IndexWindowTest, PdfButtonOpensTheCompanionPdfUntested)
{
    // Neither the PDF nor the index file is needed.
    ASSERT_TRUE(QDir(data.filePath(QStringLiteral("txt"))).removeRecursively());
    // There is no activation here, so the missing index file is never read. The PDF path is built
    // from the data folder alone, at its top level rather than in txt.
    makeWindow();
    window->commandButton(QStringLiteral("Command2")).click();
    EXPECT_EQ(shell.documents, QStringList{data.path() + QStringLiteral("/puzzle-almanac-full.pdf")});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IndexWindowTest, PartTwoButtonStartsTheSiblingThenEnds)
{
    makeWindow();
    // Command3_Click asks the shell to start the sibling program, and asks to end this one only
    // when the start succeeds. When startProgram returns false (next test), a box names the
    // program and no end is requested.
    window->Command3_Click();
    EXPECT_EQ(shell.programs, QStringList{QStringLiteral("WordhoardTwo.exe")});
    EXPECT_EQ(shell.endRequests, 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(IndexWindowTest, PartTwoButtonReportsASiblingThatCannotStart)
{
    shell.startSucceeds = false;
    makeWindow();
    window->Command3_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(QStringLiteral("WordhoardTwo.exe")));
    EXPECT_EQ(shell.endRequests, 0);
}

// ---- Faulty index files -----------------------------------------------------------

TEST_F(IndexWindowTest, MissingIndexFileAtStartIsReportedThenTheProgramEnds)
{
    // No index file exists at the first activation. One box names the file's full path, and the
    // program is asked to end.
    makeWindow().Form_Activate();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(indexPath())) << boxes.shown[0].prompt.toStdString();
    EXPECT_EQ(shell.endRequests, 1);
}

TEST_F(IndexWindowTest, MissingIndexFileLaterLeavesTheListEmptyAndPagesOpen)
{
    writeIndex(threeRecords());
    makeWindow().Form_Activate();
    list().setListIndex(0);
    // The file is removed after a page is open, so the next activation is not the first.
    ASSERT_TRUE(QFile::remove(indexPath()));

    // Here the same fault empties the list and reports the path, but the program goes on and the
    // open page stays visible.
    window->Form_Activate();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains(indexPath()));
    EXPECT_EQ(list().listCount(), 0);
    EXPECT_EQ(shell.endRequests, 0);
    ASSERT_TRUE(pages[0]);
    EXPECT_TRUE(pages[0]->isVisible());
}

TEST_F(IndexWindowTest, FaultsListTheCompleteRecordsAndReportOnce)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int listed;
    };
    QByteArray tooMany;
    // This makes 103 records, two more than the 101 slots.
    for (int i = 0; i < 103; ++i)
        tooMany += "\"Sheet " + QByteArray::number(i) + "\",Form2\r\n";
    const std::vector<Case> cases{
        {"title without class name", threeRecords() + "\"Pg4 - Cut short\"\r\n", 3},
        {"more records than slots", tooMany, 101},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        writeIndex(c.bytes);
        // Two activations of a fresh window give one report only. A record cut short after three
        // complete ones lists those three; too many records list the first 101. `shell` is not
        // reset, so endRequests counts across both cases and must stay 0.
        makeWindow().Form_Activate();
        window->Form_Activate();
        EXPECT_EQ(list().listCount(), c.listed) << c.name;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
        EXPECT_TRUE(boxes.shown[0].prompt.contains(indexPath())) << c.name;
        EXPECT_EQ(shell.endRequests, 0) << c.name;
        delete window.data();
    }
}

// Closing a report activates the index window again, and an activation reads
// the file again: the same fault must not come back in a loop.
TEST_F(IndexWindowTest, SameFaultIsReportedOnceUntilTheFileChanges)
{
    writeIndex(threeRecords() + "\"Cut short\"");
    makeWindow();
    int depth = 0;
    // onShow stands in for the box closing: it activates the window again from inside the report.
    // `depth` counts reports open at once, so a report that kept bringing another is stopped at
    // the third level instead of recursing without end.
    boxes.onShow = [&](const testing_support::ShownBox&) {
        ASSERT_LT(++depth, 3) << "the report comes back in a loop";
        window->Form_Activate(); // the report closes; the window is active again
        --depth;
    };
    window->Form_Activate();
    window->Form_Activate();
    EXPECT_EQ(boxes.shown.size(), 1u);

    // Only the leading CR LF differs and the fault is the same, yet a changed file is reported
    // again.
    writeIndex("\r\n" + threeRecords() + "\"Cut short\""); // the same fault, the file changed
    window->Form_Activate();
    EXPECT_EQ(boxes.shown.size(), 2u);

    writeIndex(threeRecords() + "\"Cut shorter\""); // another fault
    window->Form_Activate();
    EXPECT_EQ(boxes.shown.size(), 3u);

    // A good read in between clears the remembered fault, so the earlier broken contents are
    // reported a fourth time.
    writeIndex(threeRecords()); // mended, then broken the same way again
    window->Form_Activate();
    writeIndex(threeRecords() + "\"Cut shorter\"");
    window->Form_Activate();
    EXPECT_EQ(boxes.shown.size(), 4u);
}

// ---- Layout --------------------------------------------------------------------------

TEST_F(IndexWindowTest, LayoutFollowsTheWindowAndKeepsItBelowTheSmallestSize)
{
    writeIndex(threeRecords());
    makeWindow().showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().listCount() == 3; }, 2000));

    // showNormal leaves the maximised state so that resize takes effect. 900 x 600 is in pixels,
    // while the checks below are in twips.
    window->showNormal();
    window->resize(900, 600);
    QApplication::processEvents();
    const auto& image1 = window->image(QStringLiteral("Image1"));
    const auto& frame = window->frame(QStringLiteral("Frame1"));
    const int W = window->outerWidth(), H = window->outerHeight();
    // 2715 and 4140 are Image1's described width and height, and 3780 is Image2's described width,
    // as in the layout rules test. The pictures follow the outer right and bottom edges including
    // the window's place, while the list's size comes from W and H only.
    EXPECT_EQ(image1.left(), W + window->outerLeft() - 2715 - 50);
    EXPECT_EQ(image1.top(), H + window->outerTop() - 4140 - 500);
    EXPECT_EQ(window->image(QStringLiteral("Image2")).left(), W + window->outerLeft() - 3780 - 50);
    // 1680 is the list's top and 1215 the frame's height. The frame sits 50 twips below the list's
    // bottom and takes the list's width, as Command2 does.
    EXPECT_EQ(list().width(), W - 3780 - 800);
    EXPECT_EQ(list().height(), H - 1680 - 1215 - 800);
    EXPECT_EQ(frame.width(), list().width());
    EXPECT_EQ(window->commandButton(QStringLiteral("Command2")).width(), list().width());
    EXPECT_EQ(frame.top(), list().height() + 1680 + 50);

    const int listWidth = list().width(), frameTop = frame.top();
    // 200 x 150 pixels is below the smallest size the rules take, so the list and the frame keep
    // the last layout.
    window->resize(200, 150); // below 4580 x 3695 twips, frame included
    QApplication::processEvents();
    EXPECT_EQ(list().width(), listWidth);
    EXPECT_EQ(frame.top(), frameTop);
}

} // namespace
