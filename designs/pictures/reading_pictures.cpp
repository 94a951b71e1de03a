// The pictures of the reading pages, printed from one content file per page:
// the passage, and the two question pages with each question on the line of
// its answer box. The same file gives the page's answer key file, so the
// questions a learner reads and the answers the page expects always agree.
//
//   Picture = draw reading-passage content/P62.txt
//   Picture = draw reading-questions content/P62.txt 1
//   Picture = draw reading-questions content/P62.txt 2
//
// A content file (UTF-8) holds three sections. "[passage]" is the passage's
// text, a blank line between two paragraphs. "[questions 1]" and
// "[questions 2]" each start with a one-line lead-in, then one question a
// line, "N. prompt | expected answer", numbered from 1 on in box order:
// questions 1 to 10 on the first page, the rest on the second. Lines
// starting with "#" are comments.
#include "drawer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <vector>

namespace designgen {

namespace {

// Sizes in the design come in twips and a picture pixel is 15 of them, so picture sizes and box
// positions are divided by this, and blankPicture rejects a size that leaves a remainder.
constexpr int kTwipsPerPixel = 15;
// readContent fails unless [questions 1] holds exactly this many questions, so the second page
// always starts at question 11.
constexpr int kQuestionsOnFirstPage = 10;

// Type: a printed look, black on white.
const QString kFace = QStringLiteral("Liberation Serif");
constexpr int kPassagePixels = 17;
constexpr int kQuestionPixels = 14;
constexpr int kMinimumPixels = 11;
// A compile-time guard: raising kMinimumPixels above either text size stops the build instead of
// letting text be drawn below that floor.
static_assert(kPassagePixels >= kMinimumPixels && kQuestionPixels >= kMinimumPixels);

// Margins, in pixels.
constexpr qreal kPassageMargin = 14;
// Left margin of the question numbers and lead-in, and also the distance the lead-in must keep
// from the right edge.
constexpr qreal kQuestionMargin = 6;
// Space between a right-aligned question number and the start of its prompt.
constexpr qreal kNumberGap = 5;
constexpr qreal kClearOfBox = 4; // between the end of a prompt and its box

// One parsed question line; its number must equal its position counted across both pages, which
// readContent checks after parsing.
struct Question {
    int number = 0;
    QString prompt;
    QString answer;
    // The 1-based line in the content file, kept so later checks (numbering, encoding, box
    // placement) can point the message back to it.
    int line = 0;
};

// Everything readContent gathers; index 0 of leadIns and pages belongs to [questions 1] and index
// 1 to [questions 2].
struct Content {
    QString name; // as the design source gives it, for messages
    QStringList paragraphs;
    std::array<QString, 2> leadIns;
    std::array<std::vector<Question>, 2> pages;
};

// Every problem in this file ends the drawing by throwing DrawError with this message.
[[noreturn]] void fail(const QString& message) { throw DrawError(message.toStdString()); }

[[noreturn]] void failAt(const QString& file, int line, const QString& message)
{
    // Messages read as "content/P62.txt:14: ...", naming the file as the design gave it.
    fail(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message));
}

// Parses line by line into sections, then checks the whole: a non-empty passage, a lead-in and
// questions on each page, numbering from 1 and ten questions on the first page.
Content readContent(const DrawRequest& request)
{
    if (request.args.isEmpty())
        fail(QStringLiteral("a reading picture needs its content file: draw reading-... content/FILE.txt"));
    Content content;
    content.name = request.args.front();
    QFile file(QDir(request.designsDir).filePath(content.name));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot be read: %2").arg(content.name, file.errorString()));
    // Split on line feeds only; a trailing carriage return is chopped per line below, so CRLF and
    // LF files read the same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    // Number, dot, at least one blank, a prompt ending on a non-blank, a bar, then an answer
    // ending on a non-blank; "3. The fox hid in the | barn" gives 3, "The fox hid in the" and
    // "barn".
    static const QRegularExpression questionLine(QStringLiteral("^(\\d+)\\.\\s+(.*\\S)\\s*\\|\\s*(.*\\S)\\s*$"));
    enum class Section { None, Passage, Questions1, Questions2 } section = Section::None;
    // Indexed by which (0 passage, 1 and 2 the question pages), so a section header given twice
    // fails at its second appearance.
    std::array<bool, 3> seen{};
    QString paragraph;
    // Flushes the gathered paragraph; called at each header, at a blank passage line and after the
    // loop, so the last paragraph is not lost.
    auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            content.paragraphs << paragraph;
        paragraph.clear();
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString text = lines[i];
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // Tested before trimming, so only a "#" in the first column marks a comment; an indented
        // one is read as text.
        if (text.startsWith(QLatin1Char('#')))
            continue;
        const QString trimmed = text.trimmed();

        // Any line starting with "[" is a header, so an unknown name fails here instead of
        // becoming passage text.
        if (trimmed.startsWith(QLatin1Char('['))) {
            endParagraph();
            int which = -1;
            if (trimmed == QLatin1String("[passage]")) {
                section = Section::Passage;
                which = 0;
            } else if (trimmed == QLatin1String("[questions 1]")) {
                section = Section::Questions1;
                which = 1;
            } else if (trimmed == QLatin1String("[questions 2]")) {
                section = Section::Questions2;
                which = 2;
            } else {
                failAt(content.name, lineNumber,
                       QStringLiteral("unknown section %1 (sections: [passage], [questions 1], [questions 2])").arg(trimmed));
            }
            // which is 0, 1 or 2 here, since failAt never returns for an unknown header.
            if (seen[static_cast<std::size_t>(which)])
                failAt(content.name, lineNumber, QStringLiteral("section %1 stands twice").arg(trimmed));
            seen[static_cast<std::size_t>(which)] = true;
            continue;
        }

        switch (section) {
        case Section::None:
            // Blank lines before the first header are allowed; anything else is not.
            if (!trimmed.isEmpty())
                failAt(content.name, lineNumber, QStringLiteral("text before the first section"));
            break;
        case Section::Passage:
            if (trimmed.isEmpty())
                endParagraph();
            else
                paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + trimmed;
            break;
        case Section::Questions1:
        case Section::Questions2: {
            if (trimmed.isEmpty())
                break;
            const std::size_t page = section == Section::Questions1 ? 0 : 1;
            // A line without a bar is the lead-in, accepted only as the section's first non-blank
            // line; a second one, or one after a question, fails.
            if (!trimmed.contains(QLatin1Char('|'))) {
                if (!content.leadIns[page].isEmpty() || !content.pages[page].empty())
                    failAt(content.name, lineNumber,
                           QStringLiteral("a question needs \"N. prompt | expected answer\"; the lead-in is the "
                                          "section's first line"));
                content.leadIns[page] = trimmed;
                break;
            }
            const QRegularExpressionMatch match = questionLine.match(trimmed);
            if (!match.hasMatch())
                failAt(content.name, lineNumber,
                       QStringLiteral("a question needs \"N. prompt | expected answer\", both parts given"));
            Question question;
            question.number = match.captured(1).toInt();
            question.prompt = match.captured(2);
            question.answer = match.captured(3);
            question.line = lineNumber;
            // The answer key wraps fields in plain double quotes with no escaping, so a quote
            // inside an answer is refused here.
            if (question.answer.contains(QLatin1Char('"')))
                failAt(content.name, lineNumber,
                       QStringLiteral("an expected answer cannot hold a double quote: the answer key file has no way to store it"));
            content.pages[page].push_back(question);
            break;
        }
        }
    }
    endParagraph();

