// Reading the index file into records, with its faults.
#include "app/index_file.h"

#include "forms/services.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace app {
// Lets gtest print an IndexRecord as {title, className} in a failure message; it sits in namespace
// app so that gtest's lookup finds it beside the type.
void PrintTo(const IndexRecord& record, std::ostream* os)
{
    *os << '{' << record.title.toStdString() << ", " << record.className.toStdString() << '}';
}
} // namespace app

namespace {

using app::IndexFault;
using app::IndexRecord;

// Each test gets its own temporary folder, removed with the fixture, so every index.txt written
// starts fresh.
class IndexFileTest : public ::testing::Test {
protected:
    // Writes the bytes to index.txt in the folder, cutting away any earlier content, and returns
    // its path; a failed open counts as a test failure, but the path is still returned.
    QString write(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("index.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Builds count records, record i titled "Sheet i" with class name Form(i + 1), each ended by
    // CRLF; records(2) gives Form1 then Form2, so the last class name read tells how many records
    // were kept.
    static QByteArray records(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += "\"Sheet " + QByteArray::number(i) + "\",Form" + QByteArray::number(i + 1) + "\r\n";
        return bytes;
    }

    QTemporaryDir folder;
};

TEST_F(IndexFileTest, ReadsRecordsInFileOrderAsWritten)
{
    // Windows-1252 text: 0x92 is a right single quotation mark, 0x96 an en
    // dash; a quoted title may hold commas.
    const QString path = write("\"Pg1 - What\x92s the Infinitive...?\",Form1\r\n"
                               "\"Pg2 - Troubling Tenses \x96 Past Simple, 1\",Form2\r\n"
                               "Pg3 - Plain,Form4\r\n");
    const app::IndexContents index = app::readIndexFile(path);
    EXPECT_FALSE(index.fault.has_value());
    const std::vector<IndexRecord> expected{
        {QStringLiteral("Pg1 - What\u2019s the Infinitive...?"), QStringLiteral("Form1")},
        {QStringLiteral("Pg2 - Troubling Tenses \u2013 Past Simple, 1"), QStringLiteral("Form2")},
        {QStringLiteral("Pg3 - Plain"), QStringLiteral("Form4")},
    };
    // Quoted and unquoted titles alike come back in file order, without their quotes.
    EXPECT_EQ(index.records, expected);
}

TEST_F(IndexFileTest, KeepsDuplicateTitlesAndClassNames)
{
    // Duplicates are neither merged nor rejected: all three records are kept.
    const app::IndexContents index =
        app::readIndexFile(write("\"Same\",Form2\n\"Same\",Form2\n\"Other\",Form2\n"));
    ASSERT_EQ(index.records.size(), 3u);
    EXPECT_EQ(index.records[0], index.records[1]);
    EXPECT_EQ(index.records[2].className, QStringLiteral("Form2"));
}

TEST_F(IndexFileTest, CountOfRecordsUpToTheSlots)
{
    struct Case {
        int records;
        std::size_t listed;
        bool fault;
    };
    // The limit is 101 records: 101 read without a fault, while 102 or 150 keep only the first 101
    // and report a fault.
    for (const Case c : {Case{0, 0, false}, Case{1, 1, false}, Case{101, 101, false},
                         Case{102, 101, true}, Case{150, 101, true}}) {
        const app::IndexContents index = app::readIndexFile(write(records(c.records)));
        EXPECT_EQ(index.records.size(), c.listed) << c.records << " records";
        ASSERT_EQ(index.fault.has_value(), c.fault) << c.records << " records";
        if (c.listed > 0) {
            // With 150 records written, the 101 kept end at Form101.
            EXPECT_EQ(index.records.back().className, QStringLiteral("Form%1").arg(c.listed));
        }
        if (c.fault) {
            EXPECT_EQ(index.fault->kind, IndexFault::Kind::TooManyRecords);
            EXPECT_EQ(index.fault->file, folder.filePath(QStringLiteral("index.txt")));
            // The fault text holds the surplus: 150 records written gives 49.
            EXPECT_TRUE(index.fault->text.contains(QString::number(c.records - 101)))
                << index.fault->text.toStdString();
        }
    }
}

TEST_F(IndexFileTest, FileEndingInsideARecordKeepsTheCompleteOnes)
{
    // The third line has a title but no class name, so the file ends inside a record.
    const QString path = write("\"One\",Form1\r\n\"Two\",Form2\r\n\"Half a record\"\r\n");
    const app::IndexContents index = app::readIndexFile(path);
    ASSERT_EQ(index.records.size(), 2u);
    EXPECT_EQ(index.records[1].title, QStringLiteral("Two"));
    ASSERT_TRUE(index.fault.has_value());
    EXPECT_EQ(index.fault->kind, IndexFault::Kind::EndsInsideRecord);
    EXPECT_EQ(index.fault->number, forms::kErrInputPastEnd);
    EXPECT_EQ(index.fault->file, path);
    EXPECT_TRUE(index.fault->text.contains(QStringLiteral("Half a record")));
}

TEST_F(IndexFileTest, FileThatCannotBeOpenedNamesItself)
{
    // A folder named like a text file gives a path that exists but cannot be opened as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.txt")));
    for (const QString& path : {folder.filePath(QStringLiteral("missing.txt")),
                                folder.filePath(QStringLiteral("no-such-folder/index.txt")),
                                folder.filePath(QStringLiteral("folder.txt"))}) {
        const app::IndexContents index = app::readIndexFile(path);
        EXPECT_TRUE(index.records.empty());
        ASSERT_TRUE(index.fault.has_value()) << path.toStdString();
        EXPECT_EQ(index.fault->kind, IndexFault::Kind::CannotOpen);
        EXPECT_EQ(index.fault->file, path);
        EXPECT_NE(index.fault->number, 0);
    }
}

// The index file that comes with the program: every worksheet once, in the
// order of the page keys, each title led by its page key.
TEST(BundledIndexFile, ListsEveryWorksheetOnceInPageKeyOrder)
{
    // The path comes from the WORDHOARD_SOURCE_INDEX_FILE macro, which must expand to a string
    // literal for QStringLiteral.
    const app::IndexContents index = app::readIndexFile(QStringLiteral(WORDHOARD_SOURCE_INDEX_FILE));
    // The message is only streamed when the assertion fails, and that is when fault holds a value.
    ASSERT_FALSE(index.fault.has_value()) << index.fault->text.toStdString();
    ASSERT_EQ(index.records.size(), 63u);

    QSet<QString> classNames;
    int lastKeyNumber = 0;
    // A title starts with "Pg" and one digit or "P" and two digits, then " - " and a non-blank
    // character.
    const QRegularExpression titleForm(QStringLiteral("^(Pg(\\d)|P(\\d\\d)) - \\S.*$"));
    for (const IndexRecord& record : index.records) {
        const auto match = titleForm.match(record.title);
        ASSERT_TRUE(match.hasMatch()) << record.title.toStdString();
        // Only one of the two groups captures, so joining them gives the key number: "Pg3" gives
        // 3, "P53" gives 53.
        const int keyNumber = (match.captured(2) + match.captured(3)).toInt();
        // Keys must rise strictly, so none repeats.
        EXPECT_GT(keyNumber, lastKeyNumber) << record.title.toStdString();
        lastKeyNumber = keyNumber;
        classNames.insert(record.className);
    }
    QSet<QString> expected{QStringLiteral("Form1"), QStringLiteral("Form2")};
    // Form3 is left out: Form1, Form2 and Form4 to Form64 make 63 names, one per record.
    for (int n = 4; n <= 64; ++n)
        expected.insert(QStringLiteral("Form%1").arg(n));
    EXPECT_EQ(classNames, expected);
}

} // namespace
