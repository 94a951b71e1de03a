// Windows-1252, the code page of every text a description stores.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace designgen {

// The first character (as a code point) that Windows-1252 cannot hold, or
// nullopt when the whole text can be encoded.
std::optional<char32_t> firstUnencodable(const QString& text);

// Encodes a text; nullopt when a character has no Windows-1252 byte.
std::optional<std::string> encodeCp1252(const QString& text);

// Decodes stored bytes; nullopt when a byte is one of the five that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<QString> decodeCp1252(std::string_view bytes);

} // namespace designgen
