/*
 * Reads the index file's two-field records into an IndexContents and stops at the first fault. A
 * fault is a file that cannot be opened, more records than the worksheet slots, or a title with no
 * class name after it. A record is kept only when both of its fields were read, so the records
 * stay complete even when a fault is set.
 */
#include "app/index_file.h"

#include "forms/services.h"

namespace app {

namespace {

// The run-time error number of a subscript outside the tables' slots.
constexpr int kErrSubscriptOutOfRange = 9;

// Counts the records that remain, a record cut short by the end included.
int countRemainingRecords(forms::SequentialInput& input)
{
    int count = 0;
    try {
        // The end is tested before each record, as in readIndexFile. Reading a second field past
        // the end throws, and the catch below treats that as the end.
        while (!input.eof()) {
            ++count;
            input.readField();
            input.readField();
        }
    } catch (const forms::RuntimeError&) {
        // the last record ends after its title; it is counted already
    }
    return count;
}

} // namespace

QString indexFilePath()
{
    return forms::dataFolder() + QStringLiteral("/txt/index.txt");
}

IndexContents readIndexFile(const QString& path)
{
    using Kind = IndexFault::Kind;
    IndexContents contents;

    std::optional<forms::SequentialInput> input;
    try {
        input.emplace(path);
    } catch (const forms::RuntimeError& error) {
        contents.fault = IndexFault{Kind::CannotOpen, error.number(), error.text(), path};
        return contents;
    }

    int counter = 0;
    while (!input->eof()) {
        // Once 101 records are stored, any further record sets this fault. A file of 103 records
        // reports "the 2 after them" and keeps the first 101.
        if (counter >= kWorksheetSlots) {
            // Reads on from the current position, so only the records after the stored ones are
            // counted.
            const int leftOut = countRemainingRecords(*input);
            contents.fault = IndexFault{
                Kind::TooManyRecords, kErrSubscriptOutOfRange,
                QStringLiteral("Subscript out of range: the list holds %1 worksheets, "
                               "and the %2 after them were left out")
                    .arg(kWorksheetSlots)
                    .arg(leftOut),
                path};
            break;
        }
        IndexRecord record;
        record.title = input->readField();
        // Only the class-name read is guarded; the title was read after a successful end test.
        try {
            record.className = input->readField();
        } catch (const forms::RuntimeError& error) {
            contents.fault = IndexFault{
                Kind::EndsInsideRecord, error.number(),
                QStringLiteral("%1: the worksheet \"%2\" has no page class after it")
                    .arg(error.text(), record.title),
                path};
            break;
        }
        // A record is appended only after both of its fields were read.
        contents.records.push_back(std::move(record));
        ++counter;
    }
    input->close();
    return contents;
}

} // namespace app