    // The whole: a passage, and questions numbered from 1 on in box order,
    // the first ten on the first page.
    if (content.paragraphs.isEmpty())
        fail(QStringLiteral("%1: the [passage] section holds no text").arg(content.name));
    // expected runs on across both pages, so after questions 1 to 10 the second page must begin
    // with 11.
    int expected = 1;
    for (std::size_t page = 0; page < 2; ++page) {
        if (content.pages[page].empty())
            fail(QStringLiteral("%1: [questions %2] holds no question").arg(content.name).arg(page + 1));
        if (content.leadIns[page].isEmpty())
            fail(QStringLiteral("%1: [questions %2] has no lead-in line").arg(content.name).arg(page + 1));
        for (const Question& question : content.pages[page]) {
            if (question.number != expected)
                failAt(content.name, question.line,
                       QStringLiteral("question %1 stands where question %2 belongs").arg(question.number).arg(expected));
            ++expected;
        }
    }
    // Checked after numbering, so a misnumbered question is reported by line before a wrong count.
    if (content.pages[0].size() != kQuestionsOnFirstPage)
        fail(QStringLiteral("%1: the first question page holds questions 1 to %2, not %3")
                 .arg(content.name)
                 .arg(kQuestionsOnFirstPage)
                 .arg(content.pages[0].size()));
    return content;
}

