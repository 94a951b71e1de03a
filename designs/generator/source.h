// A design source: the text form of one window's stored description. The
// parser reads it into a description tree and runs every check that needs no
// picture; pictures are made afterwards (generate.h).
#pragma once

#include "designs/description.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace designgen {

// A fault in a design source; what() gives "file:line: message".
class SourceError : public std::runtime_error {
public:
    SourceError(const QString& file, int line, const QString& message);
    const QString& file() const { return file_; }
    int line() const { return line_; }
    const QString& message() const { return message_; }

private:
    QString file_;
    int line_;
    QString message_;
};

// How one picture is made: `draw NAME ARG...`, `file PATH`, or `bitmap W x H
// sha1:HASH`, the form a dump writes (the picture itself is not in the text).
struct PictureSpec {
    enum class Way { Draw, File, Bitmap };
    Way way = Way::Draw;
    QStringList words;             // Draw: name, then arguments; File: the path; Bitmap: width, height, hash
    std::vector<std::size_t> path; // child positions from the window down to the image
    std::size_t order = 0;         // the image's place in stream order
    int line = 0;                  // the Picture line
};

// Where an element and its properties stand in the source.
struct ElementLines {
    int line = 0;
    std::vector<std::pair<std::uint8_t, int>> properties; // code and line
    int lineOf(std::uint8_t code) const;                   // the element's line when the code is absent
};

struct SourceDesign {
    QString file;
    desc::Description description;   // every Picture still empty
    std::vector<PictureSpec> pictures; // in stream order
    std::vector<ElementLines> lines;   // per element in stream order, the window first
    int objectIdLine = 0;
    int interfaceIdLine = 0;
};

// Parses a design source (UTF-8 text) and checks it: syntax, kinds and
// properties, code order, values, element numbers, array indexes, the tab
// order, the media player's settings. Throws SourceError on the first fault.
SourceDesign parseSource(const QString& file, const QByteArray& text);

// The element at a path of child positions.
desc::Element& elementAt(desc::Element& window, const std::vector<std::size_t>& path);
const desc::Element& elementAt(const desc::Element& window, const std::vector<std::size_t>& path);

// "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}" of a stored identifier (its
// first three groups least significant byte first).
QString formatGuid(const desc::Guid& guid);
// A text in double quotes, `"` and `\` escaped.
QString quoteText(const QString& text);
// The source name of an element kind: "label", "textbox", ...
QString kindWord(desc::Kind kind);
// "Text1(3)" or "Label7".
QString elementLabel(const desc::Element& element);

} // namespace designgen
