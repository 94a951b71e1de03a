// Windows-1252: bytes below 0x80 and from 0xA0 up are the same code points;
// 0x80 to 0x9F hold typographic characters, five of them undefined.
#include "cp1252.h"

#include <QList>

#include <array>

namespace designgen {

namespace {

constexpr char16_t kNone = 0;

constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, kNone,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kNone,  0x017D, kNone,  // 88-8F
    kNone,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kNone,  0x017E, 0x0178, // 98-9F
};

std::optional<char> byteOf(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != kNone && kHigh[i] == code)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

std::optional<char32_t> firstUnencodable(const QString& text)
{
    for (const char32_t code : text.toUcs4())
        if (!byteOf(code))
            return code;
    return std::nullopt;
}

std::optional<std::string> encodeCp1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t code : text.toUcs4()) {
        const auto byte = byteOf(code);
        if (!byte)
            return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::optional<QString> decodeCp1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F) {
            if (kHigh[byte - 0x80] == kNone)
                return std::nullopt;
            text.append(QChar(kHigh[byte - 0x80]));
        } else {
            text.append(QChar(byte));
        }
    }
    return text;
}

} // namespace designgen
