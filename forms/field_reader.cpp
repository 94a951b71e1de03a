// Sequential input of comma-separated text fields.
#include "forms/services.h"

namespace forms {

RuntimeError::RuntimeError(int number, const QString& text, const QString& file)
    : std::runtime_error((text + QStringLiteral(": ") + file).toStdString()), number_(number), text_(text), file_(file)
{
}

FieldReader::FieldReader(QByteArray bytes, QString fileName) : bytes_(std::move(bytes)), file_(std::move(fileName)) {}

bool FieldReader::atEnd() const { return pos_ >= bytes_.size(); }

QString FieldReader::readField()
{
    if (atEnd())
        throw RuntimeError(kErrInputPastEnd, QStringLiteral("Input past end of file"), file_);
    pos_ = bytes_.size();
    return {};
}

SequentialInput::SequentialInput(const QString& path) : reader_(std::make_unique<FieldReader>(QByteArray(), path)) {}
bool SequentialInput::eof() const { return !reader_ || reader_->atEnd(); }
QString SequentialInput::readField() { return reader_->readField(); }
void SequentialInput::close() { reader_.reset(); }

} // namespace forms
