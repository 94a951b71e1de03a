// Windows-1252 text: the code page of the data files and stored captions.
#include "forms/services.h"

namespace forms {

QString decodeCp1252(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> encodeCp1252(const QString& text)
{
    return text.toLatin1();
}

} // namespace forms
