// companiongen: writes the companion PDF from the built-in window table.
//   companiongen --table descriptions.bin --out puzzle-almanac-full.pdf
#include "companion.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    // With no platform set, Qt runs offscreen, so no display is needed; a platform the environment
    // names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication must exist before fonts, images and QPainter are used.
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Returns the argument after name, or an empty string if name is absent or comes last; an
    // empty value counts as missing below.
    const auto option = [&args](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    };
    const QString tablePath = option(QStringLiteral("--table"));
    const QString pdfPath = option(QStringLiteral("--out"));
    if (tablePath.isEmpty() || pdfPath.isEmpty()) {
        std::fprintf(stderr, "usage: companiongen --table FILE --out FILE.pdf\n");
        // Exit code 2 marks a usage error; every other failure returns 1.
        return 2;
    }

    QFile tableFile(tablePath);
    if (!tableFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(tablePath), qPrintable(tableFile.errorString()));
        return 1;
    }
    const QByteArray bytes = tableFile.readAll();
    try {
        const desc::WindowTable table = desc::readTable(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
        // Written beside the target first, so a failed run leaves no half file.
        const QString partial = pdfPath + QStringLiteral(".part");
        const int pages = companion::writeCompanionPdf(table, partial);
        // QFile::rename does not overwrite an existing file, so the old PDF is removed first.
        QFile::remove(pdfPath);
        if (!QFile::rename(partial, pdfPath)) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(pdfPath));
            return 1;
        }
        std::printf("%s: %d pages\n", qPrintable(pdfPath), pages);
    } catch (const desc::ReadError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(tablePath), error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
