// The design source parser. A source is read line by line: the indentation
// gives each line its owner (two blanks per level), an owner's properties
// come before its children, and the media player's settings stand one level
// below its ControlData line.
#include "source.h"

#include "cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace designgen {

namespace {

// Maps each element kind to the word written in a source. kindOfWord reads the table one way and
// kindWord the other, and the word "control" stands for the Outside kind.
constexpr std::pair<desc::Kind, const char*> kKindWords[] = {
    {desc::Kind::Window, "window"},   {desc::Kind::Label, "label"},
    {desc::Kind::TextBox, "textbox"}, {desc::Kind::Frame, "frame"},
    {desc::Kind::CommandButton, "button"}, {desc::Kind::OptionButton, "option"},
    {desc::Kind::ListBox, "listbox"}, {desc::Kind::Timer, "timer"},
    {desc::Kind::Image, "image"},     {desc::Kind::Outside, "control"},
};

// Scans the table in order and needs an exact, case-sensitive match, so "Label" or "Window" is not
// a kind word.
std::optional<desc::Kind> kindOfWord(const QString& word)
{
    for (const auto& [kind, name] : kKindWords)
        if (word == QLatin1String(name))
            return kind;
    return std::nullopt;
}

// Gives two uppercase hex digits after 0x, so code 10 reads 0x0A. Property codes are shown this
// way in the error for properties out of order.
QString hexCode(std::uint8_t code)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

// Pads to at least four uppercase digits, so 0x41 becomes U+0041, while 0x1F600 keeps its five
// digits as U+1F600.
QString codePoint(char32_t code)
{
    QString hex = QString::number(static_cast<uint>(code), 16).toUpper();
    while (hex.size() < 4)
        hex.prepend(QLatin1Char('0'));
    return QStringLiteral("U+") + hex;
}

// A fault in a value, turned into a SourceError with the line by the parser.
struct ValueError {
    QString message;
};

// Throws rather than returns, so the value readers below need no error results. The Parser wraps
// its calls to them in try blocks that turn a ValueError into a SourceError carrying the line
// number.
[[noreturn]] void bad(const QString& message)
{
    throw ValueError{message};
}

// Reads the parts of one value from left to right.
class Scanner {
public:
    // Keeps only a view, so the string given must outlive the scanner. Each reader starts at pos_
    // and leaves pos_ just after what it consumed, so the calls must come in the order the value
    // is written.
    explicit Scanner(QStringView text) : s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }

    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_] == QLatin1Char(' '))
            ++pos_;
    }

    // A double-quoted text with the escapes \" and \\.
    QString text()
    {
        // Blanks may come before the opening quote; any other character there is an error.
        skipBlanks();
        if (atEnd() || s_[pos_] != QLatin1Char('"'))
            bad(QStringLiteral("a text is written in double quotes"));
        ++pos_;
        QString out;
        while (true) {
            if (atEnd())
                bad(QStringLiteral("the text has no closing quote"));
            const QChar c = s_[pos_++];
            if (c == QLatin1Char('"'))
                return out;
            // A backslash must be followed by a quote or another backslash. The escaped character
            // is kept and the backslash is dropped, so an escaped quote ends up in the text
            // instead of closing it.
            if (c == QLatin1Char('\\')) {
                if (atEnd() || (s_[pos_] != QLatin1Char('"') && s_[pos_] != QLatin1Char('\\')))
                    bad(QStringLiteral("only \\\" and \\\\ are escapes in a text"));
                out.append(s_[pos_++]);
                continue;
            }
            out.append(c);
        }
    }

    // The characters up to the next comma or the end, blanks trimmed.
    QString field()
    {
        // Leaves pos_ on the comma or at the end, so the caller must call comma() to step past it.
        // An empty field yields an empty string, which the number readers then reject.
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_] != QLatin1Char(','))
            ++pos_;
        return s_.mid(start, pos_ - start).trimmed().toString();
    }

    void comma()
    {
        skipBlanks();
        if (atEnd() || s_[pos_] != QLatin1Char(','))
            bad(QStringLiteral("a comma must follow"));
        ++pos_;
    }

    // Allows only trailing blanks after a value. A stray second text or a trailing comma is
    // reported with the leftover characters.
    void end()
    {
        skipBlanks();
        if (!atEnd())
            bad(QStringLiteral("\"%1\" follows the value").arg(s_.mid(pos_).toString()));
    }

private:
    QStringView s_;
    qsizetype pos_ = 0;
};

// Returns false for an empty word, which rejects inputs such as "0x" or "-" once their prefix is
// cut off. Signs, dots and blanks all fail, and base is only ever 10 or 16 here.
bool allDigits(const QString& word, int base)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool hex = (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!(digit || (base == 16 && hex)))
            return false;
    }
    return true;
}

// A whole number from 0 to max: decimal, or hex after 0x.
std::uint64_t unsignedNumber(const QString& word, std::uint64_t max, const QString& what)
{
    // Only a 0x or 0X prefix switches to hex, so "0x1F" and "31" both give 31. Anything else is
    // read as decimal.
    const bool hex = word.startsWith(QLatin1String("0x")) || word.startsWith(QLatin1String("0X"));
    const QString digits = hex ? word.mid(2) : word;
    // The 20-digit cap turns away overlong words before conversion. A 20-digit value above the
    // 64-bit range still fails through ok being false and is reported as beyond max.
    if (!allDigits(digits, hex ? 16 : 10) || digits.size() > 20)
        bad(QStringLiteral("%1 \"%2\" is not a whole number (decimal, or hex after 0x)").arg(what, word));
    bool ok = false;
    const std::uint64_t value = digits.toULongLong(&ok, hex ? 16 : 10);
    if (!ok || value > max)
        bad(QStringLiteral("%1 %2 is beyond its largest value %3").arg(what, word).arg(max));
    return value;
}

