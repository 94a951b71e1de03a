// Windows-1252, the code page of the data files and of every text a stored
// description holds. Bytes below 0x80 and from 0xA0 up are the same code
// points; 0x80 to 0x9F hold typographic characters, five of them undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D). Needs Qt Core only.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace forms {

// Decodes every byte; an undefined byte becomes U+FFFD.
QString decodeCp1252(const QByteArray& bytes);

// Encodes; nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> encodeCp1252(const QString& text);

// The byte of one character, or nullopt when Windows-1252 has none.
std::optional<char> cp1252Byte(char32_t code);

// False for the five bytes that Windows-1252 leaves undefined.
bool isDefinedCp1252Byte(unsigned char byte);

} // namespace forms
