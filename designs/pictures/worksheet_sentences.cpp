// The worksheet picture of numbered sentences with one blank each, drawn
// from a content file so that the picture and the answer key agree:
//
//     Picture = draw sentences content/Pg2.txt
//
// The content file holds one sentence per answer box, in box order, with
// the answer in square brackets where the blank goes:
//
//     I played football with my cousins [yesterday].
//
// Each sentence is drawn on the line of its box (Text1 element i), its blank
// an underline exactly under the box, so the box covers it; the text before
// the blank must end left of the box and the text after it must fit in the
// picture. The answers go to the data folder's txt/ + page key + .txt, one
// field per line, so the page reads the very words the picture asks for.
#include "drawer.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace designgen {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kFontPixels = 15;
const QString kFamily = QStringLiteral("Liberation Serif");
constexpr int kNumberRight = 32;  // the numbers end here
constexpr int kTextLeft = 40;     // the sentences start here
constexpr int kMinimumGap = 3;    // between a text and the blank
constexpr int kRightMargin = 4;

struct Sentence {
    int line = 0;     // in the content file, for messages
    QString before;   // the text before the blank
    QString answer;   // the bracketed answer
    QString after;    // the text after it
};

[[noreturn]] void fail(const QString& message) { throw DrawError(message.toStdString()); }

std::vector<Sentence> readSentences(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot open the content file").arg(path));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression blank(QStringLiteral("^([^\\[\\]]*)\\[([^\\[\\]]*)\\]([^\\[\\]]*)$"));
    std::vector<Sentence> sentences;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = lines[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch match = blank.match(text);
        if (!match.hasMatch())
            fail(QStringLiteral("%1:%2: a sentence needs exactly one [answer]").arg(path).arg(i + 1));
        if (match.captured(2).contains(QLatin1Char('"')))
            fail(QStringLiteral("%1:%2: an answer cannot hold a double quote").arg(path).arg(i + 1));
        sentences.push_back({i + 1, match.captured(1).trimmed(), match.captured(2), match.captured(3).trimmed()});
    }
    return sentences;
}

// The text after a blank keeps a blank before a word, none before punctuation.
QString spacedAfter(const QString& after)
{
    if (after.isEmpty() || after.front().isPunct())
        return after;
    return QLatin1Char(' ') + after;
}

// One field of the answer key file: quoted when the reader would otherwise
// split it (a comma), lose it (empty) or trim it (blanks at either end).
QString keyField(const QString& answer)
{
    const bool quote = answer.isEmpty() || answer.contains(QLatin1Char(',')) || answer.front().isSpace()
        || answer.back().isSpace();
    return quote ? QLatin1Char('"') + answer + QLatin1Char('"') : answer;
}

// Windows-1252 bytes of a text; fails for a character the code page lacks.
QByteArray toCp1252(const QString& text, const QString& what)
{
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QByteArray bytes;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i) {
            if (high[i] == c && c != 0)
                found = i;
        }
        if (found < 0)
            fail(QStringLiteral("%1: the character U+%2 has no Windows-1252 byte").arg(what).arg(int(c), 4, 16, QLatin1Char('0')));
        bytes += static_cast<char>(0x80 + found);
    }
    return bytes;
}

QString pageKeyOf(const desc::Element& window)
{
    const desc::Property* caption = window.find("Caption");
    if (!caption)
        fail(QStringLiteral("the window has no caption, so no page key to name its answer key file"));
    const std::string& bytes = std::get<desc::Text>(caption->value).bytes;
    return QString::fromLatin1(bytes.substr(0, 3));
}