std::int64_t signedNumber(const QString& word, std::int64_t min, std::int64_t max, const QString& what)
{
    // A leading minus is the only sign accepted, so "+5" fails allDigits. At most 18 digits keeps
    // the magnitude below the int64 limit, so neither toLongLong nor the negation can overflow.
    const bool negative = word.startsWith(QLatin1Char('-'));
    const QString digits = negative ? word.mid(1) : word;
    if (!allDigits(digits, 10) || digits.size() > 18)
        bad(QStringLiteral("%1 \"%2\" is not a whole decimal number").arg(what, word));
    const std::int64_t value = negative ? -digits.toLongLong() : digits.toLongLong();
    if (value < min || value > max)
        bad(QStringLiteral("%1 %2 lies outside %3 to %4").arg(what, word).arg(min).arg(max));
    return value;
}

std::string windows1252(const QString& text, const QString& what)
{
    // firstUnencodable names the first character outside the code page so the message can show it.
    // The result of encodeCp1252 is dereferenced only after that check found no such character.
    if (const auto missing = firstUnencodable(text))
        bad(QStringLiteral("%1 holds the character %2 (\"%3\"), which Windows-1252 cannot hold")
                .arg(what, codePoint(*missing), QString::fromUcs4(&*missing, 1)));
    return *encodeCp1252(text);
}

// A text property is exactly one quoted text with nothing after it. The 65535 limit counts encoded
// bytes, so it applies after the Windows-1252 conversion.
desc::Text textValue(const QString& value, const QString& name)
{
    Scanner scan(value);
    const QString text = scan.text();
    scan.end();
    if (text.isEmpty())
        bad(QStringLiteral("an empty text is not stored; leave %1 out").arg(name));
    std::string bytes = windows1252(text, name);
    if (bytes.size() > 0xFFFF)
        bad(QStringLiteral("%1 is longer than 65535 bytes").arg(name));
    return desc::Text{std::move(bytes)};
}

// Only the exact lowercase words are accepted; "True" or "1" are errors.
bool flagValue(const QString& value, const QString& name)
{
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    bad(QStringLiteral("%1 is true or false, not \"%2\"").arg(name, value));
}

// Needs a lowercase 0x prefix plus eight hex digits, 10 characters in all. So 0x000000FF passes
// while 0xFF and 0X000000FF fail, and eight hex digits always fit in 32 bits.
std::uint32_t colourValue(const QString& value, const QString& name)
{
    if (!value.startsWith(QLatin1String("0x")) || value.size() != 10 || !allDigits(value.mid(2), 16))
        bad(QStringLiteral("%1 is a colour, written 0x and eight hex digits (0x00BBGGRR), not \"%2\"").arg(name, value));
    return static_cast<std::uint32_t>(value.mid(2).toULong(nullptr, 16));
}

// Rect and ClientRect share this reader. The caller passes bounds that match the field type
// (16-bit for Rect, 32-bit for ClientRect), so the cast to Field never narrows a checked value.
// For example, "120, 240, 1215, 495" gives four trimmed fields, each checked against those bounds.
template <typename Rectangle>
Rectangle rectangleValue(const QString& value, const QString& name, std::int64_t min, std::int64_t max)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4)
        bad(QStringLiteral("%1 is four numbers: left, top, width, height").arg(name));
    // Names each part in an error, such as "Rect width".
    static const char* const kParts[] = {"left", "top", "width", "height"};
    std::int64_t numbers[4];
    for (int i = 0; i < 4; ++i)
        numbers[i] = signedNumber(parts[i].trimmed(), min, max,
                                  QStringLiteral("%1 %2").arg(name, QLatin1String(kParts[i])));
    using Field = decltype(Rectangle{}.left);
    return Rectangle{static_cast<Field>(numbers[0]), static_cast<Field>(numbers[1]), static_cast<Field>(numbers[2]),
                     static_cast<Field>(numbers[3])};
}

// Points with at most four decimals, as points x 10000.
std::uint32_t pointSize(const QString& word)
{
    // For "9.75", the whole part is 9 and the decimals are 75, padded to 7500, giving 9*10000+7500
    // = 97500. A bare "12" gives 120000, while "12." and ".5" fail because one part is empty.
    const qsizetype dot = word.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? word : word.left(dot);
    QString decimals = dot < 0 ? QString() : word.mid(dot + 1);
    // Six whole digits keep the product well inside uint64 before the range check below.
    if (!allDigits(whole, 10) || (dot >= 0 && !allDigits(decimals, 10)) || whole.size() > 6)
        bad(QStringLiteral("the font size \"%1\" is not a number of points such as 9.75").arg(word));
    if (decimals.size() > 4)
        bad(QStringLiteral("the font size %1 has more than four decimals").arg(word));
    while (decimals.size() < 4)
        decimals.append(QLatin1Char('0'));
    const std::uint64_t size = whole.toULongLong() * 10000 + decimals.toULongLong();
    // Zero is rejected. The largest size accepted is the uint32 maximum over 10000, that is
    // 429496.7295 points.
    if (size == 0 || size > std::numeric_limits<std::uint32_t>::max())
        bad(QStringLiteral("the font size %1 lies outside 0.0001 to 429496 points").arg(word));
    return static_cast<std::uint32_t>(size);
}

// A font reads as a quoted name, then size, weight, character set and style, separated by commas;
// for example "Face", 8.25, 400, 0, 0. Each field is range-checked to its width.
desc::Font fontValue(const QString& value)
{
    Scanner scan(value);
    desc::Font font;
    // Every font parsed from a source gets version 1; the source syntax has no way to write
    // another.
    font.version = 1;
    font.name = windows1252(scan.text(), QStringLiteral("the font name"));
    // The name limit counts encoded bytes, from 1 to 255.
    if (font.name.empty() || font.name.size() > 255)
        bad(QStringLiteral("a font name has 1 to 255 bytes"));
    scan.comma();
    font.size = pointSize(scan.field());
    scan.comma();
    font.weight = static_cast<std::uint16_t>(unsignedNumber(scan.field(), 0xFFFF, QStringLiteral("the font weight")));
    scan.comma();
    font.charset =
        static_cast<std::uint16_t>(unsignedNumber(scan.field(), 0xFFFF, QStringLiteral("the character set")));
    scan.comma();
    font.style = static_cast<std::uint8_t>(unsignedNumber(scan.field(), 0xFF, QStringLiteral("the style flags")));
    scan.end();
    return font;
}

