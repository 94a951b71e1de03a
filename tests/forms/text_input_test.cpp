// Sequential text input: the field syntax, its ends and its failures, and
// Windows-1252 text.
#include "forms/services.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using forms::FieldReader;
using forms::RuntimeError;

// Reads fields until the reader reports its end. Every case runs through this same loop, so end
// detection is tested too.
std::vector<QString> readAll(const QByteArray& bytes)
{
    // The second argument is the file name the reader puts into its errors.
    FieldReader reader(bytes, QStringLiteral("test.txt"));
    std::vector<QString> fields;
    while (!reader.atEnd())
        fields.push_back(reader.readField());
    return fields;
}

struct FieldCase {
    const char* name;
    QByteArray bytes;
    std::vector<QString> fields;
};

class FieldSyntax : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldSyntax, ReadsTheFields)
{
    EXPECT_EQ(readAll(GetParam().bytes), GetParam().fields);
}

// Windows-1252 byte 0x92 decodes to U+2019, the right single quotation mark.
const QString kRightQuote = QString(QChar(0x2019));

// A comma or any line end (CR LF, LF or CR) ends a field. A comma directly before a line end
// leaves an empty field, but a comma at the very end adds none. Blank lines give no field.
// Unquoted fields lose surrounding spaces and tabs. Text after a closing quote up to the next
// separator is dropped. The name lambda turns each case name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSyntax,
    ::testing::Values(
        FieldCase{"CommaAndCrLf", "to go,to be\r\nto see\r\n", {"to go", "to be", "to see"}},
        FieldCase{"LfAlone", "a\nb\n", {"a", "b"}},
        FieldCase{"CrAlone", "a\rb", {"a", "b"}},
        FieldCase{"NoFinalLineEnd", "a,b", {"a", "b"}},
        FieldCase{"QuotedComma", "\"Yes, I do\",No\r\n", {"Yes, I do", "No"}},
        FieldCase{"QuotedLineEnd", "\"two\r\nlines\",x", {"two\r\nlines", "x"}},
        FieldCase{"EmptyBetweenCommas", "a,,b", {"a", "", "b"}},
        FieldCase{"TwoQuotesAreEmpty", "\"\",b\r\n\"\"", {"", "b", ""}},
        FieldCase{"CommaThenLineEndEndsAnEmptyField", "a,\r\nb", {"a", "", "b"}},
        FieldCase{"CommaAtTheVeryEndAddsNothing", "a,b,\r\n", {"a", "b"}},
        FieldCase{"BlankLinesHoldNoField", "\r\n\r\na\r\n  \r\n\r\nb\r\n\r\n", {"a", "b"}},
        FieldCase{"BlanksAroundUnquotedFields", "  the cat \t,\tsat  on \r\n", {"the cat", "sat  on"}},
        FieldCase{"BlanksInsideQuotesKept", "  \" padded \"  ,x", {" padded ", "x"}},
        FieldCase{"TextAfterClosingQuoteSkipped", "\"kept\" dropped,next", {"kept", "next"}},
        FieldCase{"QuoteInsideUnquotedFieldKept", "say \"hi\",x", {"say \"hi\"", "x"}},
        FieldCase{"QuoteNeverClosedRunsToTheEnd", "\"open, still\r\nopen", {"open, still\r\nopen"}},
        FieldCase{"Byte92IsRightQuote", "What\x92s", {"What" + kRightQuote + "s"}},
        FieldCase{"EmptyFile", "", {}},
        FieldCase{"OnlyBlanksAndLineEnds", " \r\n\t\n\r", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading after the last field throws input-past-end and names the file given to the reader.
TEST(FieldReader, ReadingPastTheEndIsInputPastEnd)
{
    FieldReader reader("only\r\n", QStringLiteral("key.txt"));
    EXPECT_EQ(reader.readField(), "only");
    ASSERT_TRUE(reader.atEnd());
    try {
        reader.readField();
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::kErrInputPastEnd);
        EXPECT_EQ(error.file(), "key.txt");
    }
}

TEST(FieldReader, AnyBinaryBlobReadsToItsEndWithoutFault)
{
    // Every byte value, zero bytes and unclosed quotes among them, in a few arrangements.
    for (int seed = 0; seed < 4; ++seed) {
        QByteArray blob;
        for (int i = 0; i < 2048; ++i)
            blob.append(char((i * (seed * 2 + 1) + seed * 7) & 0xFF));
        // Built without a file name, unlike the other readers here.
        FieldReader reader(blob);
        int fields = 0;
        while (!reader.atEnd()) {
            const QString field = reader.readField();
            EXPECT_LE(field.size(), blob.size());
            // Each field must use up at least one byte, so more fields than bytes means the reader
            // has stopped advancing. ASSERT ends the loop there.
            ASSERT_LE(++fields, blob.size()) << "the reader does not advance";
        }
        // The blob holds non-blank bytes, so it must yield at least one field.
        EXPECT_GT(fields, 0);
    }
}

// ---- Files -------------------------------------------------------------------

class SequentialInputTest : public ::testing::Test {
protected:
    // Writes the bytes into the temporary folder and returns the path, even when opening failed.
    // The EXPECT only records that failure.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Returns the error number of a failed open, or 0 if the file opened. It also checks that the
    // error carries the path and that its text contains it.
    int errorNumberOpening(const QString& path)
    {
        try {
            forms::SequentialInput input(path);
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.file(), path);
            EXPECT_NE(QString::fromStdString(error.what()).indexOf(path), -1);
            return error.number();
        }
        return 0;
    }
    QTemporaryDir dir;
};

