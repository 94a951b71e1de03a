/*
 * Writes a decoded description back as design-source text. dumpDescription writes the window line,
 * its ObjectId and InterfaceId, and its properties, then hands each child to element, which
 * recurses and indents two spaces per level. value formats one property according to the encoding
 * in its property-info entry. Any value the source form cannot hold ends in unwritable, which
 * throws std::runtime_error, so a dump either completes or yields no text. Pictures appear as
 * their pixel size and pictureHash, not as bytes.
 */
#include "dump.h"

#include "bmp.h"
#include "cp1252.h"
#include "source.h"

#include <QCryptographicHash>

#include <charconv>
#include <stdexcept>

namespace designgen {

namespace {

// The message begins with the element's label, so a failing dump names the element at fault.
[[noreturn]] void unwritable(const desc::Element& e, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1: %2 cannot be written in a design source")
                                 .arg(elementLabel(e), what).toStdString());
}

// Decodes the stored Windows-1252 bytes and returns them quoted. A line break is refused because
// each property takes exactly one line of the source.
QString text(const desc::Element& e, const std::string& bytes, const char* name)
{
    const auto decoded = decodeCp1252(bytes);
    if (!decoded)
        unwritable(e, QStringLiteral("%1, with a byte that Windows-1252 leaves undefined,").arg(QLatin1String(name)));
    if (decoded->contains(QLatin1Char('\n')) || decoded->contains(QLatin1Char('\r')))
        unwritable(e, QStringLiteral("%1, with a line break,").arg(QLatin1String(name)));
    return quoteText(*decoded);
}

QString hex32(std::uint32_t value)
{
    // For example, 255 becomes "0x000000ff", then "0X000000FF" after toUpper, and the prefix is
    // restored to give "0x000000FF".
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')).toUpper().replace(0, 2, QStringLiteral("0x"));
}

QString points(std::uint32_t size)
{
    // The size carries four decimal places. 85000 gives "8" plus decimals 5000, which are trimmed
    // to "5", making "8.5". A whole number such as 90000 gives just "9".
    QString out = QString::number(size / 10000);
    std::uint32_t decimals = size % 10000;
    if (decimals != 0) {
        QString digits = QStringLiteral("%1").arg(decimals, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char('.') + digits;
    }
    return out;
}

QString real(double value)
{
    char buffer[64];
    // to_chars with no precision writes the shortest text that reads back as the same double; 64
    // bytes is ample for any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString value(const desc::Element& e, const desc::PropertyInfo& info, const desc::Value& v, const QString& indent)
{
    switch (info.encoding) {
    case desc::Encoding::Text:
        return text(e, std::get<desc::Text>(v).bytes, info.name);
    case desc::Encoding::Flag:
        return std::get<bool>(v) ? QStringLiteral("true") : QStringLiteral("false");
    case desc::Encoding::Byte:
        return QString::number(std::get<std::uint8_t>(v));
    case desc::Encoding::Word:
        return QString::number(std::get<std::uint16_t>(v));
    case desc::Encoding::DWord: {
        const auto number = std::get<std::uint32_t>(v);
        // A DWord property whose name begins with '0' is written in hex; every other DWord is
        // written in decimal.
        return info.name[0] == '0' ? hex32(number) : QString::number(number); // open codes as they are written
    }
    case desc::Encoding::Colour:
        return hex32(std::get<std::uint32_t>(v));
    case desc::Encoding::Rect: {
        const auto& r = std::get<desc::Rect>(v);
        return QStringLiteral("%1, %2, %3, %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
    }
    case desc::Encoding::ClientRect: {
        const auto& r = std::get<desc::ClientRect>(v);
        return QStringLiteral("%1, %2, %3, %4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
    }
    case desc::Encoding::Font: {
        const auto& f = std::get<desc::Font>(v);
        // Only version 1 font records can be written; any other version is refused.
        if (f.version != 1)
            unwritable(e, QStringLiteral("a font record of version %1").arg(f.version));
        return QStringLiteral("%1, %2, %3, %4, %5")
            .arg(text(e, f.name, "the font name"), points(f.size))
            .arg(f.weight).arg(f.charset).arg(f.style);
    }
    case desc::Encoding::Picture: {
        const auto& bmp = std::get<desc::Picture>(v).bmp;
        const auto size = bmpSize(bmp);
        if (!size)
            unwritable(e, QStringLiteral("a picture that is no BMP file"));
        // Only the size and hash are written, so a source produced by a dump needs
        // PictureContext::bitmaps to supply the bytes again.
        return QStringLiteral("bitmap %1 x %2 %3").arg(size->width()).arg(size->height()).arg(pictureHash(bmp));
    }
    case desc::Encoding::ControlData: {
        // The control data must decode as media player settings. Each setting then gets its own
        // line, indented two spaces deeper than the property, and an Extent line closes the list.
        desc::MediaSettings settings;
        try {
            settings = desc::decodeMediaSettings(std::get<desc::ControlData>(v).settings);
        } catch (const std::exception& error) {
            unwritable(e, QStringLiteral("control data that are no media player settings (%1)")
                              .arg(QString::fromStdString(error.what())));
        }
        QString out = QStringLiteral("player");
        const auto infos = desc::mediaSettingInfo();
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const desc::MediaValue setting = desc::mediaSetting(settings, i);
            QString written;
            if (const auto* s = std::get_if<std::string>(&setting)) {
                if (s->find_first_of("\r\n") != std::string::npos)
                    unwritable(e, QStringLiteral("the player setting %1, with a line break,").arg(QLatin1String(infos[i].name)));
                written = quoteText(QString::fromStdString(*s));
            }
            else if (const auto* d = std::get_if<double>(&setting))
                written = real(*d);
            else if (const auto* n = std::get_if<std::int32_t>(&setting))
                written = QString::number(*n);
            else
                written = std::get<bool>(setting) ? QStringLiteral("true") : QStringLiteral("false");
            // For example, with an indent of four spaces, a setting named Volume with value 50
            // adds a new line of six spaces followed by "Volume = 50".
            out += QStringLiteral("\n%1  %2 = %3").arg(indent, QLatin1String(infos[i].name), written);
        }
        out += QStringLiteral("\n%1  Extent = %2, %3").arg(indent).arg(settings.extentWidth).arg(settings.extentHeight);
        return out;
    }
    case desc::Encoding::Raw4: {
        const auto& raw = std::get<std::array<std::uint8_t, 4>>(v);
        QStringList bytes;
        for (const std::uint8_t b : raw)
            bytes.append(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
        return bytes.join(QLatin1Char(' '));
    }
    }
    // This is reached only for an encoding outside the cases above. unwritable never returns, so
    // no path leaves the function without a value.
    unwritable(e, QStringLiteral("a value of unknown encoding"));
}

// Writes "kind label #number" at this level's indent. An element of kind Outside gets its ProgId
// line before its properties, and its children follow one level deeper.
void element(const desc::Element& e, int level, QString& out)
{
    const QString indent(2 * level, QLatin1Char(' '));
    out += QStringLiteral("%1%2 %3 #%4\n").arg(indent, kindWord(e.kind), elementLabel(e)).arg(e.number);
    const QString inner = indent + QStringLiteral("  ");
    if (e.kind == desc::Kind::Outside)
        out += QStringLiteral("%1ProgId = %2\n").arg(inner, text(e, e.progId, "ProgId"));
    for (const desc::Property& property : e.properties) {
        const desc::PropertyInfo* info = desc::propertyInfo(e.kind, property.code);
        // A property code with no entry in the info table for this kind has no name to write, so
        // it is refused.
        if (info == nullptr)
            unwritable(e, QStringLiteral("property code %1").arg(property.code));
        out += QStringLiteral("%1%2 = %3\n").arg(inner, QLatin1String(info->name), value(e, *info, property.value, inner));
    }
    for (const desc::Element& child : e.children)
        element(child, level + 1, out);
}

} // namespace

QString pictureHash(std::span<const std::uint8_t> bmp)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())),
        QCryptographicHash::Sha1);
    // Twelve hex digits are the first six bytes of the 20-byte SHA-1 digest.
    return QStringLiteral("sha1:") + QString::fromLatin1(digest.toHex().left(12));
}

QString dumpDescription(const desc::Description& description)
{
    const desc::Element& window = description.window;
    // Only a description whose class identifier is the window kind's can be dumped.
    if (description.classId != desc::kWindowClassId)
        unwritable(window, QStringLiteral("a class identifier other than the window kind's"));
    // The window line always carries #0 and takes the window's name as it is stored; its
    // properties are indented two spaces.
    QString out = QStringLiteral("window %1 #0\n").arg(QString::fromStdString(window.name));
    out += QStringLiteral("  ObjectId = %1\n").arg(formatGuid(description.objectId));
    out += QStringLiteral("  InterfaceId = %1\n").arg(formatGuid(description.interfaceId));
    for (const desc::Property& property : window.properties) {
        const desc::PropertyInfo* info = desc::propertyInfo(window.kind, property.code);
        if (info == nullptr)
            unwritable(window, QStringLiteral("property code %1").arg(property.code));
        out += QStringLiteral("  %1 = %2\n").arg(QLatin1String(info->name), value(window, *info, property.value, QStringLiteral("  ")));
    }
    for (const desc::Element& child : window.children)
        element(child, 1, out);
    return out;
}

} // namespace designgen
