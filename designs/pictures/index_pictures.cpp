// The index window's three pictures, black on white at their own pixel
// sizes: the publisher's logo, the program's title and the credits.
#include "drawer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace designgen {

namespace {

constexpr QSize kLogoSize(222, 67);
constexpr QSize kTitleSize(252, 98);
constexpr QSize kCreditsSize(181, 276);

// A white canvas with antialiased drawing.
struct Canvas {
    explicit Canvas(QSize size) : image(size, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
    }
    QImage finish()
    {
        painter.end();
        return image;
    }
    QImage image;
    QPainter painter;
};

QFont face(const QString& family, int pixels, int weight = QFont::Normal, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The outline of a line of text whose left end of the baseline is `origin`.
QPainterPath textPath(const QFont& font, const QString& text, QPointF origin)
{
    QPainterPath path;
    path.addText(origin, font, text);
    return path;
}

// One line of text centred across [left, right] on the baseline y.
void centredText(QPainter& painter, const QFont& font, const QString& text, qreal left, qreal right,
                 qreal baseline)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    painter.setFont(font);
    painter.drawText(QPointF(left + (right - left - width) / 2, baseline), text);
}

void noArguments(const DrawRequest& request, const char* drawer)
{
    if (!request.args.isEmpty())
        throw DrawError(QStringLiteral("draw %1 takes no arguments, given \"%2\"")
                            .arg(QLatin1String(drawer), request.args.join(QLatin1Char(' ')))
                            .toStdString());
}

// A quill feather, its tip at the bottom left, within `box`.
void drawQuill(QPainter& painter, const QRectF& box)
{
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath vane;
    vane.moveTo(at(0.10, 0.98));
    vane.cubicTo(at(0.15, 0.55), at(0.45, 0.12), at(0.95, 0.02));
    vane.cubicTo(at(0.80, 0.30), at(0.62, 0.62), at(0.22, 0.86));
    vane.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(vane);

    // The shaft, and the barbs cut white into the vane.
    QPen shaft(Qt::white, box.width() * 0.035, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shaft);
    painter.setBrush(Qt::NoBrush);
    QPainterPath spine;
    spine.moveTo(at(0.16, 0.92));
    spine.cubicTo(at(0.30, 0.60), at(0.55, 0.30), at(0.90, 0.06));
    painter.drawPath(spine);
    QPen barb(Qt::white, box.width() * 0.022, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(barb);
    for (qreal t : {0.38, 0.55, 0.70}) {
        const QPointF from = spine.pointAtPercent(t);
        painter.drawLine(from, from + QPointF(box.width() * 0.20, box.height() * 0.03));
    }
    painter.setPen(QPen(Qt::black, box.width() * 0.04, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(at(0.10, 0.98), at(0.02, 1.0));
}

// The publisher's word mark with its tagline.
QImage drawLogo(const DrawRequest& request)
{
    noArguments(request, "logo");
    Canvas canvas(kLogoSize);
    QPainter& p = canvas.painter;

    drawQuill(p, QRectF(6, 6, 30, 46));

    const QFont mark = face(QStringLiteral("Liberation Serif"), 38, QFont::Bold);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPainterPath word = textPath(mark, QStringLiteral("Quillmoor"), QPointF(40, 40));
    p.drawPath(word);

    // A rule under the word mark, then the tagline.
    const qreal right = word.boundingRect().right();
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(QPointF(42, 47.5), QPointF(right, 47.5));
    p.setPen(Qt::black);
    const QFont tagline = face(QStringLiteral("Liberation Sans"), 10);
    centredText(p, tagline, QStringLiteral("ENGLISH FOR EVERY LEARNER"), 40, right, 60);
    return canvas.finish();
}

// The program's title in large black letters with an outlined shadow, and
// its byline.
QImage drawTitle(const DrawRequest& request)
{
    noArguments(request, "title");
    Canvas canvas(kTitleSize);
    QPainter& p = canvas.painter;

    const QString title = QStringLiteral("Wordhoard");
    QFont letters = face(QStringLiteral("Liberation Serif"), 48, QFont::Bold, true);
    letters.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    QPainterPath path = textPath(letters, title, QPointF(0, 0));
    const QRectF bounds = path.boundingRect();
    path.translate((kTitleSize.width() - bounds.width()) / 2 - bounds.left() - 1.5, 56 - bounds.bottom() + 2);

    // An open, outlined shadow down and to the right, then the letters in
    // solid black over it, parted from it by a thin white edge.
    p.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path.translated(3.5, 3.5));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.drawPath(path);

    // A flourish under the title, ending in two diamonds.
    const qreal y = 68;
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath swash;
    swash.moveTo(40, y);
    swash.cubicTo(80, y - 5, 100, y + 4, 126, y);
    swash.cubicTo(152, y - 4, 172, y + 5, 212, y);
    p.drawPath(swash);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (qreal x : {36.0, 216.0}) {
        QPainterPath diamond;
        diamond.moveTo(x - 4, y);
        diamond.lineTo(x, y - 2.5);
        diamond.lineTo(x + 4, y);
        diamond.lineTo(x, y + 2.5);
        diamond.closeSubpath();
        p.drawPath(diamond);
    }

    p.setPen(Qt::black);
    centredText(p, face(QStringLiteral("Liberation Serif"), 12, QFont::Normal, true),
                QStringLiteral("by Helen Ashdown"), 0, kTitleSize.width(), 88);
    return canvas.finish();
}

// One stylised figure: a head over a rounded body, its feet on `base`.
void drawFigure(QPainter& painter, QPointF base, qreal height)
{
    const qreal head = height * 0.30;
    const qreal bodyWidth = height * 0.52;
    painter.drawEllipse(QPointF(base.x(), base.y() - height + head / 2), head / 2, head / 2);
    QPainterPath body;
    const qreal top = base.y() - height + head + height * 0.06;
    body.moveTo(base.x() - bodyWidth / 2, base.y());
    body.lineTo(base.x() - bodyWidth / 2, top + bodyWidth / 2);
    body.arcTo(QRectF(base.x() - bodyWidth / 2, top, bodyWidth, bodyWidth), 180, -180);
    body.lineTo(base.x() + bodyWidth / 2, base.y());
    body.closeSubpath();
    painter.drawPath(body);
}

// The credits: two credit lines, then the organisation's emblem (figures
// standing in a triangle within a frame) and its name in Devanagari.
QImage drawCredits(const DrawRequest& request)
{
    noArguments(request, "credits");
    Canvas canvas(kCreditsSize);
    QPainter& p = canvas.painter;
    const qreal width = kCreditsSize.width();

    const QFont label = face(QStringLiteral("Liberation Sans"), 11, QFont::Bold);
    const QFont address = face(QStringLiteral("Liberation Sans"), 11);
    p.setPen(Qt::black);
    centredText(p, label, QStringLiteral("Content"), 0, width, 14);
    centredText(p, address, QStringLiteral("www.quillmoor.example"), 0, width, 27);
    centredText(p, label, QStringLiteral("Code"), 0, width, 46);
    centredText(p, address, QStringLiteral("code.wordhoard.example"), 0, width, 59);

    // The emblem: a double frame holding ten figures in rows of 1 to 4.
    const QRectF frame(30.5, 76.5, 120, 120);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(frame.adjusted(5, 5, -5, -5));

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const qreal figure = 22;  // height of one figure
    const qreal step = 24;    // between neighbours in a row
    const qreal rowStep = 23; // between rows
    const qreal centre = frame.center().x();
    const qreal firstBase = frame.top() + 14 + figure;
    for (int row = 0; row < 4; ++row) {
        const qreal base = firstBase + row * rowStep;
        for (int i = 0; i <= row; ++i)
            drawFigure(p, QPointF(centre + (i - row / 2.0) * step, base), figure);
    }

    // The organisation's name, in Devanagari, on two lines.
    p.setPen(Qt::black);
    const QFont devanagari = face(QStringLiteral("Lohit Devanagari"), 17);
    centredText(p, devanagari, QStringLiteral("ज्ञानदीप"), 0, width, 229);
    centredText(p, devanagari, QStringLiteral("शिक्षा मंडल"), 0, width, 259);
    return canvas.finish();
}

} // namespace

WORDHOARD_DRAWER("logo", drawLogo);
WORDHOARD_DRAWER("title", drawTitle);
WORDHOARD_DRAWER("credits", drawCredits);

} // namespace designgen
