// The stored page description: the byte format every window is built from.
//
// A description is a 93-byte header followed by a tree of element records,
// each a property stream closed by 0xFF and followed by structure codes.
// Many descriptions sit in one window table. This header holds the tree that
// Read gives and Write takes; it knows nothing of Qt or of any window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace desc {

using Bytes = std::vector<std::uint8_t>;
using Guid = std::array<std::uint8_t, 16>;

// Element kinds, by their stored kind code.
enum class Kind : std::uint8_t {
    Label = 0x01,
    TextBox = 0x02,
    Frame = 0x03,
    CommandButton = 0x04,
    OptionButton = 0x06,
    ListBox = 0x08,
    Timer = 0x0B,
    Window = 0x0D,
    Image = 0x18,
    Outside = 0xFF,
};

// How a property's value is encoded in the stream.
enum class Encoding : std::uint8_t {
    Text,        // 2-byte count, Windows-1252 bytes, one zero byte
    Flag,        // 1 byte, 0xFF true / 0x00 false
    Byte,        // 1-byte number
    Word,        // 2-byte number
    DWord,       // 4-byte number
    Colour,      // 4 bytes: 0x00BBGGRR, or bit 31 set for a system colour
    Rect,        // four signed 2-byte numbers
    ClientRect,  // four signed 4-byte numbers
    Font,        // the font record
    Picture,     // 4-byte count, "lt\0\0", 4-byte count, a whole BMP file
    ControlData, // 4C 42 09 00, 4-byte count, the control's own settings
    Raw4,        // four bytes kept as they are (an open code)
};

struct Rect {
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ClientRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ClientRect&) const = default;
};

struct Font {
    std::uint8_t version = 1;
    std::uint16_t charset = 0;
    std::uint8_t style = 0;
    std::uint16_t weight = 400;
    std::uint32_t size = 82500; // points x 10000
    std::string name = "MS Sans Serif";
    bool operator==(const Font&) const = default;
};

struct Picture {
    Bytes bmp; // a whole BMP file, header included
    bool operator==(const Picture&) const = default;
};

struct ControlData {
    Bytes settings; // the outside control's own stored settings
    bool operator==(const ControlData&) const = default;
};

// A Text value holds the stored Windows-1252 bytes unchanged.
struct Text {
    std::string bytes;
    bool operator==(const Text&) const = default;
};

using Value = std::variant<Text, bool, std::uint8_t, std::uint16_t, std::uint32_t,
                           Rect, ClientRect, Font, Picture, ControlData,
                           std::array<std::uint8_t, 4>>;

struct Property {
    std::uint8_t code = 0;
    Value value;
    bool operator==(const Property&) const = default;
};

// What a property code of a kind means and how it is encoded.
struct PropertyInfo {
    Kind kind;
    std::uint8_t code;
    const char* name; // "Caption", "Rect", "TabIndex", ... or "open" for open codes
    Encoding encoding;
};

// The code table of every kind; nullptr for a code the kind does not use.
const PropertyInfo* propertyInfo(Kind kind, std::uint8_t code);
// Every code of a kind, in rising code order.
std::vector<PropertyInfo> propertiesOf(Kind kind);
// The code a kind uses for a named property ("Caption", "TabIndex", "Rect",
// "Visible", ...); nullopt when the kind has none of that name.
std::optional<std::uint8_t> codeOf(Kind kind, std::string_view name);
bool isKnownKind(std::uint8_t kindCode);
const char* kindName(Kind kind); // "window", "label", "textbox", ...

struct Element {
    std::string name;                  // ASCII element name, "Text1"
    std::optional<std::uint16_t> index; // array index of an array member
    std::uint8_t number = 0;           // element number: 0 window, 1..N named elements
    Kind kind = Kind::Window;
    std::string progId;                // outside control only (Windows-1252 bytes)
    std::vector<Property> properties;  // in rising code order
    std::vector<Element> children;     // front to back

    const Property* find(std::uint8_t code) const;
    const Property* find(std::string_view propertyName) const; // by PropertyInfo name
    bool operator==(const Element&) const = default;
};

struct Description {
    Guid objectId{};
    Guid interfaceId{};
    Guid classId{};     // the window kind's class identifier, the same everywhere
    std::uint8_t count = 0; // number of distinct element names, the window not counted
    Element window;
    bool operator==(const Description&) const = default;
};

// The class identifier of the window kind, {33AD4F3A-6699-11CF-B70C-00AA0060D393}, as stored.
extern const Guid kWindowClassId;

// A description that fails a reading check. `check` names the check
// ("signature", "zero bytes", "length", "record end", "property code",
// "structure", "names", ...), `offset` is the byte offset where it failed.
class ReadError : public std::runtime_error {
public:
    ReadError(std::string check, std::size_t offset, const std::string& detail);
    const std::string& check() const { return check_; }
    std::size_t offset() const { return offset_; }

private:
    std::string check_;
    std::size_t offset_;
};

// Read: description bytes to an element tree; runs every reading check.
Description read(std::span<const std::uint8_t> bytes);

// Write: the inverse. Gives element numbers (keeping those already set when
// they are consistent, else numbering names from 1 in stream order), sizes,
// structure codes, the header count and length.
Bytes write(const Description& description);

// The window table: entry 0 is the start-up window, then the program's
// object order. `find` looks a window up by its class name (the name of its
// first record).
struct WindowTable {
    std::vector<Bytes> descriptions; // description bytes, in table order
    std::vector<Guid> objectIds;     // per entry, equal to the description header's
    std::vector<std::uint32_t> namedCounts; // header count per entry
};

// Table file: a small project header ("WHPD", version, count, table offset),
// the 80-byte entries, then the descriptions.
Bytes writeTable(const WindowTable& table);
WindowTable readTable(std::span<const std::uint8_t> bytes);

// Find: the description of a window by class name, or entry 0 when name is
// empty (the start-up window). Returns an empty span when none matches.
std::span<const std::uint8_t> find(std::span<const std::uint8_t> table, std::string_view className);

// The media player's stored settings: the 0x300 header, 23 typed settings,
// the extent in hundredths of a millimetre computed from twips.
Bytes mediaPlayerSettings(std::int32_t widthTwips, std::int32_t heightTwips);
std::int32_t twipsToHimetric(std::int32_t twips); // twips x 127 / 72, to the nearest whole number

} // namespace desc