TEST_F(SequentialInputTest, ReadsAFileToItsEnd)
{
    // The file goes through the same field syntax as FieldReader: the quoted comma stays inside
    // the second field.
    forms::SequentialInput input(write("Pg1.txt", "to go,\"to be, or not\"\r\nfinal\r\n"));
    QStringList fields;
    while (!input.eof())
        fields << input.readField();
    // After close, eof is still true, but reading throws bad-file-number rather than
    // input-past-end.
    input.close();
    EXPECT_EQ(fields, QStringList({"to go", "to be, or not", "final"}));
    EXPECT_TRUE(input.eof());
    try {
        input.readField();
        FAIL() << "read after close";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::kErrBadFileNumber);
    }
}

TEST_F(SequentialInputTest, OpenFailuresNameTheFileAndTheFault)
{
    // A missing file in an existing folder is file-not-found, a missing folder is path-not-found,
    // and a folder opened as a file is a path/file access error.
    EXPECT_EQ(errorNumberOpening(dir.filePath("missing.txt")), forms::kErrFileNotFound);
    EXPECT_EQ(errorNumberOpening(dir.filePath("nofolder/missing.txt")), forms::kErrPathNotFound);
    EXPECT_EQ(errorNumberOpening(dir.path()), forms::kErrPathFileAccess);
}

TEST_F(SequentialInputTest, OversizedFileIsRefusedUnread)
{
    const QString path = write("huge.txt", "");
    QFile file(path);
    // One byte over the limit is refused before anything is read.
    ASSERT_TRUE(file.resize(forms::kMaxInputFileBytes + 1)); // sparse: no disk is spent
    EXPECT_EQ(errorNumberOpening(path), forms::kErrFileTooLarge);

    // Exactly the limit opens, so the check is strictly greater-than.
    ASSERT_TRUE(file.resize(forms::kMaxInputFileBytes)); // the limit itself is read
    forms::SequentialInput input(path);
    EXPECT_FALSE(input.eof()); // zero bytes are characters, not blanks
}

// ---- Windows-1252 ---------------------------------------------------------------

TEST(Cp1252, DecodesTheTypographicBytesAndMarksUndefinedOnes)
{
    struct Case {
        unsigned char byte;
        char16_t code;
    };
    // ASCII passes through unchanged. 0x80 to 0x9F map to typographic characters, 0xA0 to 0xFF
    // match Latin-1, 0x00 stays a NUL, and the five undefined bytes become U+FFFD.
    const Case cases[] = {{0x41, 'A'},     {0x80, 0x20AC}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9F, 0x0178},
                          {0xA0, 0x00A0},  {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000}, {0x81, 0xFFFD},
                          {0x8D, 0xFFFD},  {0x8F, 0xFFFD}, {0x90, 0xFFFD}, {0x9D, 0xFFFD}};
    for (const Case& c : cases) {
        const QString text = forms::decodeCp1252(QByteArray(1, char(c.byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.code) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, EncodesEveryDefinedByteBackAndRefusesOtherCharacters)
{
    // Every byte that decodes to something other than U+FFFD must encode back to that same single
    // byte.
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        const QString text = forms::decodeCp1252(one);
        if (text[0].unicode() == 0xFFFD)
            continue;
        EXPECT_EQ(forms::encodeCp1252(text), std::optional<QByteArray>(one)) << "byte " << byte;
    }
    // One character outside Windows-1252 refuses the whole string, even though "café" alone would
    // encode.
    EXPECT_FALSE(forms::encodeCp1252(QString::fromUtf8("caf\u00e9 \u4e2d")).has_value());
    EXPECT_FALSE(forms::encodeCp1252(QString(QChar(0x0085))).has_value()); // a C1 control has no byte
    // U+FFFD has no byte, so decoding an undefined byte cannot be undone by encoding.
    EXPECT_FALSE(forms::encodeCp1252(QString(QChar(0xFFFD))).has_value());
}

} // namespace