void writeAnswerKey(const QString& dataDir, const QString& pageKey, const std::vector<Sentence>& sentences,
                    const QString& contentPath)
{
    if (dataDir.isEmpty())
        return;
    QString text;
    for (const Sentence& sentence : sentences)
        text += keyField(sentence.answer) + QStringLiteral("\r\n");
    const QByteArray bytes = toCp1252(text, contentPath);
    const QString path = dataDir + QStringLiteral("/txt/") + pageKey + QStringLiteral(".txt");
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    existing.close();
    QDir().mkpath(dataDir + QStringLiteral("/txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("%1: cannot write the answer key file").arg(path));
}

QImage drawSentences(const DrawRequest& request)
{
    if (request.args.size() != 1)
        fail(QStringLiteral("sentences: give the content file, e.g. 'draw sentences content/Pg2.txt'"));
    const QString contentPath = request.designsDir + QLatin1Char('/') + request.args[0];
    const std::vector<Sentence> sentences = readSentences(contentPath);

    const desc::Rect picture = windowRect(request.window, request.image);
    if (picture.width % kTwipsPerPixel != 0 || picture.height % kTwipsPerPixel != 0)
        fail(QStringLiteral("sentences: the picture's size must be whole pixels (%1 x %2 twips)")
                 .arg(picture.width).arg(picture.height));
    const int width = picture.width / kTwipsPerPixel;
    const int height = picture.height / kTwipsPerPixel;

    const int boxes = [&] {
        int n = 0;
        while (findElement(request.window, "Text1", static_cast<std::uint16_t>(n)))
            ++n;
        return n;
    }();
    if (boxes != static_cast<int>(sentences.size()))
        fail(QStringLiteral("%1: %2 sentences for %3 answer boxes").arg(contentPath).arg(sentences.size()).arg(boxes));

    QFont text(kFamily);
    text.setPixelSize(kFontPixels);
    text.setStyleStrategy(QFont::PreferAntialias);
    if (QFontInfo(text).family() != kFamily)
        fail(QStringLiteral("sentences: the font '%1' is not installed (fonts-liberation2)").arg(kFamily));
    QFont number = text;
    number.setBold(true);
    const QFontMetrics metrics(text);
    const QFontMetrics numberMetrics(number);

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);

    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const Sentence& sentence = sentences[i];
        const auto where = [&](const QString& fault) {
            return QStringLiteral("%1:%2: %3").arg(contentPath).arg(sentence.line).arg(fault);
        };
        const desc::Element* boxElement = findElement(request.window, "Text1", static_cast<std::uint16_t>(i));
        const desc::Rect box = windowRect(request.window, *boxElement);
        const int left = (box.left - picture.left) / kTwipsPerPixel;
        const int top = (box.top - picture.top) / kTwipsPerPixel;
        const int boxWidth = box.width / kTwipsPerPixel;
        const int boxHeight = box.height / kTwipsPerPixel;
        if (left < kNumberRight + kMinimumGap || left + boxWidth > width || top < 0 || top + boxHeight > height)
            fail(where(QStringLiteral("box %1 does not lie on the picture's writing area").arg(i)));

        // The line's baseline centres the text on the box, as the box centres its own.
        const int baseline = top + (boxHeight + metrics.ascent() - metrics.descent()) / 2;
        if (baseline - metrics.ascent() < 0 || baseline + metrics.descent() > height)
            fail(where(QStringLiteral("the line of box %1 does not fit in the picture").arg(i)));

        const QString numberText = QStringLiteral("%1.").arg(i + 1);
        painter.setFont(number);
        painter.drawText(kNumberRight - numberMetrics.horizontalAdvance(numberText), baseline, numberText);

        painter.setFont(text);
        if (!sentence.before.isEmpty()) {
            const int end = kTextLeft + metrics.horizontalAdvance(sentence.before);
            if (end + kMinimumGap > left)
                fail(where(QStringLiteral("the text before the blank ends at %1 px, past box %2 at %3 px")
                               .arg(end).arg(i).arg(left)));
            painter.drawText(kTextLeft, baseline, sentence.before);
        }
        painter.drawLine(left, baseline + 3, left + boxWidth - 1, baseline + 3);
        const QString after = spacedAfter(sentence.after);
        const int afterLeft = left + boxWidth + 2;
        if (afterLeft + metrics.horizontalAdvance(after) > width - kRightMargin)
            fail(where(QStringLiteral("the text after the blank runs off the picture")));
        painter.drawText(afterLeft, baseline, after);
    }
    painter.end();

    writeAnswerKey(request.dataDir, pageKeyOf(request.window), sentences, contentPath);
    return image;
}

} // namespace

WORDHOARD_DRAWER("sentences", drawSentences);

} // namespace designgen
