/*
 * Turns a design source into stored description bytes, and a list of sources into the window
 * table. generate parses the text, then makePictures produces each picture's BMP and checks the
 * Rect of each unstretched image before placing the bytes in the tree. A picture comes from a
 * named drawer, from a file inside the designs folder, or from the bitmaps callback for dumped
 * sources. seal then writes the description and requires it to read back equal. buildTable repeats
 * this per listed window, rejecting bad or repeated names and repeated ids. Every fault is thrown
 * as a SourceError carrying a file and line.
 */
#include "generate.h"

#include "bmp.h"
#include "designs/pictures/drawer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <map>

namespace designgen {

namespace {

QImage drawPicture(const SourceDesign& design, const PictureSpec& spec, const PictureContext& context)
{
    // The first word of the spec names the drawer and the remaining words are its arguments. The
    // drawer also receives the element at spec.path, the whole window and both folders.
    const QString name = spec.words.front();
    const Drawer drawer = findDrawer(name);
    if (drawer == nullptr)
        throw SourceError(design.file, spec.line,
                          QStringLiteral("no drawer is named \"%1\" (drawers: %2)")
                              .arg(name, drawerNames().join(QStringLiteral(", "))));
    const desc::Element& window = design.description.window;
    const DrawRequest request{spec.words.mid(1), elementAt(window, spec.path), window,
                              context.designsDir, context.dataDir};
    QImage image;
    // Any exception a drawer throws becomes a SourceError at the picture's line, prefixed with the
    // drawer's name.
    try {
        image = drawer(request);
    } catch (const std::exception& error) {
        throw SourceError(design.file, spec.line,
                          QStringLiteral("draw %1: %2").arg(name, QString::fromStdString(error.what())));
    }
    if (image.isNull())
        throw SourceError(design.file, spec.line, QStringLiteral("draw %1 gave no picture").arg(name));
    return image;
}

QImage readPictureFile(const SourceDesign& design, const PictureSpec& spec, const PictureContext& context)
{
    const QString given = spec.words.front();
    // Both paths are cleaned, so ".." steps are resolved before the prefix test. A name like
    // "../x.png" therefore ends outside base and is refused, as is an absolute name.
    const QString base = QDir::cleanPath(QDir(context.designsDir).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + given);
    if (QDir::isAbsolutePath(given) || !path.startsWith(base + QLatin1Char('/')))
        throw SourceError(design.file, spec.line,
                          QStringLiteral("the picture file %1 must lie inside the designs folder, named relative to it")
                              .arg(given));
    QImageReader reader(path);
    // Only PNG and BMP are accepted. When no format is found, the message adds "(no such file)" if
    // the path does not exist.
    const QByteArray format = reader.format();
    if (format != "png" && format != "bmp")
        throw SourceError(design.file, spec.line,
                          QStringLiteral("%1 is no PNG or BMP picture%2")
                              .arg(path, QFileInfo::exists(path) ? QString() : QStringLiteral(" (no such file)")));
    QImage image = reader.read();
    if (image.isNull())
        throw SourceError(design.file, spec.line,
                          QStringLiteral("cannot read the picture %1: %2").arg(path, reader.errorString()));
    return image;
}

desc::Bytes pictureBytes(const SourceDesign& design, const PictureSpec& spec, const PictureContext& context)
{
    if (spec.way == PictureSpec::Way::Bitmap) {
        // A Bitmap picture can only come from the context's bitmaps callback. A missing callback
        // and a callback that returns nullopt both cause the same error.
        auto bytes = context.bitmaps ? context.bitmaps(spec) : std::nullopt;
        if (!bytes)
            throw SourceError(design.file, spec.line,
                              QStringLiteral("a dumped bitmap cannot be made again; use draw or file"));
        return std::move(*bytes);
    }
    const QImage image = spec.way == PictureSpec::Way::Draw ? drawPicture(design, spec, context)
                                                            : readPictureFile(design, spec, context);
    try {
        // encodeBmp's invalid_argument, for an empty or oversized picture, is reported at the
        // picture's line.
        return encodeBmp(image);
    } catch (const std::exception& error) {
        throw SourceError(design.file, spec.line, QString::fromStdString(error.what()));
    }
}

void checkSize(const SourceDesign& design, const PictureSpec& spec, const desc::Element& image,
               const desc::Bytes& bmp)
{
    // An image with Stretch set to true may have any Rect, so the size check is skipped.
    const desc::Property* stretch = image.find("Stretch");
    if (stretch != nullptr && std::get<bool>(stretch->value))
        return;
    const auto size = bmpSize(bmp);
    if (!size)
        throw SourceError(design.file, spec.line, QStringLiteral("the picture is no BMP file"));
    const auto& rect = std::get<desc::Rect>(image.find("Rect")->value);
    // Each pixel spans 15 twips. For example, a 143 x 132 picture needs a Rect of 2145 x 1980.
    const long width = 15L * size->width();
    const long height = 15L * size->height();
    if (rect.width != width || rect.height != height)
        throw SourceError(design.file, design.lines[spec.order].lineOf(*desc::codeOf(image.kind, "Rect")),
                          QStringLiteral("%1 shows its %2 x %3 picture unstretched, so its Rect is %4 x %5 twips, "
                                         "not %6 x %7 (or set Stretch = true)")
                              .arg(elementLabel(image))
                              .arg(size->width()).arg(size->height())
                              .arg(width).arg(height)
                              .arg(rect.width).arg(rect.height));
}

} // namespace

void makePictures(SourceDesign& design, const PictureContext& context)
{
    // Every picture is made and checked before any is stored, so a fault in any of them leaves the
    // description unchanged.
    std::vector<desc::Bytes> made;
    made.reserve(design.pictures.size());
    for (const PictureSpec& spec : design.pictures) {
        made.push_back(pictureBytes(design, spec, context));
        checkSize(design, spec, elementAt(design.description.window, spec.path), made.back());
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        desc::Element& image = elementAt(design.description.window, design.pictures[i].path);
        // The made bytes replace the Picture value of the element at this spec's path; pictures[i]
        // and made[i] correspond by position.
        for (desc::Property& property : image.properties)
            if (std::holds_alternative<desc::Picture>(property.value))
                property.value = desc::Picture{std::move(made[i])};
    }
}

desc::Bytes seal(const SourceDesign& design)
{
    const int windowLine = design.lines.empty() ? 1 : design.lines.front().line;
    desc::Bytes bytes;
    try {
        bytes = desc::write(design.description);
    } catch (const std::exception& error) {
        throw SourceError(design.file, windowLine,
                          QStringLiteral("the window cannot be stored: %1").arg(QString::fromStdString(error.what())));
    }
    try {
        // The read-back must give a tree equal to the source's description. A ReadError raised
        // while reading is reported with its own message.
        if (desc::read(bytes) != design.description)
            throw SourceError(design.file, windowLine,
                              QStringLiteral("the stored window reads back different from its source"));
    } catch (const desc::ReadError& error) {
        throw SourceError(design.file, windowLine,
                          QStringLiteral("the stored window does not read back: %1").arg(QString::fromStdString(error.what())));
    }
    return bytes;
}

Generated generate(const QString& file, const QByteArray& text, const PictureContext& context)
{
    // The order matters: pictures must exist before seal writes the description.
    Generated result{parseSource(file, text), {}};
    makePictures(result.design, context);
    result.bytes = seal(result.design);
    return result;
}

Generated generateFile(const QString& path, const PictureContext& context)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot read the file: %1").arg(file.errorString()));
    return generate(path, file.readAll(), context);
}

