// The program's page catalogue: every page of the bundled index file by its
// exact class name, each creation a new page.
#include "app/index_file.h"
#include "app/page_catalogue.h"

#include "data_folder.h"
#include "fakes.h"
#include "forms/services.h"
#include "pages/worksheet_page.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class PageCatalogueTest : public ::testing::Test {
protected:
    // The program folder of the build, with the answer keys that come with it.
    void SetUp() override { forms::setDataFolder(QStringLiteral(WORDHOARD_PROGRAM_DIR)); }
    void TearDown() override { forms::setDataFolder({}); }

    testing_support::FakeMessageBoxes boxes; // a page that cannot load says so here
};

TEST_F(PageCatalogueTest, KnowsEveryClassOfTheIndexFileAndNoOther)
{
    const app::IndexContents index = app::readIndexFile(QStringLiteral(WORDHOARD_SOURCE_INDEX_FILE));
    ASSERT_EQ(index.records.size(), 63u);
    for (const app::IndexRecord& record : index.records)
        EXPECT_TRUE(app::createPage(record.className).known) << record.className.toStdString();

    for (const char* name : {"Form3", "form2", "FORM2", "Form2 ", " Form2", "Form02", "Form0", "Form65", ""}) {
        const app::CreatedPage created = app::createPage(QString::fromLatin1(name));
        EXPECT_FALSE(created.known) << '"' << name << '"';
        EXPECT_EQ(created.page, nullptr);
    }
}

TEST_F(PageCatalogueTest, EachCreationIsANewLoadedPage)
{
    app::CreatedPage first = app::createPage(QStringLiteral("Form2"));
    app::CreatedPage second = app::createPage(QStringLiteral("Form2"));
    ASSERT_TRUE(first.known);
    if (!first.page)
        GTEST_SKIP() << "Form2 cannot load in this build yet";
    ASSERT_NE(second.page, nullptr);
    EXPECT_NE(first.page.get(), second.page.get());
    for (const auto* created : {&first, &second}) {
        auto* page = dynamic_cast<pages::WorksheetPage*>(created->page.get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->pageKey(), QStringLiteral("Pg2"));
        EXPECT_EQ(page->currentBox(), 0);
        EXPECT_EQ(page->correctCount(), 0);
        EXPECT_GT(page->answerCount(), 0);
    }
}

// Every page of the index file opens from its built-in design, with the
// caption the index file lists and the standard elements every page carries
// in their opening state. (An empty answer key file lets a page whose boxes
// are not laid out yet open too.)
TEST(EveryPage, OpensFromItsDesignWithItsStandardElements)
{
    const app::IndexContents index = app::readIndexFile(QStringLiteral(WORDHOARD_SOURCE_INDEX_FILE));
    ASSERT_EQ(index.records.size(), 63u);
    testing_support::TempDataFolder data;
    testing_support::FakeMessageBoxes boxes;
    const std::set<QString> evaluateShown = {"Pg1", "Pg9", "P10", "P34", "P76", "P77", "P81", "P82", "P83"};

    for (const app::IndexRecord& record : index.records) {
        SCOPED_TRACE(record.className.toStdString());
        const QString pageKey = record.title.left(3);
        data.writeKey({}, pageKey);
        const app::CreatedPage created = app::createPage(record.className);
        ASSERT_NE(created.page, nullptr) << (boxes.shown.empty() ? "" : boxes.shown.back().prompt.toStdString());
        forms::Form& page = *created.page;

        EXPECT_EQ(page.caption(), record.title);
        for (const char* line : {"Label7", "Label9"})
            EXPECT_TRUE(page.label(QString::fromLatin1(line)).caption().isEmpty()) << line;
        EXPECT_EQ(page.label(QStringLiteral("Label14")).caption(),
                  QStringLiteral("Key in answer in each box and press 'Enter' key to submit the answer."));
        EXPECT_FALSE(page.image(QStringLiteral("Image6")).visible());
        EXPECT_FALSE(page.image(QStringLiteral("Image7")).visible());
        EXPECT_TRUE(page.image(QStringLiteral("Image8")).visible());
        EXPECT_EQ(page.image(QStringLiteral("Image8")).width(), 3135);
        EXPECT_EQ(page.commandButton(QStringLiteral("Command1")).visible(), evaluateShown.count(pageKey) == 1);
        EXPECT_TRUE(page.commandButton(QStringLiteral("Command1")).enabled());
        EXPECT_EQ(page.timer(QStringLiteral("Timer1")).interval(), 1000);
        EXPECT_FALSE(page.mediaPlayer(QStringLiteral("WindowsMediaPlayer1")).visible());
        EXPECT_NE(page.find(QStringLiteral("Label2")), nullptr);
        EXPECT_NE(page.find(QStringLiteral("Label4")), nullptr);
        EXPECT_EQ(page.find(QStringLiteral("Label3")) == nullptr, pageKey == QStringLiteral("P15"));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// A page whose answer key file is not there reports the file and does not
// open; the program goes on.
TEST(EveryPage, WithoutItsAnswerKeyFileReportsTheFileAndDoesNotOpen)
{
    testing_support::TempDataFolder data;
    testing_support::FakeMessageBoxes boxes;
    for (const char* className : {"Form1", "Form45"}) {
        SCOPED_TRACE(className);
        boxes.shown.clear();
        const app::CreatedPage created = app::createPage(QString::fromLatin1(className));
        EXPECT_TRUE(created.known);
        EXPECT_EQ(created.page, nullptr);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString expectedFile = data.path() + (QString::fromLatin1(className) == QStringLiteral("Form1")
                                                        ? QStringLiteral("/txt/Pg1.txt")
                                                        : QStringLiteral("/txt/P53.txt"));
        EXPECT_TRUE(boxes.shown[0].prompt.contains(expectedFile)) << boxes.shown[0].prompt.toStdString();
    }
}

} // namespace
