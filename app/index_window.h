// The index window: the program's start-up window. It lists the worksheets
// that the index file names and opens the chosen one as a page of its own;
// its buttons open the publisher's web site and the companion PDF.
#pragma once

#include "app/index_file.h"
#include "app/page_catalogue.h"

#include "forms/form.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace app {

// The publisher's web address, a build setting; Command1's caption names
// the same host.
QString publisherAddress();

// The companion PDF's place: the data folder + "/puzzle-almanac-full.pdf".
QString companionPdfPath();

// The sibling program that the hidden part-2 button starts.
inline constexpr char kSiblingProgram[] = "WordhoardTwo.exe";

class IndexWindow : public forms::Form {
    Q_OBJECT
public:
    // Built from the built-in description of Form3; throws std::runtime_error
    // when that description cannot be read or built.
    explicit IndexWindow(PageCatalogue catalogue = createPage);

    // Events.
    void Form_Activate() override;
    void Form_Resize() override;
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The worksheet list's tables: slot i holds record i of the index file as
    // it was last read. Slots beyond the list's entries keep older values
    // and are never read.
    std::array<QString, kWorksheetSlots> WorksheetTitles;
    std::array<QString, kWorksheetSlots> WorksheetFormNames;

protected:
    void elementClick(forms::Element& element) override;

private:
    forms::ListBox& List1() const;
    void applyLayout();
    void reportIndexFault(const std::optional<IndexFault>& fault);

    // A fault of the index file is reported once, until the fault or the file
    // changes: closing the report activates this window again, and each
    // activation reads the file anew.
    struct FileStamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    struct ReportedFault {
        IndexFault fault;
        FileStamp stamp;
        bool operator==(const ReportedFault&) const = default;
    };
    static FileStamp stampOf(const QString& path);

    PageCatalogue catalogue_;
    std::optional<ReportedFault> lastReported_;
    bool activatedBefore_ = false;
};

} // namespace app
