// The pictures every worksheet page carries: the green tick and the red
// cross that its marks receive, and the banner with the publisher's web
// address. The marks show the tick and the cross shrunk to about 25 x 25
// pixels, so both are drawn as bold shapes with a raised face and a soft
// shadow, with no fine detail that would blur away.
#include "drawer.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace designgen {

namespace {

constexpr QSize kTickSize(143, 132);
constexpr QSize kCrossSize(107, 99);
constexpr QSize kBannerSize(209, 35);
constexpr auto kPublisherAddress = "www.quillmoor.example";

void noArguments(const DrawRequest& request, const char* drawer)
{
    if (!request.args.isEmpty())
        throw DrawError(QStringLiteral("draw %1 takes no arguments, given \"%2\"")
                            .arg(QLatin1String(drawer), request.args.join(QLatin1Char(' ')))
                            .toStdString());
}

QImage whiteCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// One pass of a box blur over the alpha of a premultiplied black image,
// along rows or along columns.
void boxBlurPass(std::vector<int>& alpha, int width, int height, int radius, bool rows)
{
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    std::vector<int> line(static_cast<std::size_t>(length));
    const auto at = [&](int l, int i) -> int& {
        return alpha[static_cast<std::size_t>(rows ? l * width + i : i * width + l)];
    };
    const int span = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = at(l, i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
        for (int i = 0; i < length; ++i) {
            at(l, i) = sum / span;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= line[static_cast<std::size_t>(leaving)];
            if (entering < length)
                sum += line[static_cast<std::size_t>(entering)];
        }
    }
}

// A soft shadow of a shape: the shape in black at `opacity`, moved by
// `offset` and blurred by three box passes of `radius` (close to a Gaussian).
QImage softShadow(const QPainterPath& shape, QSize size, QPointF offset, int radius, qreal opacity)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        painter.fillPath(shape, QColor(0, 0, 0, 255));
    }
    const int width = size.width();
    const int height = size.height();
    std::vector<int> alpha(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[static_cast<std::size_t>(y * width + x)] = mask.constScanLine(y)[x];
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(alpha, width, height, radius, true);
        boxBlurPass(alpha, width, height, radius, false);
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = static_cast<int>(std::lround(alpha[static_cast<std::size_t>(y * width + x)] * opacity));
            line[x] = qRgba(0, 0, 0, a);
        }
    }
    return shadow;
}

struct Shading {
    QColor light;   // the face where the light falls, top left
    QColor dark;    // the face away from the light, bottom right
    QColor side;    // the raised edge below and to the right of the face
    QColor outline; // the thin line around the face
};

// A raised shape: shadow, the side of its thickness, the shaded face, a
// gloss over its upper part and a thin outline.
void drawRaised(QImage& canvas, const QPainterPath& shape, const Shading& shading, qreal depth)
{
    QPainter painter(&canvas);
    painter.drawImage(0, 0, softShadow(shape, canvas.size(), QPointF(depth + 4, depth + 5), 3, 0.45));
    painter.setRenderHints(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    for (qreal step = depth; step > 0; step -= 0.5)
        painter.fillPath(shape.translated(step, step), shading.side);

    const QRectF box = shape.boundingRect();
    QLinearGradient face(box.topLeft(), box.bottomRight());
    face.setColorAt(0, shading.light);
    face.setColorAt(1, shading.dark);
    painter.fillPath(shape, face);

    // The gloss: a light band across the upper half of the face, fading out.
    painter.save();
    painter.setClipPath(shape);
    QRadialGradient gloss(QPointF(box.left() + box.width() * 0.35, box.top() + box.height() * 0.1),
                          box.width() * 0.75);
    gloss.setColorAt(0, QColor(255, 255, 255, 125));
    gloss.setColorAt(0.6, QColor(255, 255, 255, 40));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(box, gloss);
    painter.restore();

    painter.setPen(QPen(shading.outline, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

QImage drawTick(const DrawRequest& request)
{
    noArguments(request, "tick");
    // A check mark with a short arm down to the crook and a long arm rising
    // to the top right, both broad.
    QPainterPath tick;
    tick.moveTo(8, 74);
    tick.lineTo(32, 52);
    tick.lineTo(55, 76);
    tick.cubicTo(72, 50, 94, 25, 114, 6);
    tick.lineTo(134, 24);
    tick.cubicTo(108, 50, 84, 80, 62, 116);
    tick.closeSubpath();

    QImage canvas = whiteCanvas(kTickSize);
    drawRaised(canvas, tick, Shading{QColor(0x9c, 0xe8, 0x6a), QColor(0x1f, 0x8a, 0x2a), QColor(0x14, 0x55, 0x18),
                                     QColor(0x0e, 0x45, 0x12)},
               4);
    return canvas;
}

QImage drawCross(const DrawRequest& request)
{
    noArguments(request, "cross");
    // Two broad bars with rounded ends, crossing at the middle.
    const QPointF centre(49, 45);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(-46, -12, 92, 24), 7, 7);
    QPainterPath cross;
    for (const qreal angle : {45.0, -45.0}) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(angle);
        cross = cross.united(turn.map(bar));
    }
    cross = cross.simplified();

    QImage canvas = whiteCanvas(kCrossSize);
    drawRaised(canvas, cross, Shading{QColor(0xff, 0x6e, 0x5e), QColor(0xb8, 0x0c, 0x0c), QColor(0x7a, 0x08, 0x08),
                                      QColor(0x66, 0x05, 0x05)},
               3.5);
    return canvas;
}

// A calligraphic face where there is one; else a slanted serif face.
QFont bannerFont()
{
    for (const char* family : {"Z003", "URW Chancery L", "TeX Gyre Chorus"}) {
        QFont font{QString::fromLatin1(family)};
        if (QFontInfo(font).family().startsWith(QLatin1String(family)))
            return font;
    }
    QFont font{QStringLiteral("DejaVu Serif")};
    font.setItalic(true);
    return font;
}

QImage drawBanner(const DrawRequest& request)
{
    noArguments(request, "banner");
    const QString text = QLatin1String(kPublisherAddress);
    QFont font = bannerFont();
    font.setStyleStrategy(QFont::PreferAntialias);

    // The largest size at which the address fits the width with a margin.
    const qreal room = kBannerSize.width() - 10;
    int pixels = 30;
    for (; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room)
            break;
    }
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left = (kBannerSize.width() - width) / 2;
    const qreal baseline = (kBannerSize.height() + metrics.ascent() - metrics.descent()) / 2;

    QImage canvas = whiteCanvas(kBannerSize);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Letter by letter, each a little above or below the line and a little
    // turned, as a hand would write them; the same every time.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal x = left + metrics.horizontalAdvance(text.left(i));
        const qreal rise = 0.6 * std::sin(1.7 * static_cast<qreal>(i) + 0.4);
        const qreal turn = 1.5 * std::sin(2.3 * static_cast<qreal>(i));
        painter.save();
        painter.translate(x, baseline + rise);
        painter.rotate(turn);
        painter.drawText(QPointF(0, 0), text.mid(i, 1));
        painter.restore();
    }
    return canvas;
}

} // namespace

WORDHOARD_DRAWER("tick", drawTick);
WORDHOARD_DRAWER("cross", drawCross);
WORDHOARD_DRAWER("banner", drawBanner);

} // namespace designgen
