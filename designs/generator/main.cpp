// designgen: turns the design sources into the built-in window table, checks
// one source, or writes a built table back in the source form.
//
//   designgen build --designs DIR --list FILE --out FILE --data DIR
//   designgen check [--designs DIR] [--data DIR] FILE.design
//   designgen dump --table FILE [--window NAME]
//
// A fault stops it with "file:line: message" on stderr and exit code 1.
#include "dump.h"
#include "generate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <map>

namespace {

// Printed by usage() for a malformed command line.
constexpr const char* kUsage =
    "usage: designgen build --designs DIR --list FILE --out FILE --data DIR\n"
    "       designgen check [--designs DIR] [--data DIR] FILE.design\n"
    "       designgen dump --table FILE [--window NAME]\n";

// Holds the mode word, the options keyed by their name without the leading "--", and any remaining
// positional words.
struct Arguments {
    QString mode;
    std::map<QString, QString> options;
    QStringList files;
};

// words[0] is the program and words[1] the mode. Each "--name" takes the following word as its
// value, and a later repeat of the same name overwrites an earlier one. An option with no value
// after it makes the whole command line invalid.
std::optional<Arguments> parseArguments(const QStringList& words)
{
    if (words.size() < 2)
        return std::nullopt;
    Arguments arguments;
    arguments.mode = words[1];
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i].startsWith(QLatin1String("--"))) {
            if (i + 1 >= words.size())
                return std::nullopt;
            arguments.options[words[i].mid(2)] = words[i + 1];
            ++i;
        } else {
            arguments.files.append(words[i]);
        }
    }
    return arguments;
}

void fail(const QString& message)
{
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

int usage()
{
    std::fputs(kUsage, stderr);
    // Exit code 2 marks a usage error, kept apart from 1, which marks a fault in the inputs.
    return 2;
}

bool writeFile(const QString& path, const desc::Bytes& bytes)
{
    // The parent folder is created first. QSaveFile writes to a temporary file and replaces the
    // target only on commit, so a failed write leaves any old table intact.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
               != static_cast<qint64>(bytes.size())
        || !file.commit()) {
        fail(QStringLiteral("%1: cannot write: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

int build(const Arguments& a)
{
    // build needs all four options and refuses positional files.
    for (const char* needed : {"designs", "list", "out", "data"})
        if (!a.options.contains(QLatin1String(needed)) || !a.files.isEmpty())
            return usage();
    const designgen::PictureContext context{a.options.at(QStringLiteral("designs")),
                                            a.options.at(QStringLiteral("data")), {}};
    // The data folder is created before drawing, since drawers write files into it.
    QDir().mkpath(context.dataDir);
    QStringList built;
    const desc::Bytes table = designgen::buildTable(a.options.at(QStringLiteral("list")), context, &built);
    if (!writeFile(a.options.at(QStringLiteral("out")), table))
        return 1;
    // The count is of windows actually built, which can be fewer than those listed.
    std::printf("designgen: %lld windows, %zu bytes\n", static_cast<long long>(built.size()), table.size());
    return 0;
}

int check(const Arguments& a)
{
    if (a.files.size() != 1)
        return usage();
    // check runs the full generation, including pictures and the read-back, and discards the
    // bytes; any fault throws out to main.
    const QString path = a.files.front();
    // A source in designs/windows/ takes its content files from designs/.
    const QString designs = a.options.contains(QStringLiteral("designs"))
                                ? a.options.at(QStringLiteral("designs"))
                                : QFileInfo(path).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    // Drawers may write data files; unless a data folder is named they go to a
    // folder of their own that is removed afterwards.
    QTemporaryDir scratch;
    // When no data folder is named, drawer output goes to the scratch folder, which QTemporaryDir
    // removes when check returns.
    const QString data = a.options.contains(QStringLiteral("data")) ? a.options.at(QStringLiteral("data")) : scratch.path();
    designgen::generateFile(path, designgen::PictureContext{QDir::cleanPath(designs), data, {}});
    return 0;
}

int dump(const Arguments& a)
{
    if (!a.options.contains(QStringLiteral("table")) || !a.files.isEmpty())
        return usage();
    const QString path = a.options.at(QStringLiteral("table"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> table(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size()));
    QString out;
    try {
        if (a.options.contains(QStringLiteral("window"))) {
            const QString name = a.options.at(QStringLiteral("window"));
            const auto found = desc::find(table, name.toStdString());
            // An empty span from find means the table holds no window of that name.
            if (found.empty()) {
                fail(QStringLiteral("%1: no window %2 in the table").arg(path, name));
                return 1;
            }
            out = designgen::dumpDescription(desc::read(found));
        } else {
            // With no --window, every description in the table is dumped, separated by blank
            // lines.
            for (const desc::Bytes& description : desc::readTable(table).descriptions) {
                if (!out.isEmpty())
                    out += QLatin1Char('\n');
                out += designgen::dumpDescription(desc::read(description));
            }
        }
    } catch (const std::exception& error) {
        fail(QStringLiteral("%1: %2").arg(path, QString::fromStdString(error.what())));
        return 1;
    }
    std::fputs(out.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QGuiApplication start where no display is available; a platform
    // the caller sets is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // When no runtime folder is set, one is made under the temp folder with owner-only permissions
    // and used instead.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/wordhoard-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QGuiApplication app(argc, argv);
    const auto arguments = parseArguments(QCoreApplication::arguments());
    if (!arguments)
        return usage();
    // Any std::exception from a mode, SourceError included, prints its message to stderr and exits
    // with 1.
    try {
        if (arguments->mode == QLatin1String("build"))
            return build(*arguments);
        if (arguments->mode == QLatin1String("check"))
            return check(*arguments);
        if (arguments->mode == QLatin1String("dump"))
            return dump(*arguments);
        return usage();
    } catch (const std::exception& error) {
        fail(QString::fromStdString(error.what()));
        return 1;
    }
}