// ---- The answer key file ------------------------------------------------------

// Windows-1252 for the answer key file; nullopt for a character it lacks.
std::optional<QByteArray> toCp1252(const QString& text)
{
    // Characters below 0x80 and from 0xA0 to 0xFF are their own byte; any other is searched for
    // here, index k giving the byte 0x80 + k, with zero entries never matching.
    static const char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32 && found < 0; ++k) {
            if (kHigh[k] != 0 && kHigh[k] == u)
                found = k;
        }
        // A character found nowhere makes the whole text unencodable; answerKeyBytes reports it
        // with the question's line.
        if (found < 0)
            return std::nullopt;
        bytes += static_cast<char>(0x80 + found);
    }
    return bytes;
}

// One field a line; quoted when it holds a comma or a blank at either end,
// which an unquoted field would lose.
QByteArray answerKeyBytes(const Content& content)
{
    // One line per question, page 1 then page 2, each ending in CR LF, so line i of the file is
    // the answer to question i.
    QByteArray bytes;
    for (const auto& page : content.pages) {
        for (const Question& question : page) {
            const std::optional<QByteArray> field = toCp1252(question.answer);
            if (!field)
                failAt(content.name, question.line,
                       QStringLiteral("the expected answer holds a character that Windows-1252 lacks"));
            // The parser's pattern drops blanks around an answer, so for parsed content a comma is
            // what brings the quotes: red, blue becomes "red, blue".
            const bool quoted = field->contains(',') || field->startsWith(' ') || field->endsWith(' ');
            bytes += quoted ? '"' + *field + '"' : *field;
            bytes += "\r\n";
        }
    }
    return bytes;
}

// The first three bytes of the window's Caption text, read as Latin-1, name the answer key file; a
// caption that is missing, not text or shorter than three bytes fails.
QString pageKey(const desc::Element& window)
{
    const desc::Property* caption = window.find("Caption");
    const auto* text = caption ? std::get_if<desc::Text>(&caption->value) : nullptr;
    if (!text || text->bytes.size() < 3)
        fail(QStringLiteral("the window has no caption to take its page key from"));
    return QString::fromLatin1(text->bytes.substr(0, 3));
}

// Writes the answer key to the data folder's txt/ under the page key plus ".txt".
void writeAnswerKey(const DrawRequest& request, const Content& content)
{
    const QByteArray bytes = answerKeyBytes(content);
    const QString folder = QDir(request.dataDir).filePath(QStringLiteral("txt"));
    const QString path = QDir(folder).filePath(pageKey(request.window) + QStringLiteral(".txt"));
    QFile existing(path);
    // An identical file is left untouched, so its modification time changes only when the answers
    // do.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return; // as it stands: leave the file and its time alone
    // Closed before the same path is opened again for writing below.
    existing.close();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("%1: cannot make the folder").arg(folder));
    QFile file(path);
    // A short write counts as a failure, as does a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString()));
}

// ---- Drawing --------------------------------------------------------------------

