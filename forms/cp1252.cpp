/*
 * Converts between Windows-1252 bytes and text. Bytes outside 0x80–0x9F map straight to the same
 * code point, and the 32 bytes inside that range go through one table indexed by byte minus 0x80.
 * Decoding reads the table forward; encoding searches it backward and fails as a whole on the
 * first character with no byte.
 */
#include "forms/cp1252.h"

#include <QList>

#include <array>

namespace forms {

namespace {

// Marks the table's undefined slots; decoding also yields this replacement character for them.
constexpr char16_t kUndefined = 0xFFFD;

constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined, // 88-8F
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178, // 98-9F
};

} // namespace

QString decodeCp1252(const QByteArray& bytes)
{
    // One UTF-16 unit per byte is enough, since every table entry is a single char16_t.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

std::optional<char> cp1252Byte(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // A linear search that skips undefined slots, so a U+FFFD in the text is never encoded as an
    // undefined byte.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != kUndefined && kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

bool isDefinedCp1252Byte(unsigned char byte)
{
    return byte < 0x80 || byte > 0x9F || kHighControls[byte - 0x80] != kUndefined;
}

std::optional<QByteArray> encodeCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going through UCS-4 makes a character beyond the BMP one code point, which finds no byte and
    // fails, instead of two surrogate halves.
    for (const char32_t code : text.toUcs4()) {
        const std::optional<char> byte = cp1252Byte(code);
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}

} // namespace forms
