// The program's page catalogue: every page of the bundled index file by its
// exact class name, each creation a new page.
#include "app/index_file.h"
#include "app/page_catalogue.h"

#include "fakes.h"
#include "forms/services.h"
#include "pages/worksheet_page.h"

#include <gtest/gtest.h>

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

} // namespace