QFont face(int pixels, bool bold = false)
{
    // Pixel sizes keep the text the same size whatever the screen's resolution.
    QFont font(kFace);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QImage blankPicture(const DrawRequest& request)
{
    const desc::Rect rect = windowRect(request.window, request.image);
    // A 4500 x 3000 twip picture becomes 300 x 200 pixels; 4510 twips wide, or any size of zero or
    // less, fails.
    if (rect.width % kTwipsPerPixel != 0 || rect.height % kTwipsPerPixel != 0 || rect.width <= 0 || rect.height <= 0)
        fail(QStringLiteral("a reading picture needs a size of whole pixels (15 twips each), not %1 x %2 twips")
                 .arg(rect.width)
                 .arg(rect.height));
    QImage image(rect.width / kTwipsPerPixel, rect.height / kTwipsPerPixel, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The words of a paragraph in lines no wider than `width`.
QStringList wrap(const QString& paragraph, const QFontMetricsF& metrics, qreal width)
{
    // Greedy wrap: words are added while the line fits, splitting only at single spaces between
    // words.
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is taken even when too wide on its own, so an over-long word
        // becomes its own line, which drawPassage then rejects.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QImage drawPassage(const DrawRequest& request)
{
    const Content content = readContent(request);
    QImage image = blankPicture(request);
    const QFont font = face(kPassagePixels);
    const QFontMetricsF metrics(font);
    const qreal width = image.width() - 2 * kPassageMargin;
    // Rounded up to whole pixels so every line starts on the same spacing.
    const qreal lineHeight = std::ceil(metrics.lineSpacing());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Starts two pixels above the margin; each line's top is turned into a baseline by adding the
    // ascent below.
    qreal top = kPassageMargin - 2;
    for (const QString& paragraph : content.paragraphs) {
        for (const QString& line : wrap(paragraph, metrics, width)) {
            if (metrics.horizontalAdvance(line) > width)
                fail(QStringLiteral("%1: the word \"%2\" is too wide for the passage picture").arg(content.name, line));
            painter.drawText(QPointF(kPassageMargin, top + metrics.ascent()), line);
            top += lineHeight;
        }
        // Half a line, rounded, between paragraphs: a 20-pixel line height gives a 10-pixel gap.
        top += std::round(lineHeight / 2); // between paragraphs
    }
    // Removes the gap added after the last paragraph; the passage may then reach within half a
    // margin, 7 pixels, of the bottom.
    const qreal bottom = top - std::round(lineHeight / 2);
    if (bottom > image.height() - kPassageMargin / 2)
        fail(QStringLiteral("%1: the passage needs %2 pixels but its picture is %3 high")
                 .arg(content.name)
                 .arg(bottom + kPassageMargin / 2)
                 .arg(image.height()));
    return image;
}

// Counts elements named Text1 at any depth below the window, the window itself included.
int countAnswerBoxes(const desc::Element& element)
{
    int count = element.name == "Text1" ? 1 : 0;
    for (const desc::Element& child : element.children)
        count += countAnswerBoxes(child);
    return count;
}

QImage drawQuestions(const DrawRequest& request)
{
    const Content content = readContent(request);
    // pageGiven first says whether a page argument exists, then toInt overwrites it with whether
    // that argument parsed as a number.
    bool pageGiven = request.args.size() == 2;
    const int pageNumber = pageGiven ? request.args[1].toInt(&pageGiven) : 0;
    if (!pageGiven || (pageNumber != 1 && pageNumber != 2))
        fail(QStringLiteral("reading-questions needs the content file and the question page, 1 or 2"));
    // The boxes must match the questions of both pages, even though only one page is drawn.
    const int boxes = countAnswerBoxes(request.window);
    const int questions = static_cast<int>(content.pages[0].size() + content.pages[1].size());
    if (boxes != questions)
        fail(QStringLiteral("%1: %2 questions for %3 answer boxes").arg(content.name).arg(questions).arg(boxes));
    // Written before drawing; both question pictures produce the same bytes, so the second call
    // finds the file unchanged and leaves it.
    writeAnswerKey(request, content);

    QImage image = blankPicture(request);
    const desc::Rect picture = windowRect(request.window, request.image);
    // Twips to picture pixels: a box left of 3300 twips in a picture starting at 300 lies at 200
    // pixels.
    const auto toPictureX = [&](int twips) { return qreal(twips - picture.left) / kTwipsPerPixel; };
    const auto toPictureY = [&](int twips) { return qreal(twips - picture.top) / kTwipsPerPixel; };

    const QFont leadInFont = face(kQuestionPixels, true);
    const QFont promptFont = face(kQuestionPixels);
    const QFontMetricsF leadInMetrics(leadInFont);
    const QFontMetricsF promptMetrics(promptFont);
    const auto& page = content.pages[static_cast<std::size_t>(pageNumber - 1)];
    // Measured on the page's last number, "10." on page 1, so every number right-aligns to one
    // column and every prompt starts at the same x.
    const qreal numberWidth = promptMetrics.horizontalAdvance(QString::number(page.back().number) + QLatin1Char('.'));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);

    // The lead-in, above the first question's box.
    const QString& leadIn = content.leadIns[static_cast<std::size_t>(pageNumber - 1)];
    // Question n's box is Text1 with index n - 1, so the lead-in of page 2 is placed against
    // Text1(10).
    const desc::Element* firstBox = findElement(request.window, "Text1", static_cast<std::uint16_t>(page.front().number - 1));
    if (!firstBox)
        fail(QStringLiteral("%1: question %2 has no answer box Text1(%3)").arg(content.name).arg(page.front().number).arg(page.front().number - 1));
    const qreal leadInTop = 4;
    // The lead-in sits 4 pixels from the top and must end above the top of the first question's
    // box.
    if (leadInTop + leadInMetrics.height() > toPictureY(windowRect(request.window, *firstBox).top))
        fail(QStringLiteral("%1: no room for the lead-in above the box of question %2")
                 .arg(content.name)
                 .arg(page.front().number));
    if (kQuestionMargin + leadInMetrics.horizontalAdvance(leadIn) > image.width() - kQuestionMargin)
        fail(QStringLiteral("%1: the lead-in of question page %2 is too wide for its picture").arg(content.name).arg(pageNumber));
    painter.setFont(leadInFont);
    painter.drawText(QPointF(kQuestionMargin, leadInTop + leadInMetrics.ascent()), leadIn);

    // Each question on the line of its box, ending left of it.
    painter.setFont(promptFont);
    for (const Question& question : page) {
        const auto boxIndex = static_cast<std::uint16_t>(question.number - 1);
        const desc::Element* box = findElement(request.window, "Text1", boxIndex);
        if (!box)
            failAt(content.name, question.line,
                   QStringLiteral("question %1 has no answer box Text1(%2)").arg(question.number).arg(boxIndex));
        const desc::Rect boxRect = windowRect(request.window, *box);
        const qreal centre = toPictureY(boxRect.top + boxRect.height / 2);
        // Centres the text's ascent-to-descent span on the box: centre 40, ascent 13 and descent 3
        // give a baseline of 45.
        const qreal baseline = std::round(centre + (promptMetrics.ascent() - promptMetrics.descent()) / 2);
        if (baseline - promptMetrics.ascent() < 0 || baseline + promptMetrics.descent() > image.height())
            failAt(content.name, question.line,
                   QStringLiteral("the box of question %1 does not lie beside the picture").arg(question.number));

        const QString number = QString::number(question.number) + QLatin1Char('.');
        const qreal promptLeft = kQuestionMargin + numberWidth + kNumberGap;
        const qreal promptRight = promptLeft + promptMetrics.horizontalAdvance(question.prompt);
        const qreal boxLeft = toPictureX(boxRect.left);
        // The prompt must end kClearOfBox pixels before its box starts, or the box would cover it.
        if (promptRight > boxLeft - kClearOfBox)
            failAt(content.name, question.line,
                   QStringLiteral("question %1 (\"%2\") ends %3 pixels into the picture and runs under its box "
                                  "Text1(%4), which starts at %5: shorten it")
                       .arg(question.number)
                       .arg(question.prompt)
                       .arg(std::ceil(promptRight))
                       .arg(boxIndex)
                       .arg(boxLeft));
        // Each number is right-aligned to kQuestionMargin + numberWidth, so "9." and "10." end in
        // the same column.
        painter.drawText(QPointF(kQuestionMargin + numberWidth - promptMetrics.horizontalAdvance(number), baseline), number);
        painter.drawText(QPointF(promptLeft, baseline), question.prompt);
    }
    return image;
}

// Registers the drawers under the names a design's "Picture = draw ..." line uses.
WORDHOARD_DRAWER("reading-passage", drawPassage);
WORDHOARD_DRAWER("reading-questions", drawQuestions);

} // namespace

} // namespace designgen
