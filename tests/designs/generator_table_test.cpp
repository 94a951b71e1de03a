// The window table: built from a list of design sources, and the real
// built-in table as the program carries it.
#include "designs/builtin.h"
#include "dump.h"
#include "generate.h"
#include "generator_dump_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to callers such as builtTable.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Views the array's bytes in place, so the span is valid only while `bytes` lives and is
// unchanged.
std::span<const std::uint8_t> bytesOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// A designs folder whose windows/ holds the sample source under other names.
class DesignsFolder {
public:
    // Each folder is a fresh temporary directory: it gets an empty windows/ subfolder and a 2-by-3
    // white sample.png at its root before any window source is added.
    DesignsFolder()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("windows"));
        QImage picture(2, 3, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(dir_.filePath(QStringLiteral("sample.png")));
    }

    // The sample as window `name`, in windows/`file`.design, with
    // identifiers of its own made from `id`.
    void addWindow(const char* name, int id, const char* file = nullptr)
    {
        // Both replacements below change only the leading group of the sample's two identifiers,
        // so every window built with a distinct `id` gets distinct identifiers.
        QByteArray source = readAll(QStringLiteral(WORDHOARD_GENERATOR_FIXTURES "/generator_sample.design"));
        source.replace("Sample1", name);
        // The id is written as eight zero-padded decimal digits, so id 3 becomes "{00000003-"; two
        // windows given the same id end up with identical identifiers.
        source.replace("{11111111-", QStringLiteral("{%1-").arg(id, 8, 10, QLatin1Char('0')).toUtf8());
        source.replace("{A1B2C3D4-", QStringLiteral("{%1-").arg(id, 8, 10, QLatin1Char('0')).toUtf8());
        // Without `file` the source is saved under the window's own name; passing another name
        // gives a window whose name differs from its file.
        write(QStringLiteral("windows/%1.design").arg(QLatin1String(file ? file : name)), source);
    }

    void write(const QString& relative, const QByteArray& text)
    {
        QFile out(dir_.filePath(relative));
        // A failed open ends only this helper, not the calling test, so later checks still run
        // against the missing file.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // The path exists only once a test has written windows.list with write().
    QString list() const { return dir_.filePath(QStringLiteral("windows.list")); }
    // The designs folder and a separate temporary data folder; the third member is left
    // default-constructed.
    designgen::PictureContext context() const { return {dir_.path(), data_.path(), {}}; }

private:
    QTemporaryDir dir_;
    QTemporaryDir data_;
};

// Form1 is listed but has no source, so it is skipped rather than reported; the others keep their
// list order, and the table's descriptions and objectIds run in parallel. Looking up the empty
// name yields the first, start-up window.
TEST(WindowTable, HoldsTheListedWindowsThatExistInListOrder)
{
    DesignsFolder designs;
    designs.addWindow("Form3", 3);
    designs.addWindow("Form5", 5);
    designs.addWindow("Form2", 2);
    designs.write(QStringLiteral("windows.list"), "Form3\nForm1\nForm5\nForm2\n");

    QStringList built;
    const desc::Bytes bytes = designgen::buildTable(designs.list(), designs.context(), &built);
    EXPECT_EQ(built, (QStringList{QStringLiteral("Form3"), QStringLiteral("Form5"), QStringLiteral("Form2")}));

    const desc::WindowTable table = desc::readTable(bytes);
    ASSERT_EQ(table.descriptions.size(), 3u);
    const std::vector<std::string> names = {"Form3", "Form5", "Form2"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const desc::Description d = desc::read(table.descriptions[i]);
        EXPECT_EQ(d.window.name, names[i]);
        EXPECT_EQ(table.objectIds[i], d.objectId);
    }
    EXPECT_EQ(desc::read(desc::find(bytes, "")).window.name, "Form3");
}

