// The program's folder, file tests, message boxes, the shell and the
// run-time error report.
#include "forms/services.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace forms {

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
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

namespace {
class NullBoxes : public MessageBoxes {
public:
    void ok(QWidget*, const QString&, const QString&) override {}
    int yesNo(QWidget*, const QString&, const QString&) override { return kResultNo; }
};
class NullShell : public Shell {
public:
    bool openUrl(const QString&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void endProgram() override {}
};
MessageBoxes* g_boxes = nullptr;
Shell* g_shell = nullptr;
} // namespace

MessageBoxes& messageBoxes()
{
    static NullBoxes real;
    return g_boxes ? *g_boxes : real;
}
void setMessageBoxes(MessageBoxes* boxes) { g_boxes = boxes; }

void reportRuntimeError(QWidget* owner, const RuntimeError& error)
{
    reportRuntimeError(owner, error.number(), error.text(), error.file());
}
void reportRuntimeError(QWidget* owner, int number, const QString& text, const QString& file)
{
    messageBoxes().ok(owner, QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(text + (file.isEmpty() ? QString() : QStringLiteral(": ") + file)),
                      QStringLiteral("Wordhoard"));
}

Shell& shell()
{
    static NullShell real;
    return g_shell ? *g_shell : real;
}
void setShell(Shell* s) { g_shell = s; }

} // namespace forms
