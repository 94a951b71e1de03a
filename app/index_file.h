// The index file, txt/index.txt in the data folder: one record per worksheet,
// two text fields each (the title shown in the worksheet list, then the class
// name of the page it opens), in the order of the list.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace app {

// The worksheet list has this many slots, 0 to 100.
constexpr int kWorksheetSlots = 101;

// The index file's place: the data folder + "/txt/index.txt".
QString indexFilePath();

struct IndexRecord {
    QString title;     // shown in the list exactly as read
    QString className; // the page class the entry opens, exactly as read
    bool operator==(const IndexRecord&) const = default;
};

// Why an index file could not be read whole. `number` and `text` are those of
// the run-time error report, `file` the index file.
struct IndexFault {
    enum class Kind {
        CannotOpen,       // missing, a folder, or unreadable: no record read
        EndsInsideRecord, // a title without its class name at the end
        TooManyRecords,   // more records than the list has slots
    };
    Kind kind = Kind::CannotOpen;
    int number = 0;
    QString text;
    QString file;
    bool operator==(const IndexFault&) const = default;
};

struct IndexContents {
    std::vector<IndexRecord> records; // complete records, file order, at most kWorksheetSlots
    std::optional<IndexFault> fault;
};

// Reads every record of the index file by sequential input: the end of the
// file is tested before each record, never between its two fields.
IndexContents readIndexFile(const QString& path);

} // namespace app
