/*
 * Turns a table of window descriptions into a PDF with one A4 page per worksheet.
 * writeCompanionPdf reads every description and skips the index window. sheetOf builds a Sheet
 * from each remaining window: the caption decoded from Windows-1252, and the bitmaps of Image1 to
 * Image4 decoded by QImage, kept in that order. The PDF writer is created only after every sheet
 * is built, so a bad description or picture fails before any writer exists. drawSheet then lays
 * out each sheet on its own page, all through one shared QPainter.
 */
#include "companion.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <vector>

namespace companion {

namespace {

constexpr int kResolution = 300;           // dots per inch of the page's drawing
constexpr double kScreenDpi = 96;          // the pictures' own pixels per inch
constexpr double kLargest = 1.5;           // a picture is printed at most this much larger
constexpr double kGap = 0.12 * kResolution; // between heading and pictures, and between pictures

// Windows-1252 to text: the bytes 0x80 to 0x9F differ from Latin-1.
QString decodeCp1252(const std::string& bytes)
{
    // Holds entries for the bytes 0x80 to 0x9F only; every other byte maps to the code point of
    // the same value.
    static constexpr std::array<char16_t, 32> high{
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte));
    }
    return text;
}

// The window name is taken as Latin-1, unlike the caption, which goes through decodeCp1252.
QString nameOf(const desc::Element& window)
{
    return QString::fromLatin1(window.name.data(), static_cast<qsizetype>(window.name.size()));
}

// The worksheet pictures of a window, Image1 to Image4, wherever they stand
// in the tree.
void collectPictures(const desc::Element& element, std::array<const desc::Picture*, 4>& found)
{
    static const std::array<std::string, 4> names{"Image1", "Image2", "Image3", "Image4"};
    // Array members are passed over, and any name outside the four leaves found alone. The name's
    // position in names picks the slot, so a later match with the same name replaces an earlier
    // one.
    if (element.kind == desc::Kind::Image && !element.index) {
        const auto it = std::find(names.begin(), names.end(), element.name);
        if (it != names.end()) {
            // An image that stores no Picture leaves its slot empty.
            if (const desc::Property* picture = element.find(std::string_view("Picture")))
                found[static_cast<std::size_t>(it - names.begin())] = &std::get<desc::Picture>(picture->value);
        }
    }
    for (const desc::Element& child : element.children)
        collectPictures(child, found);
}

struct Sheet {
    QString caption;
    std::vector<QImage> pictures;
};

// The pictures keep the order Image1 to Image4 with empty slots dropped. Example: only Image2 and
// Image4 come out as the first and second picture.
Sheet sheetOf(const desc::Description& description)
{
    const desc::Element& window = description.window;
    Sheet sheet;
    if (const desc::Property* caption = window.find(std::string_view("Caption")))
        sheet.caption = decodeCp1252(std::get<desc::Text>(caption->value).bytes);
    std::array<const desc::Picture*, 4> found{};
    collectPictures(window, found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!found[i])
            continue;
        QImage image;
        const auto& bmp = found[i]->bmp;
        // The bytes are given to Qt as a BMP file. A picture that fails to load stops the whole
        // run, and the message names the window and the image number.
        if (!image.loadFromData(bmp.data(), static_cast<int>(bmp.size()), "BMP"))
            throw CompanionError(QStringLiteral("%1: the picture of Image%2 is not a readable bitmap")
                                     .arg(nameOf(window))
                                     .arg(i + 1)
                                     .toStdString());
        sheet.pictures.push_back(std::move(image));
    }
    return sheet;
}

// Draws one worksheet within the printable area: the heading at the top,
// then the pictures one under the other, centred, all scaled alike so that
// they fit.
void drawSheet(QPainter& painter, const QRectF& area, const Sheet& sheet)
{
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPointSizeF(15);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    // The heading wraps within the area's width, and its bounding box decides where the rule goes.
    const QRectF headingBox =
        painter.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sheet.caption);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sheet.caption);
    // The rule sits a third of a gap under the heading; the pictures start a full gap under the
    // rule.
    const qreal ruleY = headingBox.bottom() + kGap / 3;
    painter.setPen(QPen(Qt::black, kResolution / 100.0));
    painter.drawLine(QPointF(area.left(), ruleY), QPointF(area.right(), ruleY));
    if (sheet.pictures.empty())
        return;

    const qreal top = ruleY + kGap;
    // At 300 dots per inch, one 96 dpi pixel is 3.125 dots.
    const qreal pixel = kResolution / kScreenDpi; // one screen pixel on the page
    qreal widest = 0, tallest = 0;
    for (const QImage& picture : sheet.pictures) {
        widest = std::max(widest, picture.width() * pixel);
        tallest += picture.height() * pixel;
    }
    const qreal gaps = kGap * static_cast<qreal>(sheet.pictures.size() - 1);
    // One scale for all pictures: at most kLargest, no wider than the area, and small enough for
    // the stacked heights plus gaps. Example: two 640x480 pictures give widest 2000 and tallest
    // 3000 dots; in an area of about 2126 by 3154 dots with top at 150, the scale is min(1.5,
    // 1.063, 0.989) = 0.989.
    const qreal scale =
        std::min({kLargest, area.width() / widest, (area.bottom() - top - gaps) / tallest});

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qreal y = top;
    for (const QImage& picture : sheet.pictures) {
        const QSizeF size(picture.width() * pixel * scale, picture.height() * pixel * scale);
        // Each picture is centred on the area's horizontal middle, and the next one starts a gap
        // under it.
        painter.drawImage(QRectF(QPointF(area.center().x() - size.width() / 2, y), size), picture);
        y += size.height() + kGap;
    }
}

} // namespace

int writeCompanionPdf(const desc::WindowTable& table, const QString& pdfPath)
{
    std::vector<Sheet> sheets;
    for (const desc::Bytes& bytes : table.descriptions) {
        desc::Description description;
        // A read failure is rethrown as CompanionError, so callers see every fault of this
        // function as one exception type.
        try {
            description = desc::read(bytes);
        } catch (const desc::ReadError& error) {
            throw CompanionError(QStringLiteral("a window description cannot be read: %1")
                                     .arg(QString::fromStdString(error.what()))
                                     .toStdString());
        }
        if (description.window.name == "Form3")
            continue; // the index window is no worksheet
        sheets.push_back(sheetOf(description));
    }

    QPdfWriter writer(pdfPath);
    writer.setTitle(QStringLiteral("Puzzle Almanac"));
    writer.setCreator(QStringLiteral("Wordhoard"));
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        throw CompanionError(QStringLiteral("%1: cannot be written").arg(pdfPath).toStdString());
    // writer.width() and height() measure the area inside the margins in device dots, so the
    // painter's origin is the corner of the margins.
    const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // QPdfWriter starts with one page open, so newPage runs before every sheet but the first.
        if (i > 0)
            writer.newPage();
        drawSheet(painter, area, sheets[i]);
    }
    painter.end();
    // The file's presence after painter.end() is the check that anything was written.
    if (!QFile::exists(pdfPath))
        throw CompanionError(QStringLiteral("%1: cannot be written").arg(pdfPath).toStdString());
    return static_cast<int>(sheets.size());
}

} // namespace companion
