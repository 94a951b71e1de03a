// The program's folder, the file test, message boxes, the run-time error
// report and the shell.
#include "forms/services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace forms {

// ---- Folders and files -------------------------------------------------------

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString dataFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setDataFolder(const QString& folder) { folderOverride() = folder; }

bool fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

// ---- Message boxes -------------------------------------------------------------

namespace {

// Real message boxes: no icon, modal over their window, brought to the front.
class DialogMessageBoxes : public MessageBoxes {
public:
    void ok(QWidget* owner, const QString& prompt, const QString& title) override
    {
        run(owner, prompt, title, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
    }

    int yesNo(QWidget* owner, const QString& prompt, const QString& title) override
    {
        // Escape or closing the box answers No.
        return run(owner, prompt, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No)
                == QMessageBox::Yes
            ? kResultYes
            : kResultNo;
    }

private:
    // A short prompt would make the box too narrow for its title, which the
    // window system then cuts short: the box is made wide enough for it.
    static void keepTitleReadable(QMessageBox& box)
    {
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (!grid)
            return;
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 120; // title bar buttons
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }

    static QMessageBox::StandardButton run(QWidget* owner, const QString& prompt, const QString& title,
                                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault,
                                           QMessageBox::StandardButton onEscape)
    {
        // On the heap and watched: should its window go while the box is
        // open, the box goes with it and counts as escaped.
        const QPointer<QMessageBox> box = new QMessageBox(owner);
        box->setIcon(QMessageBox::NoIcon);
        box->setWindowTitle(title);
        box->setTextFormat(Qt::PlainText); // what the learner typed is shown as typed
        box->setText(prompt);
        box->setStandardButtons(buttons);
        box->setDefaultButton(byDefault);
        box->setEscapeButton(onEscape);
        box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
        keepTitleReadable(*box);
        box->show();
        box->raise();
        box->activateWindow();
        box->exec();
        if (!box)
            return onEscape;
        const QMessageBox::StandardButton chosen = box->standardButton(box->clickedButton());
        delete box.data();
        return chosen == QMessageBox::NoButton ? onEscape : chosen;
    }
};

MessageBoxes* g_boxes = nullptr;

} // namespace

MessageBoxes& messageBoxes()
{
    static DialogMessageBoxes real;
    return g_boxes ? *g_boxes : real;
}

void setMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes; }

void reportRuntimeError(QWidget* owner, const RuntimeError& error)
{
    reportRuntimeError(owner, error.number(), error.text(), error.file());
}

void reportRuntimeError(QWidget* owner, int number, const QString& text, const QString& file)
{
    QString prompt = QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(text);
    if (!file.isEmpty())
        prompt += QStringLiteral(": ") + file;
    messageBoxes().ok(owner, prompt, QStringLiteral("Wordhoard"));
}

// ---- The shell -------------------------------------------------------------------

namespace {

class DesktopShell : public Shell {
public:
    bool openUrl(const QString& address) override
    {
        // Web addresses only: nothing else is handed to the system as an address.
        const QUrl url(address, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return false;
        return QDesktopServices::openUrl(url);
    }

    bool openDocument(const QString& path) override
    {
        if (path.isEmpty())
            return false;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        // Started directly, never through a shell: no text is read as a command.
        if (program.isEmpty())
            return false;
        return QProcess::startDetached(program, arguments);
    }

    void endProgram() override
    {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
};

Shell* g_shell = nullptr;

} // namespace

Shell& shell()
{
    static DesktopShell real;
    return g_shell ? *g_shell : real;
}

void setShell(Shell* s) { g_shell = s; }

} // namespace forms
