// The generator's view of Windows-1252: stored texts are byte strings, and
// a text that the code page cannot hold, or a byte it leaves undefined, is a
// fault of the design source or of the stored description.
#include "cp1252.h"

#include "forms/cp1252.h"

#include <QList>

namespace designgen {

std::optional<char32_t> firstUnencodable(const QString& text)
{
    for (const char32_t code : text.toUcs4())
        if (!forms::cp1252Byte(code))
            return code;
    return std::nullopt;
}

std::optional<std::string> encodeCp1252(const QString& text)
{
    const std::optional<QByteArray> bytes = forms::encodeCp1252(text);
    if (!bytes)
        return std::nullopt;
    return bytes->toStdString();
}

std::optional<QString> decodeCp1252(std::string_view bytes)
{
    for (const char c : bytes)
        if (!forms::isDefinedCp1252Byte(static_cast<unsigned char>(c)))
            return std::nullopt;
    return forms::decodeCp1252(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace designgen