// One bad table set-up and the fault it must raise; `line` is 0 when the fault concerns the list
// as a whole rather than one line.
struct TableFault {
    const char* name;
    const char* list;
    std::vector<std::pair<const char*, const char*>> windows; // window name, file name
    const char* file;                                         // the file the fault names, by its ending
    int line;
    const char* fragment;
};

TEST(WindowTable, FaultsNameTheFileAndLine)
{
    const TableFault faults[] = {
        {"start-up window not first", "Form1\nForm3\n", {{"Form1", "Form1"}, {"Form3", "Form3"}}, "windows.list", 2,
         "stands first"},
        {"name twice in the list", "Form3\nForm4\nForm4\n", {{"Form3", "Form3"}}, "windows.list", 3, "stands twice"},
        {"no window name", "Form3\nForm 4\n", {{"Form3", "Form3"}}, "windows.list", 2, "no window name"},
        {"window named unlike its file", "Form3\nForm4\n", {{"Form3", "Form3"}, {"Form7", "Form4"}},
         "Form4.design", 4, "named Form4, not Form7"},
        {"no listed window has a source", "Form8\n", {}, "windows.list", 0, "none of the listed windows"},
    };
    for (const TableFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        DesignsFolder designs;
        // Numbering the windows 1, 2, ... keeps their identifiers distinct, so no case trips the
        // shared-identifier fault by accident.
        int id = 1;
        for (const auto& [window, file] : fault.windows)
            designs.addWindow(window, id++, file);
        designs.write(QStringLiteral("windows.list"), fault.list);
        try {
            designgen::buildTable(designs.list(), designs.context());
            // Reached only when buildTable returns without throwing.
            ADD_FAILURE() << "no fault found";
        } catch (const designgen::SourceError& error) {
            // Only the ending is compared because the full path lies inside a temporary directory.
            EXPECT_TRUE(error.file().endsWith(QLatin1String(fault.file))) << error.what();
            EXPECT_EQ(error.line(), fault.line) << error.what();
            EXPECT_TRUE(error.message().contains(QLatin1String(fault.fragment))) << error.what();
        }
    }
}

TEST(WindowTable, TwoWindowsCannotShareAnIdentifier)
{
    DesignsFolder designs;
    designs.addWindow("Form3", 3);
    designs.addWindow("Form4", 3);
    designs.write(QStringLiteral("windows.list"), "Form3\nForm4\n");
    try {
        designgen::buildTable(designs.list(), designs.context());
        FAIL() << "a shared ObjectId was accepted";
    } catch (const designgen::SourceError& error) {
        EXPECT_TRUE(error.file().endsWith(QLatin1String("Form4.design")));
        EXPECT_EQ(error.line(), 5) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Form3 has this ObjectId too"))) << error.what();
    }
}