desc::Bytes buildTable(const QString& listPath, const PictureContext& context, QStringList* built)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        throw SourceError(listPath, 0, QStringLiteral("cannot read the window list: %1").arg(list.errorString()));

    // A window name must look like an identifier: a letter or underscore, then letters, digits or
    // underscores.
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    std::vector<std::pair<QString, int>> names;
    std::map<QString, int> seen;
    int number = 0;
    while (!list.atEnd()) {
        // The counter covers every physical line, including blank and '#' lines, so errors cite
        // the line as it appears in the file.
        ++number;
        const QString name = QString::fromUtf8(list.readLine()).trimmed();
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')))
            continue;
        if (!namePattern.match(name).hasMatch())
            throw SourceError(listPath, number, QStringLiteral("\"%1\" is no window name").arg(name));
        // A repeated name is reported at its second line and cites the line where it first
        // appeared.
        if (const auto [it, fresh] = seen.emplace(name, number); !fresh)
            throw SourceError(listPath, number, QStringLiteral("%1 stands twice (line %2)").arg(name).arg(it->second));
        // The start-up window may appear only as the first name; anywhere later it is an error.
        if (name == QLatin1String(kStartUpWindow) && !names.empty())
            throw SourceError(listPath, number,
                              QStringLiteral("the start-up window %1 stands first in the list").arg(name));
        names.emplace_back(name, number);
    }

    desc::WindowTable table;
    std::map<desc::Guid, QString> objectIds, interfaceIds;
    const QDir windows(QDir(context.designsDir).filePath(QStringLiteral("windows")));
    for (const auto& [name, line] : names) {
        const QString path = windows.filePath(name + QStringLiteral(".design"));
        // A listed window with no .design file is skipped silently and is left out of both the
        // table and built.
        if (!QFileInfo::exists(path))
            continue;
        Generated window = generateFile(path, context);
        const SourceDesign& design = window.design;
        if (QString::fromStdString(design.description.window.name) != name)
            throw SourceError(path, design.lines.front().line,
                              QStringLiteral("the window in %1.design is named %1, not %2")
                                  .arg(name, QString::fromStdString(design.description.window.name)));
        // ObjectId and InterfaceId must each be unique across the table; the error names the
        // window that used the id first.
        if (const auto [it, fresh] = objectIds.emplace(design.description.objectId, name); !fresh)
            throw SourceError(path, design.objectIdLine, QStringLiteral("%1 has this ObjectId too").arg(it->second));
        if (const auto [it, fresh] = interfaceIds.emplace(design.description.interfaceId, name); !fresh)
            throw SourceError(path, design.interfaceIdLine,
                              QStringLiteral("%1 has this InterfaceId too").arg(it->second));
        table.descriptions.push_back(std::move(window.bytes));
        if (built != nullptr)
            built->append(name);
    }
    // A table built from none of the listed windows is refused.
    if (table.descriptions.empty())
        throw SourceError(listPath, 0, QStringLiteral("none of the listed windows has a design source in %1")
                                           .arg(windows.path()));
    try {
        return desc::writeTable(table);
    } catch (const std::exception& error) {
        throw SourceError(listPath, 0,
                          QStringLiteral("the window table cannot be written: %1").arg(QString::fromStdString(error.what())));
    }
}

} // namespace designgen
