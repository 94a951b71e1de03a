/*
 * Serves the window table carried as a Qt resource: builtInTable loads it once, and the two
 * lookups pass that span to the desc codec, which finds and reads the descriptions. Codec read
 * faults in a single lookup come back as std::runtime_error naming the window.
 */
#include "designs/builtin.h"

#include <QFile>

#include <stdexcept>

namespace designs {

namespace {

QByteArray unpackTable()
{
    QFile resource(QStringLiteral(":/wordhoard/descriptions.bin"));
    if (!resource.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program carries no built-in window table");
    return resource.readAll();
}

} // namespace

std::span<const std::uint8_t> builtInTable()
{
    // The static owns the bytes for the program's life, so every returned span stays valid; if the
    // load throws, the next call tries the load again.
    static const QByteArray table = unpackTable();
    return {reinterpret_cast<const std::uint8_t*>(table.constData()), static_cast<std::size_t>(table.size())};
}

desc::Description builtInDescription(const QString& className)
{
    const std::string name = className.toStdString();
    try {
        const auto bytes = desc::find(builtInTable(), name);
        if (bytes.empty())
            throw std::runtime_error("the window " + name + " is not among the built-in windows");
        return desc::read(bytes);
    } catch (const desc::ReadError& error) {
        throw std::runtime_error("the built-in description of " + name + " is unreadable: " + error.what());
    }
}

QStringList builtInWindowNames()
{
    // Built once; every description is read in full, so an unreadable one lets the codec's error
    // escape from this call.
    static const QStringList names = [] {
        QStringList result;
        for (const desc::Bytes& bytes : desc::readTable(builtInTable()).descriptions)
            result.append(QString::fromStdString(desc::read(bytes).window.name));
        return result;
    }();
    return names;
}

} // namespace designs