// Reads four blank-separated bytes of exactly two hex digits each, in the written order. So "01 00
// 42 00" yields 0x01, 0x00, 0x42, 0x00, and extra blanks between them are ignored.
std::array<std::uint8_t, 4> fourBytes(const QString& value, const QString& name)
{
    const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::array<std::uint8_t, 4> bytes{};
    if (parts.size() != 4)
        bad(QStringLiteral("%1 is four hex bytes such as 01 00 42 00").arg(name));
    for (int i = 0; i < 4; ++i) {
        if (parts[i].size() != 2 || !allDigits(parts[i], 16))
            bad(QStringLiteral("%1: \"%2\" is not a hex byte of two digits").arg(name, parts[i]));
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(parts[i].toUInt(nullptr, 16));
    }
    return bytes;
}

// Returns nullopt instead of throwing, so the caller can word the error. The first three groups
// are stored least significant byte first and the last two byte by byte as written:
// {3F2504E0-4F89-11D3-9A0C-0305E82C3301} gives E0 04 25 3F, 89 4F, D3 11, then 9A 0C 03 05 E8 2C
// 33 01. formatGuid reverses this layout.
std::optional<desc::Guid> parseGuid(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\{([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\\}$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    desc::Guid guid{};
    const std::uint32_t first = match.captured(1).toUInt(nullptr, 16);
    const auto second = static_cast<std::uint16_t>(match.captured(2).toUInt(nullptr, 16));
    const auto third = static_cast<std::uint16_t>(match.captured(3).toUInt(nullptr, 16));
    for (int i = 0; i < 4; ++i)
        guid[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(first >> (8 * i));
    guid[4] = static_cast<std::uint8_t>(second);
    guid[5] = static_cast<std::uint8_t>(second >> 8);
    guid[6] = static_cast<std::uint8_t>(third);
    guid[7] = static_cast<std::uint8_t>(third >> 8);
    const QString rest = match.captured(4) + match.captured(5);
    for (int i = 0; i < 8; ++i)
        guid[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(rest.mid(2 * i, 2).toUInt(nullptr, 16));
    return guid;
}

// The media player's settings block, open while its lines are read.
struct PlayerBlock {
    int line = 0;          // the ControlData line
    std::size_t next = 0;  // the setting expected next; kMediaSettingCount: Extent
    bool done = false;     // Extent read
    // Filled one setting at a time by takeSetting. It is encoded into the ControlData value only
    // by closePlayer.
    desc::MediaSettings settings;
    // Line of the Extent setting, set when Extent is read.
    int extentLine = 0;
};

// Converts one player setting by its declared type. Text settings go through toStdString and so
// are kept as UTF-8, with no Windows-1252 check, unlike text properties.
desc::MediaValue settingValue(const QString& value, const desc::MediaSettingInfo& info)
{
    const QString name = QLatin1String(info.name);
    switch (info.type) {
    case desc::MediaType::Text: {
        Scanner scan(value);
        const QString text = scan.text();
        scan.end();
        return text.toStdString();
    }
    case desc::MediaType::Real: {
        const std::string word = value.toStdString();
        double number = 0;
        // from_chars must consume the whole word, so "0.5x" or " 1" fail. Words such as inf or nan
        // that parse are still rejected as not finite.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number) || word.empty())
            bad(QStringLiteral("%1 is a number such as 1 or 0.5, not \"%2\"").arg(name, value));
        return number;
    }
    case desc::MediaType::Int32:
        return static_cast<std::int32_t>(
            signedNumber(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), name));
    case desc::MediaType::Boolean:
        return flagValue(value, name);
    }
    bad(QStringLiteral("%1 has an unknown type").arg(name));
}

// Parse state of an element whose lines are still being read. It holds the element's place in the
// tree (path of child indexes from the window), its index into design_.lines (order), and the
// counters that enforce property order. lastCode is -1 until the first coded property is read.
struct Open {
    desc::Element* element = nullptr;
    std::vector<std::size_t> path;
    std::size_t order = 0;
    int headerLines = 0;         // the window's ObjectId and InterfaceId read
    // Set by the first child element. From then on, a property line for this element is an error.
    bool childrenStarted = false;
    int lastCode = -1;
    int lastCodeLine = 0;
    // Becomes true once ProgId is read. A control needs it before any coded property.
    bool progId = false;
    // Present while a ControlData player block is taking settings.
    std::optional<PlayerBlock> player;
};

// The position of the first tab that stands outside a quoted text, or -1.
qsizetype tabOutsideText(const QString& line)
{
    // Inside quotes, a backslash skips the next character, so an escaped quote does not end the
    // quoted span. Tabs inside texts are therefore allowed.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('\t'))
            return i;
    }
    return -1;
}

struct RawLine {
    // The physical line number; blank and comment lines still count toward it.
    int number = 0;
    // The indentation in blanks divided by two.
    int level = 0;
    QString text; // without indentation and trailing blanks
};

// Parses one source in a single pass. stack_ holds the open elements from the window down, and
// each line adds a setting to the innermost player block, a property to its owner, or a new child
// element. The checks over the whole window run only after every line is taken.
class Parser {
public:
    Parser(const QString& file, const QByteArray& bytes) : file_(file), bytes_(bytes) {}

    // The steps run in this order for a reason. closePlayer must see a block still open at the end
    // of the file, and the header check needs all lines taken. gather collects element pointers
    // only once no more children are pushed, since a push into a children vector may move its
    // elements.
    SourceDesign run()
    {
        design_.file = file_;
        const std::vector<RawLine> lines = splitLines();
        for (const RawLine& line : lines)
            take(line);
        // Reached when the input holds only blank or comment lines, since then startWindow never
        // ran.
        if (stack_.empty())
            fault(1, QStringLiteral("the file holds no window; it starts with a line such as \"window Form1 #0\""));
        closePlayer();
        if (stack_.front().headerLines < 2)
            fault(design_.lines.front().line, QStringLiteral("the window's first two lines are its ObjectId and InterfaceId"));
        gather(design_.description.window);
        checkWhole();
        return std::move(design_);
    }

private:
    QString file_;
    QByteArray bytes_;
    SourceDesign design_;
    std::vector<Open> stack_; // stack_[i] is the open element at level i
    std::vector<const desc::Element*> order_; // every element in stream order, gathered once parsed

    // Walks the tree parent first, then children in order. This is the order in which startWindow
    // and takeElement appended to design_.lines, so order_[i] and design_.lines[i] describe the
    // same element.
    void gather(const desc::Element& e)
    {
        order_.push_back(&e);
        for (const desc::Element& child : e.children)
            gather(child);
    }

    // Every parse error ends here, as a SourceError carrying the file and the line.
    [[noreturn]] void fault(int line, const QString& message) const
    {
        throw SourceError(file_, line, message);
    }

    // Splits on newlines, drops a trailing carriage return, and decodes each line on its own, so
    // invalid UTF-8 is reported at its own line. Blank lines and lines whose first non-blank is #
    // are dropped but still count toward the line numbers.
    std::vector<RawLine> splitLines()
    {
        std::vector<RawLine> lines;
        QByteArrayView rest(bytes_);
        // A UTF-8 byte-order mark at the very start is skipped.
        if (rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        int number = 0;
        // The number == 0 term lets an empty input run the loop once. A trailing newline leaves
        // rest empty, so no extra empty line follows it.
        while (!rest.isEmpty() || number == 0) {
            ++number;
            const qsizetype end = rest.indexOf('\n');
            QByteArrayView raw = end < 0 ? rest : rest.first(end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            if (raw.endsWith('\r'))
                raw.chop(1);
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = decoder.decode(raw);
            if (decoder.hasError())
                fault(number, QStringLiteral("the line is not UTF-8 text"));
            qsizetype indent = 0;
            while (indent < text.size() && text[indent] == QLatin1Char(' '))
                ++indent;
            const QString content = text.mid(indent);
            const QString trimmed = content.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            // Only blanks indent; a tab right after the leading blanks is reported as indentation.
            if (content.startsWith(QLatin1Char('\t')))
                fault(number, QStringLiteral("a tab in the indentation; indent with two blanks per level"));
            // Odd indentation, such as 3 blanks, fits no level, while 4 blanks is level 2.
            if (indent % 2 != 0)
                fault(number, QStringLiteral("an indentation of %1 blanks; indent with two blanks per level").arg(indent));
            if (const qsizetype tab = tabOutsideText(content); tab >= 0)
                fault(number, QStringLiteral("a tab at column %1; separate with blanks").arg(indent + tab + 1));
            QString body = content;
            // Trailing blanks and tabs are cut, so the value readers' end checks do not see them.
            while (!body.isEmpty() && (body.back() == QLatin1Char(' ') || body.back() == QLatin1Char('\t')))
                body.chop(1);
            lines.push_back(RawLine{number, static_cast<int>(indent / 2), body});
            // A last line without a newline ends the loop here.
            if (end < 0)
                break;
        }
        return lines;
    }

    // Routes one line by its level against the stack. An element at level n has its properties and
    // children at level n+1, and its player settings at n+2. When that element is innermost, n+2
    // equals stack_.size()+1.
    void take(const RawLine& line)
    {
        // A property line is a name of letters, digits or underscores, an equals sign with
        // optional blanks, and the rest as its value. Any other line is read as an element line.
        static const QRegularExpression propertyPattern(QStringLiteral("^([A-Za-z0-9_]+) *= *(.*)$"));

        if (stack_.empty()) {
            if (line.level != 0)
                fault(line.number, QStringLiteral("the file starts with the window's element line at no indentation"));
            startWindow(line);
            return;
        }
        if (line.level == 0)
            fault(line.number, QStringLiteral("only the window stands at no indentation, and a file holds one window"));

        const auto property = propertyPattern.match(line.text);

        // A setting of an open media player block.
        Open& top = stack_.back();
        // Only the innermost element can own an open block, and any line that is not one of its
        // settings closes the block first.
        if (top.player && line.level == static_cast<int>(stack_.size()) + 1) {
            if (!property.hasMatch())
                fault(line.number, QStringLiteral("a player setting reads: name = value"));
            takeSetting(line, property.captured(1), property.captured(2));
            return;
        }
        // Must run before the stack is cut, because closePlayer works on stack_.back(), the
        // element that owns the block.
        closePlayer();

        // With the window, a frame and a label open (size 3), a line at level 2 belongs to the
        // frame, and resize drops the label for good. A level beyond the stack's size means the
        // line skipped a level.
        const auto ownerLevel = static_cast<std::size_t>(line.level - 1);
        if (ownerLevel >= stack_.size())
            fault(line.number, QStringLiteral("indented deeper than the line before allows"));
        stack_.resize(ownerLevel + 1);
        Open& owner = stack_.back();

        if (property.hasMatch())
            takeProperty(owner, line, property.captured(1), property.captured(2));
        else
            takeElement(owner, line);
    }

    struct ElementLine {
        desc::Kind kind;
        QString name;
        std::optional<std::uint16_t> index;
        std::uint8_t number;
    };

    // The kind word is checked before the full pattern, so a misspelled kind gets its own message.
    // Valid lines look like "label Label1 #2" or "option Choice(3) #4". The index and number are
    // decimal digits only, checked to 0..65535 and 0..255.
    ElementLine parseElementLine(const RawLine& line)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^(\\S+) +([A-Za-z_][A-Za-z0-9_]*)(?:\\((\\d+)\\))? +#(\\d+)$"));
        const QString word = line.text.section(QLatin1Char(' '), 0, 0);
        const auto kind = kindOfWord(word);
        if (!kind) {
            if (!line.text.contains(QLatin1Char(' ')))
                fault(line.number, QStringLiteral("\"%1\" is neither an element line (kind Name #number) nor a "
                                                  "property (Name = value)").arg(line.text));
            fault(line.number, QStringLiteral("unknown kind \"%1\"; the kinds are window, label, textbox, frame, "
                                              "button, option, listbox, timer, image and control").arg(word));
        }
        const auto match = pattern.match(line.text);
        if (!match.hasMatch())
            fault(line.number, QStringLiteral("an element line reads: kind Name #number, or kind Name(index) #number"));
        ElementLine result{*kind, match.captured(2), std::nullopt, 0};
        try {
            if (match.hasCaptured(3))
                result.index = static_cast<std::uint16_t>(unsignedNumber(match.captured(3), 0xFFFF, QStringLiteral("the array index")));
            result.number = static_cast<std::uint8_t>(unsignedNumber(match.captured(4), 0xFF, QStringLiteral("the element number")));
        } catch (const ValueError& error) {
            fault(line.number, error.message);
        }
        return result;
    }

    // The window is the root: number #0 and never an array member. Its Open has an empty path and
    // order 0, matching design_.lines[0].
    void startWindow(const RawLine& line)
    {
        const ElementLine head = parseElementLine(line);
        if (head.kind != desc::Kind::Window)
            fault(line.number, QStringLiteral("the file starts with the window's element line (window Name #0), not a %1")
                                   .arg(kindWord(head.kind)));
        if (head.index)
            fault(line.number, QStringLiteral("the window is no array member"));
        if (head.number != 0)
            fault(line.number, QStringLiteral("the window's element number is #0"));
        desc::Element& window = design_.description.window;
        window.kind = desc::Kind::Window;
        window.name = head.name.toStdString();
        window.number = 0;
        design_.lines.push_back(ElementLines{line.number, {}});
        Open open;
        open.element = &window;
        stack_.push_back(std::move(open));
    }

    // Appends the new child to its parent and opens it. The Open's pointer into parent.children
    // stays valid while the child is open, because the parent gets no further child until this one
    // has been cut from the stack.
    void takeElement(Open& owner, const RawLine& line)
    {
        const ElementLine head = parseElementLine(line);
        desc::Element& parent = *owner.element;
        // Elements may start only after the window's two identifier lines are read.
        if (owner.element->kind == desc::Kind::Window && owner.headerLines < 2)
            fault(line.number, QStringLiteral("the window's first two lines are its ObjectId and InterfaceId"));
        if (!desc::isContainer(parent.kind))
            fault(line.number, QStringLiteral("%1 is a %2 and holds no elements; only the window and frames do")
                                   .arg(elementLabel(parent), kindWord(parent.kind)));
        if (head.kind == desc::Kind::Window)
            fault(line.number, QStringLiteral("a window cannot stand inside another element"));
        if (head.number == 0)
            fault(line.number, QStringLiteral("#0 is the window's; element numbers run from 1"));
        // From here on the owner accepts no more properties.
        owner.childrenStarted = true;

        desc::Element child;
        child.kind = head.kind;
        child.name = head.name.toStdString();
        child.index = head.index;
        child.number = head.number;
        parent.children.push_back(std::move(child));

        Open open;
        open.element = &parent.children.back();
        open.path = owner.path;
        // order is the index this element's ElementLines gets in the push below. path adds its
        // child index to the owner's path, e.g. {1, 0} for the first child of the window's second
        // child.
        open.order = design_.lines.size();
        open.path.push_back(parent.children.size() - 1);
        design_.lines.push_back(ElementLines{line.number, {}});
        stack_.push_back(std::move(open));
    }

    // Enforces the property order. The window starts with ObjectId then InterfaceId, and a control
    // (Outside) starts with ProgId. After that, coded properties stand in strictly rising code
    // order, so a code 3 after a code 5 fails, as does a repeat. Each stored property records its
    // line under the element's ElementLines.
    void takeProperty(Open& owner, const RawLine& line, const QString& name, const QString& value)
    {
        desc::Element& e = *owner.element;
        const QString who = elementLabel(e);
        if (owner.childrenStarted)
            fault(line.number, QStringLiteral("%1 stands after the elements inside %2; properties come first")
                                   .arg(name, who));

        if (e.kind == desc::Kind::Window && owner.headerLines < 2) {
            const QString expected = owner.headerLines == 0 ? QStringLiteral("ObjectId") : QStringLiteral("InterfaceId");
            if (name != expected)
                fault(line.number, QStringLiteral("the window's first two lines are its ObjectId and InterfaceId; "
                                                  "%1 is expected here").arg(expected));
            const auto guid = parseGuid(value);
            if (!guid)
                fault(line.number, QStringLiteral("%1 is an identifier such as {3F2504E0-4F89-11D3-9A0C-0305E82C3301}")
                                       .arg(name));
            // headerLines goes from 0 to 1 to 2: the first identifier is the ObjectId and the
            // second the InterfaceId.
            if (owner.headerLines++ == 0) {
                design_.description.objectId = *guid;
                design_.objectIdLine = line.number;
            } else {
                design_.description.interfaceId = *guid;
                design_.interfaceIdLine = line.number;
            }
            return;
        }
        if (name == QLatin1String("ObjectId") || name == QLatin1String("InterfaceId"))
            fault(line.number, QStringLiteral("%1 stands only once, among the window's first two lines").arg(name));

        if (name == QLatin1String("ProgId")) {
            if (e.kind != desc::Kind::Outside)
                fault(line.number, QStringLiteral("ProgId belongs to a control, not to a %1").arg(kindWord(e.kind)));
            // A lastCode of 0 or more means a coded property was already read, so ProgId would no
            // longer be first.
            if (owner.progId || owner.lastCode >= 0)
                fault(line.number, QStringLiteral("ProgId stands once, as the control's first property"));
            try {
                e.progId = textValue(value, name).bytes;
            } catch (const ValueError& error) {
                fault(line.number, error.message);
            }
            owner.progId = true;
            return;
        }

        // For an unknown name, the message lists every property the kind has, with ProgId first
        // for controls.
        const auto code = desc::codeOf(e.kind, name.toStdString());
        if (!code) {
            QStringList known;
            for (const desc::PropertyInfo& info : desc::propertiesOf(e.kind))
                known.append(QLatin1String(info.name));
            if (e.kind == desc::Kind::Outside)
                known.prepend(QStringLiteral("ProgId"));
            fault(line.number, QStringLiteral("unknown property %1 for a %2 (a %2 has %3)")
                                   .arg(name, kindWord(e.kind), known.join(QStringLiteral(", "))));
        }
        const desc::PropertyInfo& info = *desc::propertyInfo(e.kind, *code);
        if (e.kind == desc::Kind::Outside && !owner.progId)
            fault(line.number, QStringLiteral("a control's first property is its ProgId"));
        if (*code == owner.lastCode)
            fault(line.number, QStringLiteral("%1 stands twice (line %2)").arg(name).arg(owner.lastCodeLine));
        if (*code < owner.lastCode) {
            const auto* previous = desc::propertyInfo(e.kind, static_cast<std::uint8_t>(owner.lastCode));
            fault(line.number, QStringLiteral("%1 (%2) stands after %3 (%4); properties stand in rising order of "
                                              "their code")
                                   .arg(name, hexCode(*code), QLatin1String(previous->name),
                                        hexCode(static_cast<std::uint8_t>(owner.lastCode))));
        }
        owner.lastCode = *code;
        owner.lastCodeLine = line.number;

        desc::Value stored;
        try {
            stored = parseValue(owner, line, info, name, value);
        } catch (const ValueError& error) {
            fault(line.number, error.message);
        }
        e.properties.push_back(desc::Property{*code, std::move(stored)});
        // Records the property's line so later checks can report it through lineOf.
        design_.lines[owner.order].properties.emplace_back(*code, line.number);
    }

    // Dispatches on the property's encoding. Number encodings are range-checked to their width: a
    // Byte accepts 0..255, a Word 0..65535, a DWord up to 0xFFFFFFFF.
    desc::Value parseValue(Open& owner, const RawLine& line, const desc::PropertyInfo& info, const QString& name,
                           const QString& value)
    {
        switch (info.encoding) {
        case desc::Encoding::Text:
            return textValue(value, name);
        case desc::Encoding::Flag:
            return flagValue(value, name);
        case desc::Encoding::Byte:
            return static_cast<std::uint8_t>(unsignedNumber(value, 0xFF, name));
        case desc::Encoding::Word:
            return static_cast<std::uint16_t>(unsignedNumber(value, 0xFFFF, name));
        case desc::Encoding::DWord:
            return static_cast<std::uint32_t>(unsignedNumber(value, 0xFFFFFFFFu, name));
        case desc::Encoding::Colour:
            return colourValue(value, name);
        case desc::Encoding::Rect:
            return rectangleValue<desc::Rect>(value, name, std::numeric_limits<std::int16_t>::min(),
                                              std::numeric_limits<std::int16_t>::max());
        case desc::Encoding::ClientRect:
            return rectangleValue<desc::ClientRect>(value, name, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
        case desc::Encoding::Font:
            return fontValue(value);
        case desc::Encoding::Raw4:
            return fourBytes(value, name);
        case desc::Encoding::Picture:
            // The PictureSpec records the element's path, order and line; the property itself
            // stores an empty Picture.
            design_.pictures.push_back(pictureSpec(owner, line, value));
            return desc::Picture{};
        case desc::Encoding::ControlData:
            if (value != QLatin1String("player"))
                bad(QStringLiteral("ControlData is written as \"player\" with the player's settings below it"));
            // Rect must come first because takeExtent compares the player's Extent with it.
            if (!owner.element->find("Rect"))
                bad(QStringLiteral("the player's Extent follows its Rect, which must stand before ControlData"));
            // The ControlData value stays empty until closePlayer encodes the settings into it.
            owner.player = PlayerBlock{line.number, 0, false, {}, 0};
            return desc::ControlData{};
        }
        bad(QStringLiteral("%1 has no known encoding").arg(name));
    }

    // Accepts three forms. "draw NAME ARG..." keeps the words, "file PATH" keeps the rest as a
    // single path with its inner blanks, and "bitmap W x H sha1:HASH" keeps the width, height and
    // lowercase hex hash.
    PictureSpec pictureSpec(const Open& owner, const RawLine& line, const QString& value)
    {
        static const QRegularExpression bitmapPattern(
            QStringLiteral("^bitmap +(\\d+) +x +(\\d+) +sha1:([0-9a-f]+)$"));
        PictureSpec spec;
        spec.path = owner.path;
        spec.order = owner.order;
        spec.line = line.number;
        const QString way = value.section(QLatin1Char(' '), 0, 0);
        const QString rest = value.section(QLatin1Char(' '), 1).trimmed();
        if (way == QLatin1String("draw")) {
            spec.way = PictureSpec::Way::Draw;
            spec.words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (spec.words.isEmpty())
                bad(QStringLiteral("draw needs the name of a drawer: Picture = draw NAME [ARG ...]"));
        } else if (way == QLatin1String("file")) {
            spec.way = PictureSpec::Way::File;
            if (rest.isEmpty())
                bad(QStringLiteral("file needs a path: Picture = file PATH"));
            spec.words = QStringList{rest};
        } else if (way == QLatin1String("bitmap")) {
            const auto match = bitmapPattern.match(value);
            if (!match.hasMatch())
                bad(QStringLiteral("a dumped picture reads: bitmap WIDTH x HEIGHT sha1:HASH"));
            spec.way = PictureSpec::Way::Bitmap;
            spec.words = QStringList{match.captured(1), match.captured(2), match.captured(3)};
        } else {
            bad(QStringLiteral("a picture is made by \"draw NAME [ARG ...]\" or \"file PATH\""));
        }
        return spec;
    }

    // Settings must follow the order of mediaSettingInfo, one per line, and block.next is the
    // index of the one expected. After the last setting only Extent may follow, and nothing after
    // Extent. Errors are reported at the setting's own line.
    void takeSetting(const RawLine& line, const QString& name, const QString& value)
    {
        PlayerBlock& block = *stack_.back().player;
        const auto infos = desc::mediaSettingInfo();
        try {
            if (block.done)
                bad(QStringLiteral("nothing follows Extent in the player's settings"));
            if (block.next == desc::kMediaSettingCount) {
                if (name != QLatin1String("Extent"))
                    bad(QStringLiteral("Extent is expected here, after the 23 settings, not %1").arg(name));
                takeExtent(block, value);
                block.extentLine = line.number;
                block.done = true;
                return;
            }
            const desc::MediaSettingInfo& info = infos[block.next];
            if (name != QLatin1String(info.name))
                bad(QStringLiteral("setting %1 of the player is %2, not %3")
                        .arg(block.next + 1).arg(QLatin1String(info.name), name));
            desc::setMediaSetting(block.settings, block.next, settingValue(value, info));
            ++block.next;
        } catch (const ValueError& error) {
            fault(line.number, error.message);
        }
    }

    // Extent must equal the Rect's width and height converted from twips by twipsToHimetric. For
    // instance, a width of 1440 twips is one inch, which is 2540 hundredths of a millimetre.
    void takeExtent(PlayerBlock& block, const QString& value)
    {
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() != 2)
            bad(QStringLiteral("Extent is two numbers: width, height"));
        const auto min = std::numeric_limits<std::int32_t>::min();
        const auto max = std::numeric_limits<std::int32_t>::max();
        block.settings.extentWidth = static_cast<std::int32_t>(signedNumber(parts[0].trimmed(), min, max, QStringLiteral("the Extent width")));
        block.settings.extentHeight = static_cast<std::int32_t>(signedNumber(parts[1].trimmed(), min, max, QStringLiteral("the Extent height")));
        // parseValue required Rect before ControlData, so find succeeds. The block belongs to
        // stack_.back() because settings are read only for the innermost element.
        const auto& rect = std::get<desc::Rect>(stack_.back().element->find("Rect")->value);
        const std::int32_t width = desc::twipsToHimetric(rect.width);
        const std::int32_t height = desc::twipsToHimetric(rect.height);
        if (block.settings.extentWidth != width || block.settings.extentHeight != height)
            bad(QStringLiteral("Extent %1, %2 is not the Rect's %3 x %4 twips in hundredths of a millimetre: %5, %6")
                    .arg(block.settings.extentWidth).arg(block.settings.extentHeight)
                    .arg(rect.width).arg(rect.height).arg(width).arg(height));
    }

    // Ends the settings block of the innermost element, when one is open.
    void closePlayer()
    {
        if (stack_.empty() || !stack_.back().player)
            return;
        Open& owner = stack_.back();
        // Copied and reset before any fault, so the stack no longer shows an open block.
        const PlayerBlock block = *owner.player;
        owner.player.reset();
        // A block that never reached Extent is reported at its ControlData line, naming the first
        // entry not read.
        if (!block.done) {
            const QString missing = block.next < desc::kMediaSettingCount
                                        ? QLatin1String(desc::mediaSettingInfo()[block.next].name)
                                        : QStringLiteral("Extent");
            fault(block.line, QStringLiteral("the player's settings end before %1; all 23 settings and Extent "
                                             "stand in order").arg(missing));
        }
        // The ControlData property is the element's last one, because any later line closes the
        // block before it can add another property.
        desc::Property& data = owner.element->properties.back();
        try {
            // Encoding failures arrive as std::exception and are reported at the ControlData line.
            data.value = desc::ControlData{desc::encodeMediaSettings(block.settings)};
        } catch (const std::exception& error) {
            fault(block.line, QString::fromStdString(error.what()));
        }
    }

    // The checks over the whole window: names, numbers, indexes, places and
    // the tab order.
    void checkWhole()
    {
        const desc::Element& window = design_.description.window;
        if (window.children.empty())
            fault(design_.lines.front().line, QStringLiteral("the window holds no elements"));

        // What the first element of a name fixed. Later array members of that name must repeat its
        // number, kind and array-ness.
        struct Name {
            std::uint8_t number;
            desc::Kind kind;
            bool array;
            int line;
        };
        std::map<std::string, Name> names;
        // Maps a number to the name and line that first took it; only the first occurrence of each
        // name registers here.
        std::map<std::uint8_t, std::pair<std::string, int>> numbers;
        // Keys are (name, index) pairs, with index -1 for a non-array element, to catch an element
        // standing twice.
        std::map<std::pair<std::string, int>, int> members;
        std::vector<std::pair<std::uint16_t, int>> tabIndexes;

        // Walks elements in stream order, so design_.lines[i] belongs to order_[i]. At i == 0 the
        // window gets only the place check.
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const desc::Element& e = *order_[i];
            const ElementLines& at = design_.lines[i];
            const QString who = elementLabel(e);
            checkPlace(e, at);
            if (i == 0)
                continue;
            if (e.name == window.name)
                fault(at.line, QStringLiteral("%1 is the window's own name").arg(QString::fromStdString(e.name)));

            const auto [it, first] = names.try_emplace(e.name, Name{e.number, e.kind, e.index.has_value(), at.line});
            if (first) {
                const auto [owner, free] = numbers.try_emplace(e.number, e.name, at.line);
                if (!free)
                    fault(at.line, QStringLiteral("%1 has number #%2, which %3 (line %4) has already")
                                       .arg(who).arg(e.number)
                                       .arg(QString::fromStdString(owner->second.first)).arg(owner->second.second));
            } else {
                const Name& known = it->second;
                if (known.number != e.number)
                    fault(at.line, QStringLiteral("%1 has number #%2, but %3 has #%4 at line %5; one name, one number")
                                       .arg(who).arg(e.number).arg(QString::fromStdString(e.name)).arg(known.number).arg(known.line));
                if (known.kind != e.kind)
                    fault(at.line, QStringLiteral("%1 is a %2, but %3 is a %4 at line %5; one name, one kind")
                                       .arg(who, kindWord(e.kind), QString::fromStdString(e.name), kindWord(known.kind)).arg(known.line));
                if (known.array != e.index.has_value())
                    fault(at.line, QStringLiteral("%1 is both an array and a single element (line %2)")
                                       .arg(QString::fromStdString(e.name)).arg(known.line));
            }

            const auto indexCode = desc::codeOf(e.kind, "Index");
            // Index is checked only where the kind has an Index code. An array member's stored
            // Index must equal the index on its element line, e.g. Label1(3) with Index = 3.
            const desc::Property* index = indexCode ? e.find(*indexCode) : nullptr;
            if (e.index) {
                if (!indexCode)
                    fault(at.line, QStringLiteral("a %1 cannot be an array member").arg(kindWord(e.kind)));
                if (!index)
                    fault(at.line, QStringLiteral("%1 is an array member and stores Index = %2").arg(who).arg(*e.index));
                if (std::get<std::uint16_t>(index->value) != *e.index)
                    fault(at.lineOf(*indexCode), QStringLiteral("%1 stores Index = %2; the Index equals the element "
                                                                 "line's index")
                                                      .arg(who).arg(std::get<std::uint16_t>(index->value)));
            } else if (index) {
                fault(at.lineOf(*indexCode), QStringLiteral("%1 is no array member and stores no Index").arg(who));
            }

            const auto [member, fresh] = members.try_emplace({e.name, e.index ? int{*e.index} : -1}, at.line);
            if (!fresh)
                fault(at.line, QStringLiteral("%1 stands twice (line %2)").arg(who).arg(member->second));

            if (const auto tabCode = desc::codeOf(e.kind, "TabIndex")) {
                const desc::Property* tab = e.find(*tabCode);
                // checkPlace has already required TabIndex for every kind that has one, so tab is
                // set here.
                tabIndexes.emplace_back(std::get<std::uint16_t>(tab->value), at.lineOf(*tabCode));
            }
        }

        // There are count distinct names, each holding a distinct nonzero number no greater than
        // count, so the numbers are exactly 1..count; three names must use #1, #2 and #3 in some
        // order. This also keeps count at most 255, so it fits the byte.
        const std::size_t count = names.size();
        for (const auto& [name, info] : names)
            if (info.number > count)
                fault(info.line, QStringLiteral("%1 has number #%2, but the numbers run 1 to %3 over the window's %3 "
                                                "names")
                                     .arg(QString::fromStdString(name)).arg(info.number).arg(count));
        design_.description.count = static_cast<std::uint8_t>(count);

        // A stable sort keeps equal values in file order, so a duplicate is reported at its later
        // line and cites the earlier one. Values 0, 2, 1, 1 sort to 0, 1, 1, 2; at i = 2 the value
        // 1 is below 2, a duplicate. Values 0, 2 fail at i = 1, reporting 1 as missing.
        std::stable_sort(tabIndexes.begin(), tabIndexes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < tabIndexes.size(); ++i) {
            const auto [value, line] = tabIndexes[i];
            if (value < i)
                fault(line, QStringLiteral("TabIndex %1 stands twice (line %2)").arg(value).arg(tabIndexes[i - 1].second));
            if (value > i)
                fault(line, QStringLiteral("TabIndex %1 is missing: the window's TabIndex values run 0 to %2 without "
                                           "gaps")
                                .arg(i).arg(tabIndexes.size() - 1));
        }
    }

    // Every element stores its place, and its TabIndex where its kind has one.
    void checkPlace(const desc::Element& e, const ElementLines& at) const
    {
        const QString who = elementLabel(e);
        QStringList needed;
        // The window stores its ClientRect, a timer only Left and Top, and every other kind a
        // Rect.
        if (e.kind == desc::Kind::Window)
            needed = {QStringLiteral("ClientRect")};
        else if (e.kind == desc::Kind::Timer)
            needed = {QStringLiteral("Left"), QStringLiteral("Top")};
        else
            needed = {QStringLiteral("Rect")};
        if (desc::codeOf(e.kind, "TabIndex"))
            needed.append(QStringLiteral("TabIndex"));
        for (const QString& name : needed)
            if (!e.find(name.toStdString()))
                fault(at.line, QStringLiteral("%1 stores no %2").arg(who, name));
    }
};

} // namespace

// what() reads "file:line: message", while the file, line and message also stay available
// separately.
SourceError::SourceError(const QString& file, int line, const QString& message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(message).toStdString()),
      file_(file), line_(line), message_(message)
{
}

// Returns the line of the first stored property with this code, or the element's own line when
// none was recorded.
int ElementLines::lineOf(std::uint8_t code) const
{
    for (const auto& [stored, at] : properties)
        if (stored == code)
            return at;
    return line;
}

// Runs a fresh Parser and throws SourceError at the first fault.
SourceDesign parseSource(const QString& file, const QByteArray& text)
{
    return Parser(file, text).run();
}

// Follows path as child indexes from the window. An empty path gives the window, and at() throws
// std::out_of_range for an index past the children.
desc::Element& elementAt(desc::Element& window, const std::vector<std::size_t>& path)
{
    desc::Element* e = &window;
    for (const std::size_t i : path)
        e = &e->children.at(i);
    return *e;
}

const desc::Element& elementAt(const desc::Element& window, const std::vector<std::size_t>& path)
{
    const desc::Element* e = &window;
    for (const std::size_t i : path)
        e = &e->children.at(i);
    return *e;
}

// Reverses parseGuid's layout. The first three groups are read back least significant byte first,
// and the last eight bytes in stored order with a dash after the second. All digits are uppercase.
QString formatGuid(const desc::Guid& g)
{
    const auto hex = [](std::uint64_t value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    const std::uint32_t first = std::uint32_t{g[0]} | std::uint32_t{g[1]} << 8 | std::uint32_t{g[2]} << 16
                                | std::uint32_t{g[3]} << 24;
    const std::uint32_t second = std::uint32_t{g[4]} | std::uint32_t{g[5]} << 8;
    const std::uint32_t third = std::uint32_t{g[6]} | std::uint32_t{g[7]} << 8;
    QString rest;
    for (std::size_t i = 8; i < 16; ++i) {
        if (i == 10)
            rest.append(QLatin1Char('-'));
        rest.append(hex(g[i], 2));
    }
    return QStringLiteral("{%1-%2-%3-%4}").arg(hex(first, 8), hex(second, 4), hex(third, 4), rest);
}

// Reverses Scanner::text. Quotes and backslashes get a backslash in front, so Scanner::text reads
// the result back as the same text.
QString quoteText(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

// Looks the kind up in kKindWords, giving "unknown" only for a kind missing from the table.
QString kindWord(desc::Kind kind)
{
    for (const auto& [k, name] : kKindWords)
        if (k == kind)
            return QLatin1String(name);
    return QStringLiteral("unknown");
}

// Array members show their index, as Label1(3); other elements show their name alone.
QString elementLabel(const desc::Element& element)
{
    const QString name = QString::fromStdString(element.name);
    return element.index ? QStringLiteral("%1(%2)").arg(name).arg(*element.index) : name;
}

} // namespace designgen