// The tool itself: faults on stderr as file:line: message with exit code 1;
// a build writes the table file.
TEST(Designgen, ReportsFaultsAndWritesTheTable)
{
    DesignsFolder designs;
    designs.addWindow("Form3", 3);
    QByteArray bad = readAll(QStringLiteral(WORDHOARD_GENERATOR_FIXTURES "/generator_sample.design"));
    // Renumbering TabIndex 9 to 12 leaves a gap at 9, which is what `check` must report for
    // Bad.design.
    bad.replace("TabIndex = 9", "TabIndex = 12");
    designs.write(QStringLiteral("windows/Bad.design"), bad);
    designs.write(QStringLiteral("windows.list"), "Form3\n");
    const QString windows = designs.context().designsDir + QStringLiteral("/windows/");
    const QString table = designs.context().designsDir + QStringLiteral("/out/table.bin");
    const int badLine = static_cast<int>(bad.left(bad.indexOf("TabIndex = 12")).count('\n')) + 1;
    const QString badFault = QStringLiteral("%1Bad.design:%2: TabIndex 9 is missing").arg(windows).arg(badLine);

    struct Run {
        QStringList arguments;
        int exitCode;
        QString stderrStart;
    };
    // The runs go in order: a good check exits 0, a bad one exits 1 with file:line: message,
    // `build` writes the table read after the loop, and `check` without a file exits 2 with usage.
    const Run runs[] = {
        {{QStringLiteral("check"), windows + QStringLiteral("Form3.design")}, 0, QString()},
        {{QStringLiteral("check"), windows + QStringLiteral("Bad.design")}, 1, badFault},
        {{QStringLiteral("build"), QStringLiteral("--designs"), designs.context().designsDir, QStringLiteral("--list"),
          designs.list(), QStringLiteral("--out"), table, QStringLiteral("--data"), designs.context().dataDir},
         0, QString()},
        {{QStringLiteral("check")}, 2, QStringLiteral("usage:")},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.start(QStringLiteral(WORDHOARD_DESIGNGEN), run.arguments);
        // A tool that hangs stops the test after 60 seconds instead of blocking it.
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), run.exitCode) << errors.toStdString();
        // An empty expected start matches any output, so runs that should succeed do not constrain
        // stderr.
        EXPECT_TRUE(errors.startsWith(run.stderrStart)) << errors.toStdString();
    }
    const QByteArray written = readAll(table);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(desc::read(desc::find(bytesOf(written), "Form3")).window.name, "Form3");
}

// ---- The real built-in table ----------------------------------------------

QByteArray builtTable()
{
    // Empty when no built-in table has been generated or the file cannot be read; both tests below
    // then skip.
    return readAll(QStringLiteral(WORDHOARD_BUILTIN_TABLE_FILE));
}

desc::Description parseDumpAgain(const desc::Description& original)
{
    return generator_testing::parseDump(QString::fromStdString(original.window.name),
                                        designgen::dumpDescription(original), original);
}

// Each stored description must re-encode to exactly its stored bytes and survive a write/read
// cycle and a dump-then-parse cycle unchanged.
TEST(BuiltInTable, EveryDescriptionRoundTripsAndItsDumpParsesBack)
{
    const QByteArray file = builtTable();
    if (file.isEmpty())
        GTEST_SKIP() << "no built-in table has been generated";
    const desc::WindowTable table = desc::readTable(bytesOf(file));
    ASSERT_FALSE(table.descriptions.empty());
    for (const desc::Bytes& bytes : table.descriptions) {
        const desc::Description d = desc::read(bytes);
        SCOPED_TRACE(d.window.name);
        EXPECT_EQ(desc::write(d), bytes);
        EXPECT_EQ(desc::read(desc::write(d)), d);
        EXPECT_EQ(parseDumpAgain(d), d);
    }
    // The start-up window is checked only when the designs folder really has a Form3 source.
    if (QFile::exists(QStringLiteral(WORDHOARD_DESIGNS_DIR "/windows/Form3.design"))) {
        EXPECT_EQ(desc::read(table.descriptions.front()).window.name, "Form3");
    }
}

TEST(BuiltInTable, ProgramCarriesTheGeneratedTable)
{
    const QByteArray file = builtTable();
    if (file.isEmpty())
        GTEST_SKIP() << "no built-in table has been generated";
    const auto carried = designs::builtInTable();
    // The table compiled into the program must match the generated file byte for byte.
    EXPECT_TRUE(std::equal(carried.begin(), carried.end(), bytesOf(file).begin(), bytesOf(file).end()));

    const QStringList names = designs::builtInWindowNames();
    // One window name per description, each resolving to a description of that name.
    EXPECT_EQ(static_cast<std::size_t>(names.size()), desc::readTable(carried).descriptions.size());
    for (const QString& name : names)
        EXPECT_EQ(designs::builtInDescription(name).window.name, name.toStdString());

    // An unknown name throws a runtime_error whose text contains the name asked for.
    try {
        designs::builtInDescription(QStringLiteral("Form999"));
        FAIL() << "an absent window was found";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Form999"), std::string::npos) << error.what();
    }
}

} // namespace
