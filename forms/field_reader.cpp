// Sequential input of comma-separated text fields (the rules stand in
// services.h), and the run-time error that a failed file operation raises.
#include "forms/services.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

namespace forms {

namespace {

// Only space and tab count as blanks; other control bytes stay in a field.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Any number without its own case gets the generic text.
QString errorText(int number)
{
    switch (number) {
    case kErrInputPastEnd: return QStringLiteral("Input past end of file");
    case kErrFileNotFound: return QStringLiteral("File not found");
    case kErrPathNotFound: return QStringLiteral("Path not found");
    case kErrFileTooLarge: return QStringLiteral("Out of memory");
    case kErrPathFileAccess: return QStringLiteral("Path/File access error");
    case kErrBadFileNumber: return QStringLiteral("Bad file name or number");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

RuntimeError fileError(int number, const QString& file) { return RuntimeError(number, errorText(number), file); }

} // namespace

// The what() message adds ": " and the file only when a file name is given.
RuntimeError::RuntimeError(int number, const QString& text, const QString& file)
    : std::runtime_error(
          (file.isEmpty() ? text : text + QStringLiteral(": ") + file).toStdString()),
      number_(number), text_(text), file_(file)
{
}

// ---- FieldReader ----------------------------------------------------------------

FieldReader::FieldReader(QByteArray bytes, QString fileName) : bytes_(std::move(bytes)), file_(std::move(fileName)) {}

// Data holding only blanks and line ends counts as ended, so a trailing newline yields no extra
// empty field; the position does not move.
bool FieldReader::atEnd() const
{
    for (qsizetype i = pos_; i < bytes_.size(); ++i)
        if (!isBlank(bytes_[i]) && !isLineEnd(bytes_[i]))
            return false;
    return true;
}

// CR, LF or CRLF each count as one line end, while LF followed by CR counts as two. At the end of
// the data this still marks a line start.
void FieldReader::skipLineEnd()
{
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r')
        ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n')
        ++pos_;
    lineStart_ = true;
}

QString FieldReader::readField()
{
    if (atEnd())
        throw fileError(kErrInputPastEnd, file_);
    const qsizetype size = bytes_.size();

    // Leading blanks, and blank lines where a line begins.
    for (;;) {
        while (pos_ < size && isBlank(bytes_[pos_]))
            ++pos_;
        // Blank lines are skipped only at a line start. After a comma a line end gives an empty
        // field instead, so "a,\nb" reads "a", "", "b".
        if (lineStart_ && pos_ < size && isLineEnd(bytes_[pos_])) {
            skipLineEnd();
            continue;
        }
        break;
    }

    QByteArray field;
    // A quoted field runs to the next quote, with no doubled-quote escape. Anything between the
    // closing quote and the comma or line end is dropped, so "x"y,z reads x then z. An unclosed
    // quote takes the rest of the data, line ends included.
    if (pos_ < size && bytes_[pos_] == '"') {
        const qsizetype start = pos_ + 1;
        const qsizetype close = bytes_.indexOf('"', start);
        if (close < 0) {
            field = bytes_.mid(start);
            pos_ = size;
        } else {
            field = bytes_.mid(start, close - start);
            pos_ = close + 1;
            while (pos_ < size && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
                ++pos_;
        }
    } else {
        const qsizetype start = pos_;
        while (pos_ < size && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
        // Trailing blanks are trimmed here; leading ones were skipped above.
        qsizetype end = pos_;
        while (end > start && isBlank(bytes_[end - 1]))
            --end;
        field = bytes_.mid(start, end - start);
    }

    // The comma or line end that ends the field goes with it.
    if (pos_ < size && bytes_[pos_] == ',') {
        // The next field is on the same line, so a line end right after this comma is not skipped
        // as blank.
        ++pos_;
        lineStart_ = false;
    } else {
        skipLineEnd();
    }
    return decodeCp1252(field);
}

// ---- SequentialInput -----------------------------------------------------------

SequentialInput::SequentialInput(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // A missing file in a folder that exists is "File not found"; an empty path or a missing
        // folder is "Path not found".
        const bool folderThere = !path.isEmpty() && info.absoluteDir().exists();
        throw fileError(folderThere ? kErrFileNotFound : kErrPathNotFound, path);
    }
    if (!info.isFile())
        throw fileError(kErrPathFileAccess, path);
    if (info.size() > kMaxInputFileBytes)
        throw fileError(kErrFileTooLarge, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(kErrPathFileAccess, path);
    // Read no more than the limit, even from a file that grew since it was measured.
    QByteArray bytes = file.read(kMaxInputFileBytes + 1);
    // One byte more than the limit was requested, so a file that grew after the size check is
    // caught here.
    if (bytes.size() > kMaxInputFileBytes)
        throw fileError(kErrFileTooLarge, path);
    if (file.error() != QFileDevice::NoError)
        throw fileError(kErrPathFileAccess, path);
    reader_ = std::make_unique<FieldReader>(std::move(bytes), path);
}

// True after close as well as at the end of the data.
bool SequentialInput::eof() const { return !reader_ || reader_->atEnd(); }

QString SequentialInput::readField()
{
    // Reading after close raises "Bad file name or number".
    if (!reader_)
        throw fileError(kErrBadFileNumber, path_);
    return reader_->readField();
}

// Later reads throw, and eof reports true.
void SequentialInput::close() { reader_.reset(); }

} // namespace forms
