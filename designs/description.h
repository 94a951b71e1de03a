// The stored page description: the byte format every window is built from.
//
// A description is a 93-byte header followed by a tree of element records,
// each a property stream closed by 0xFF and followed by structure codes.
// Many descriptions sit in one window table. This header holds the tree that
// Read gives and Write takes; it knows nothing of Qt or of any window.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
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

// How a property's value is encoded in the stream, and the alternative of
// `Value` that holds it in the tree.
enum class Encoding : std::uint8_t {
    Text,        // 2-byte count, Windows-1252 bytes, one zero byte     -> Text
    Flag,        // 1 byte, 0xFF true / 0x00 false                     -> bool
    Byte,        // 1-byte number                                      -> std::uint8_t
    Word,        // 2-byte number                                      -> std::uint16_t
    DWord,       // 4-byte number                                      -> std::uint32_t
    Colour,      // 4 bytes: 0x00BBGGRR, or bit 31 set for a system colour -> std::uint32_t
    Rect,        // four signed 2-byte numbers                         -> Rect
    ClientRect,  // four signed 4-byte numbers                         -> ClientRect
    Font,        // the font record                                    -> Font
    Picture,     // 4-byte count, "lt\0\0", 4-byte count, a whole BMP file -> Picture
    ControlData, // 4C 42 09 00, 4-byte count, the control's own settings -> ControlData
    Raw4,        // four bytes kept as they are (an open code)         -> std::array<std::uint8_t, 4>
};

struct Rect {
    std::int16_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ClientRect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ClientRect&) const = default;
};

// The font record: version, character set, style flags, weight, size and
// a face name of at most 255 bytes (24 bytes in all for "MS Sans Serif").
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

// A Text value holds the stored Windows-1252 bytes unchanged (at most 65535).
struct Text {
    std::string bytes;
    bool operator==(const Text&) const = default;
};

using Value = std::variant<Text, bool, std::uint8_t, std::uint16_t, std::uint32_t,
                           Rect, ClientRect, Font, Picture, ControlData,
                           std::array<std::uint8_t, 4>>;

// The alternative index in `Value` that holds a value of an encoding.
std::size_t valueIndexOf(Encoding encoding);

struct Property {
    std::uint8_t code = 0;
    Value value;
    bool operator==(const Property&) const = default;
};

// What a property code of a kind means and how it is encoded.
struct PropertyInfo {
    Kind kind;
    std::uint8_t code;
    const char* name; // "Caption", "Rect", "TabIndex", ...; an open code is named by its code, "0x19"
    Encoding encoding;
};

// The code table of every kind; nullptr for a code the kind does not use.
const PropertyInfo* propertyInfo(Kind kind, std::uint8_t code);
// Every code of a kind, in rising code order.
std::vector<PropertyInfo> propertiesOf(Kind kind);
// The code a kind uses for a named property ("Caption", "TabIndex", "Rect",
// "Visible", "0x19", ...); nullopt when the kind has none of that name.
std::optional<std::uint8_t> codeOf(Kind kind, std::string_view name);
bool isKnownKind(std::uint8_t kindCode);
// "window", "label", "textbox", "frame", "button", "option", "listbox",
// "timer", "image", "control"; "unknown" for a code that names no kind.
const char* kindName(Kind kind);
// Only the window and frames hold children.
bool isContainer(Kind kind);

struct Element {
    std::string name;                   // ASCII element name, "Text1"
    std::optional<std::uint16_t> index; // array index of an array member
    std::uint8_t number = 0;            // element number: 0 window, 1..N named elements
    Kind kind = Kind::Window;
    std::string progId;                 // outside control only (Windows-1252 bytes)
    std::vector<Property> properties;   // in rising code order
    std::vector<Element> children;      // front to back

    const Property* find(std::uint8_t code) const;
    const Property* find(std::string_view propertyName) const; // by PropertyInfo name
    bool operator==(const Element&) const = default;
};

// The class identifier of the window kind, {33AD4F3A-6699-11CF-B70C-00AA0060D393},
// as stored: the first three groups least significant byte first.
inline constexpr Guid kWindowClassId = {0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11,
                                        0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93};

