#include "app/index_window.h"

#include "app/layout_rules.h"

#include "designs/build.h"
#include "designs/builtin.h"
#include "forms/services.h"

#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace app {

namespace {

// The run-time error number of a page class that cannot be created.
constexpr int kErrCannotCreatePage = 429; // "Can't create object"

int wholeTwips(float twips)
{
    return static_cast<int>(std::lround(twips));
}

// The layout rules' view of the window's elements.
class WindowElements final : public LayoutElements {
public:
    explicit WindowElements(const forms::Form& form) : form_(form) {}

    float left(LayoutElement e) const override { return static_cast<float>(element(e).left()); }
    float top(LayoutElement e) const override { return static_cast<float>(element(e).top()); }
    float width(LayoutElement e) const override { return static_cast<float>(element(e).width()); }
    float height(LayoutElement e) const override { return static_cast<float>(element(e).height()); }
    void setLeft(LayoutElement e, float twips) override { element(e).setLeft(wholeTwips(twips)); }
    void setTop(LayoutElement e, float twips) override { element(e).setTop(wholeTwips(twips)); }
    void setWidth(LayoutElement e, float twips) override { element(e).setWidth(wholeTwips(twips)); }
    void setHeight(LayoutElement e, float twips) override { element(e).setHeight(wholeTwips(twips)); }

private:
    forms::Element& element(LayoutElement e) const
    {
        switch (e) {
        case LayoutElement::Image1: return form_.image(QStringLiteral("Image1"));
        case LayoutElement::Image2: return form_.image(QStringLiteral("Image2"));
        case LayoutElement::List1: return form_.listBox(QStringLiteral("List1"));
        case LayoutElement::Frame1: return form_.frame(QStringLiteral("Frame1"));
        case LayoutElement::Command1: return form_.commandButton(QStringLiteral("Command1"));
        case LayoutElement::Command2: return form_.commandButton(QStringLiteral("Command2"));
        case LayoutElement::Command3: return form_.commandButton(QStringLiteral("Command3"));
        }
        throw std::logic_error("unknown layout element");
    }

    const forms::Form& form_;
};

} // namespace

QString publisherAddress()
{
    return QStringLiteral(WORDHOARD_PUBLISHER_URL);
}

QString companionPdfPath()
{
    return forms::dataFolder() + QStringLiteral("/puzzle-almanac-full.pdf");
}

IndexWindow::IndexWindow(PageCatalogue catalogue)
    : catalogue_(std::move(catalogue))
{
    designs::build(designs::builtInDescription(QStringLiteral("Form3")), *this);
    load();
}

forms::ListBox& IndexWindow::List1() const
{
    return listBox(QStringLiteral("List1"));
}

void IndexWindow::elementClick(forms::Element& element)
{
    const QString& name = element.name();
    if (name == u"List1")
        List1_Click();
    else if (name == u"Command1")
        Command1_Click();
    else if (name == u"Command2")
        Command2_Click();
    else if (name == u"Command3")
        Command3_Click();
}

// Raised whenever the index window becomes the program's active window: the
// list is filled anew from the index file as it now stands.
void IndexWindow::Form_Activate()
{
    const bool atStart = !activatedBefore_;
    activatedBefore_ = true;

    // 1. Remove every entry; afterwards no entry is chosen.
    List1().clear();

    // 2.-5. Read the index file record by record into the tables, each title
    // appended as the list's last entry, in file order.
    const IndexContents index = readIndexFile(indexFilePath());
    for (std::size_t i = 0; i < index.records.size(); ++i) {
        WorksheetTitles[i] = index.records[i].title;
        WorksheetFormNames[i] = index.records[i].className;
        List1().addItem(WorksheetTitles[i]);
    }
    reportIndexFault(index.fault);

    // Without its index file at start the program has nothing to offer, and
    // nothing is open yet that could be lost.
    if (atStart && index.fault && index.fault->kind == IndexFault::Kind::CannotOpen) {
        forms::shell().endProgram();
        return;
    }

    // 6. The layout rules.
    applyLayout();
}

void IndexWindow::Form_Resize()
{
    applyLayout();
    repaintNow();
}

// Raised whenever the chosen entry changes, by the mouse or the keyboard.
void IndexWindow::List1_Click()
{
    // 1. The chosen entry.
    const int index = List1().listIndex();

    // 2. It must lie within the tables and the list; with no entry chosen
    // nothing opens.
    if (index < 0 || index >= kWorksheetSlots || index >= List1().listCount())
        return;

    // 3. A new instance of the class named in that slot; it loads as it is
    // created.
    const QString& className = WorksheetFormNames[static_cast<std::size_t>(index)];
    CreatedPage created = catalogue_(className);
    if (!created.known) {
        forms::reportRuntimeError(
            this, kErrCannotCreatePage,
            QStringLiteral("Can't create object: no worksheet page is named \"%1\"").arg(className),
            indexFilePath());
        return;
    }
    if (!created.page)
        return; // its load failed, and it has said why

    // 4. Shown modeless and without owner, where the window system puts it.
    // 5. No reference is kept: the page deletes itself when it is closed.
    created.page.release()->showWindow();
}

// The web-site button.
void IndexWindow::Command1_Click()
{
    // 1. Open the publisher's web address in the system's browser.
    // 2. The result is not examined.
    forms::shell().openUrl(publisherAddress());
}

// The PDF button.
void IndexWindow::Command2_Click()
{
    // 1. The path: the data folder and the fixed file name; whether the file
    // exists is not tested.
    const QString path = companionPdfPath();
    // 2. Open it in the system's PDF reader.
    // 3. The result is not examined.
    forms::shell().openDocument(path);
}

// The part-2 button, laid out hidden.
void IndexWindow::Command3_Click()
{
    // 1. Start the sibling program by its bare name, found on the search path.
    // 2. Nothing of the started program is kept.
    const QString program = QString::fromLatin1(kSiblingProgram);
    if (!forms::shell().startProgram(program, {})) {
        forms::reportRuntimeError(this, forms::kErrFileNotFound, QStringLiteral("File not found"), program);
        return;
    }
    // 3. End the program at once.
    forms::shell().endProgram();
}

void IndexWindow::applyLayout()
{
    // This window is both the window whose event runs and the program's
    // index window.
    const OuterGeometry outer{static_cast<float>(outerWidth()), static_cast<float>(outerHeight()),
                              static_cast<float>(outerLeft()), static_cast<float>(outerTop())};
    WindowElements elements(*this);
    applyLayoutRules(outer, outer, elements);
}

IndexWindow::FileStamp IndexWindow::stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

void IndexWindow::reportIndexFault(const std::optional<IndexFault>& fault)
{
    if (!fault) {
        lastReported_.reset();
        return;
    }
    const ReportedFault now{*fault, stampOf(fault->file)};
    if (lastReported_ == now)
        return;
    // Noted before the report shows: closing it activates this window again.
    lastReported_ = now;
    forms::reportRuntimeError(this, fault->number, fault->text, fault->file);
}

} // namespace app