struct Description {
    Guid objectId{};
    Guid interfaceId{};
    Guid classId = kWindowClassId; // the window kind's class identifier, the same everywhere
    // Number of distinct element names, the window not counted. Read fills
    // it from the header; write counts the names itself and ignores it.
    std::uint8_t count = 0;
    Element window;
    bool operator==(const Description&) const = default;
};

// The deepest nesting of containers below the window that read and write accept.
inline constexpr int kMaxContainerDepth = 8;

// A description (or window table, or control data) that fails a reading
// check. `check` names the check, `offset` is the byte offset where it
// failed. Checks: "header" (too short), "signature", "zero bytes", "length",
// "record" (size field, name, kind), "record end" (the closing 0xFF),
// "property code" (unknown or not rising), "property value", "first record",
// "structure", "names" (count, one number and one kind per name), "index",
// "duplicate", "tab order", "table", "control data".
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
// structure codes, the header count and length. A tree that cannot be
// stored, or that read would reject, throws std::invalid_argument.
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
// the 80-byte entries, then the descriptions. writeTable takes the
// identifiers and counts from the descriptions' own headers (objectIds and
// namedCounts may be left empty; when given they must agree) and throws
// std::invalid_argument on a description that read rejects. readTable
// checks the header and every entry, and throws ReadError on a fault.
Bytes writeTable(const WindowTable& table);
WindowTable readTable(std::span<const std::uint8_t> bytes);

// Find: the description of a window by class name (matched exactly), or
// entry 0 when name is empty (the start-up window). Returns a view into
// `table`, or an empty span when none matches; a corrupt table throws ReadError.
std::span<const std::uint8_t> find(std::span<const std::uint8_t> table, std::string_view className);

// The media player's stored settings: the 0x300 header, 23 typed settings
// in this order, then the extent in hundredths of a millimetre. Texts are
// held as UTF-8 here and stored as UTF-16.
struct MediaSettings {
    std::string URL;
    double rate = 1;
    std::int32_t balance = 0;
    double currentPosition = 0;
    std::string defaultFrame;
    std::int32_t playCount = 1;
    bool autoStart = false;
    std::int32_t currentMarker = 0;
    bool invokeURLs = true;
    std::string baseURL;
    std::int32_t volume = 51;
    bool mute = false;
    std::string uiMode = "full";
    bool stretchToFit = false;
    bool windowlessVideo = false;
    bool enabled = true;
    bool enableContextMenu = true;
    bool fullScreen = false;
    std::string SAMIStyle;
    std::string SAMILang;
    std::string SAMIFilename;
    std::string captioningID;
    bool enableErrorDialogs = false;
    std::int32_t extentWidth = 0;  // hundredths of a millimetre
    std::int32_t extentHeight = 0;
    bool operator==(const MediaSettings&) const = default;
};

// The settings by name and type, in stored order, for readers of a design
// source: mediaSetting/setMediaSetting reach setting i of the 23.
enum class MediaType : std::uint8_t { Text = 8, Real = 5, Int32 = 3, Boolean = 11 };
struct MediaSettingInfo {
    const char* name;
    MediaType type;
};
using MediaValue = std::variant<std::string, double, std::int32_t, bool>;
inline constexpr std::size_t kMediaSettingCount = 23;
std::span<const MediaSettingInfo> mediaSettingInfo();
std::optional<std::size_t> mediaSettingIndex(std::string_view name);
MediaValue mediaSetting(const MediaSettings& settings, std::size_t i);
// Throws std::invalid_argument when i is out of range or the value's type is not the setting's.
void setMediaSetting(MediaSettings& settings, std::size_t i, const MediaValue& value);

// Encode throws std::invalid_argument on a text that is not UTF-8; decode
// throws ReadError (check "control data") on malformed settings.
Bytes encodeMediaSettings(const MediaSettings& settings);
MediaSettings decodeMediaSettings(std::span<const std::uint8_t> bytes);

// The stored settings of every worksheet page's player with its extent
// computed from the element's size in twips (164 bytes).
Bytes mediaPlayerSettings(std::int32_t widthTwips, std::int32_t heightTwips);
std::int32_t twipsToHimetric(std::int32_t twips); // twips x 127 / 72, to the nearest whole number

} // namespace desc
