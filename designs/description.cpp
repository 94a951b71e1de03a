// The code tables of every element kind, and Read: description bytes to an
// element tree, with every reading check.
#include "designs/codec_internal.h"

#include <algorithm>
#include <functional>

namespace desc {

namespace {

using E = Encoding;

// One entry for each property a kind accepts: its code, a name and how its value is encoded. The
// entries of a kind must stand together, because CodeTable builds each kind's span by extending it
// one entry at a time. A name such as "0x19" is simply the code.
constexpr PropertyInfo kProperties[] = {
    {Kind::Window, 0x01, "Caption", E::Text},
    {Kind::Window, 0x03, "BackColor", E::Colour},
    {Kind::Window, 0x0A, "WindowState", E::Byte},
    {Kind::Window, 0x19, "0x19", E::Raw4},
    {Kind::Window, 0x23, "0x23", E::DWord},
    {Kind::Window, 0x24, "WindowTopic", E::Text},
    {Kind::Window, 0x26, "0x26", E::Byte},
    {Kind::Window, 0x35, "ClientRect", E::ClientRect},

    {Kind::Label, 0x01, "Caption", E::Text},
    {Kind::Label, 0x02, "Index", E::Word},
    {Kind::Label, 0x03, "BackColor", E::Colour},
    {Kind::Label, 0x04, "ForeColor", E::Colour},
    {Kind::Label, 0x05, "Rect", E::Rect},
    {Kind::Label, 0x12, "TabIndex", E::Word},
    {Kind::Label, 0x13, "BorderStyle", E::Byte},
    {Kind::Label, 0x14, "Alignment", E::Byte},
    {Kind::Label, 0x18, "AutoSize", E::Flag},
    {Kind::Label, 0x1F, "0x1F", E::Byte},
    {Kind::Label, 0x25, "Font", E::Font},
    {Kind::Label, 0x27, "0x27", E::Byte},

    {Kind::TextBox, 0x01, "Index", E::Word},
    {Kind::TextBox, 0x04, "Rect", E::Rect},
    {Kind::TextBox, 0x12, "TabIndex", E::Word},
    {Kind::TextBox, 0x24, "Alignment", E::Byte},
    {Kind::TextBox, 0x2E, "Font", E::Font},
    {Kind::TextBox, 0x30, "0x30", E::Byte},

    {Kind::Frame, 0x01, "Caption", E::Text},
    {Kind::Frame, 0x03, "BackColor", E::Colour},
    {Kind::Frame, 0x05, "Rect", E::Rect},
    {Kind::Frame, 0x0A, "Visible", E::Flag},
    {Kind::Frame, 0x12, "TabIndex", E::Word},
    {Kind::Frame, 0x22, "BorderStyle", E::Byte},

    {Kind::CommandButton, 0x01, "Caption", E::Text},
    {Kind::CommandButton, 0x02, "Index", E::Word},
    {Kind::CommandButton, 0x04, "Rect", E::Rect},
    {Kind::CommandButton, 0x09, "Visible", E::Flag},
    {Kind::CommandButton, 0x11, "TabIndex", E::Word},
    {Kind::CommandButton, 0x1D, "Font", E::Font},

    {Kind::OptionButton, 0x01, "Caption", E::Text},
    {Kind::OptionButton, 0x02, "Index", E::Word},
    {Kind::OptionButton, 0x03, "BackColor", E::Colour},
    {Kind::OptionButton, 0x05, "Rect", E::Rect},
    {Kind::OptionButton, 0x12, "TabIndex", E::Word},
    {Kind::OptionButton, 0x13, "Value", E::Flag},

    {Kind::ListBox, 0x04, "Rect", E::Rect},
    {Kind::ListBox, 0x11, "TabIndex", E::Word},
    {Kind::ListBox, 0x27, "Font", E::Font},

    {Kind::Timer, 0x03, "Interval", E::DWord},
    {Kind::Timer, 0x07, "Left", E::DWord},
    {Kind::Timer, 0x08, "Top", E::DWord},

    {Kind::Image, 0x01, "Index", E::Word},
    {Kind::Image, 0x02, "Picture", E::Picture},
    {Kind::Image, 0x03, "Rect", E::Rect},
    {Kind::Image, 0x08, "Visible", E::Flag},
    {Kind::Image, 0x0A, "Stretch", E::Flag},
    {Kind::Image, 0x15, "0x15", E::Byte},

    {Kind::Outside, 0x03, "Rect", E::Rect},
    {Kind::Outside, 0x07, "Visible", E::Flag},
    {Kind::Outside, 0x0F, "TabIndex", E::Word},
    {Kind::Outside, 0x2D, "ControlData", E::ControlData},
};

// Every byte that names a kind. Any other kind byte is unknown to isKnownKind and to the lookup
// tables.
constexpr Kind kKinds[] = {Kind::Label, Kind::TextBox, Kind::Frame, Kind::CommandButton,
                           Kind::OptionButton, Kind::ListBox, Kind::Timer, Kind::Window,
                           Kind::Image, Kind::Outside};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// Slot of a kind in the lookup table, -1 for a code that names no kind.
constexpr int kindSlot(std::uint8_t code)
{
    for (int i = 0; i < kKindCount; ++i)
        if (static_cast<std::uint8_t>(kKinds[i]) == code)
            return i;
    return -1;
}

// Lookup tables built once from kProperties. For each kind, byCode maps every possible code byte
// to its entry, or to null for a code the kind lacks.
struct CodeTable {
    std::array<std::array<const PropertyInfo*, 256>, kKindCount> byCode{};
    std::array<std::span<const PropertyInfo>, kKindCount> ofKind{}; // each kind's run of kProperties
    // The slot of each possible kind byte, -1 for none, so a Kind cast from any byte is looked up
    // without a search.
    std::array<std::int8_t, 256> slotOfKind{};
    std::array<std::uint8_t, kKindCount> indexCode{}, tabIndexCode{}; // 0: the kind has none

    CodeTable()
    {
        for (int code = 0; code < 256; ++code)
            slotOfKind[static_cast<std::size_t>(code)] =
                static_cast<std::int8_t>(kindSlot(static_cast<std::uint8_t>(code)));
        for (const PropertyInfo& info : kProperties) {
            const auto slot = static_cast<std::size_t>(kindSlot(static_cast<std::uint8_t>(info.kind)));
            byCode[slot][info.code] = &info;
            // Index and TabIndex have different codes in different kinds, so they are found here
            // by name; checkWhole fetches them through indexCodeOf and tabIndexCodeOf.
            if (std::string_view(info.name) == "Index")
                indexCode[slot] = info.code;
            if (std::string_view(info.name) == "TabIndex")
                tabIndexCode[slot] = info.code;
            // Grows the kind's span by one entry, assuming the entry just before it belongs to the
            // same kind; this holds only because each kind's entries are contiguous in
            // kProperties.
            if (ofKind[slot].empty())
                ofKind[slot] = std::span<const PropertyInfo>(&info, 1);
            else
                ofKind[slot] = std::span<const PropertyInfo>(ofKind[slot].data(), ofKind[slot].size() + 1);
        }
    }

    std::span<const PropertyInfo> of(Kind kind) const
    {
        const int slot = slotOfKind[static_cast<std::uint8_t>(kind)];
        return slot < 0 ? std::span<const PropertyInfo>() : ofKind[static_cast<std::size_t>(slot)];
    }
};

const CodeTable& codeTable()
{
    // Built on first use; the language makes the initialisation of a function-local static happen
    // once, even with several threads.
    static const CodeTable table;
    return table;
}

} // namespace

// Gives the position of the Value alternative that each encoding is stored in; the writer compares
// p.value.index() with it. DWord and Colour share the 32-bit alternative. An enum value no case
// covers gives std::variant_npos, which matches no alternative.
std::size_t valueIndexOf(Encoding encoding)
{
    switch (encoding) {
    case E::Text: return 0;
    case E::Flag: return 1;
    case E::Byte: return 2;
    case E::Word: return 3;
    case E::DWord:
    case E::Colour: return 4;
    case E::Rect: return 5;
    case E::ClientRect: return 6;
    case E::Font: return 7;
    case E::Picture: return 8;
    case E::ControlData: return 9;
    case E::Raw4: return 10;
    }
    return std::variant_npos;
}

// Null for an unknown kind and for a code the kind does not have.
const PropertyInfo* propertyInfo(Kind kind, std::uint8_t code)
{
    const CodeTable& table = codeTable();
    const int slot = table.slotOfKind[static_cast<std::uint8_t>(kind)];
    return slot < 0 ? nullptr : table.byCode[static_cast<std::size_t>(slot)][code];
}

std::vector<PropertyInfo> propertiesOf(Kind kind)
{
    const auto infos = codeTable().of(kind); // kProperties lists each kind's codes together, rising
    return std::vector<PropertyInfo>(infos.begin(), infos.end());
}

// A linear search over the kind's own entries; the first entry with the name wins.
std::optional<std::uint8_t> codeOf(Kind kind, std::string_view name)
{
    for (const PropertyInfo& info : codeTable().of(kind))
        if (name == info.name)
            return info.code;
    return std::nullopt;
}

bool isKnownKind(std::uint8_t kindCode)
{
    return codeTable().slotOfKind[kindCode] >= 0;
}

// Used only in messages; an out-of-range kind reads as "unknown".
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Window: return "window";
    case Kind::Label: return "label";
    case Kind::TextBox: return "textbox";
    case Kind::Frame: return "frame";
    case Kind::CommandButton: return "button";
    case Kind::OptionButton: return "option";
    case Kind::ListBox: return "listbox";
    case Kind::Timer: return "timer";
    case Kind::Image: return "image";
    case Kind::Outside: return "control";
    }
    return "unknown";
}

// Only windows and frames may hold children. The writer refuses children anywhere else, and the
// reader refuses 0x01 after any other kind.
bool isContainer(Kind kind)
{
    return kind == Kind::Window || kind == Kind::Frame;
}

// Returns the first property with the code, or null; the reader and writer keep codes unique
// within an element.
const Property* Element::find(std::uint8_t code) const
{
    for (const Property& property : properties)
        if (property.code == code)
            return &property;
    return nullptr;
}

// The name is resolved through the element's own kind, so asking a label for "Picture" gives null.
const Property* Element::find(std::string_view propertyName) const
{
    const auto code = codeOf(kind, propertyName);
    return code ? find(*code) : nullptr;
}

// Example: check "length", offset 89 and a detail give "length at byte 89: " followed by the
// detail.
static std::string readErrorMessage(const std::string& check, std::size_t offset, const std::string& detail)
{
    return check + " at byte " + std::to_string(offset) + ": " + detail;
}

// check_ and offset_ keep the check's name and position apart from the joined message.
ReadError::ReadError(std::string check, std::size_t offset, const std::string& detail)
    : std::runtime_error(readErrorMessage(check, offset, detail)), check_(std::move(check)), offset_(offset)
{
}

namespace detail {

// 0 when the kind is unknown or has no Index. No table code is 0, so 0 is free to mean none.
std::uint8_t indexCodeOf(Kind kind)
{
    const CodeTable& table = codeTable();
    const int slot = table.slotOfKind[static_cast<std::uint8_t>(kind)];
    return slot < 0 ? 0 : table.indexCode[static_cast<std::size_t>(slot)];
}

std::uint8_t tabIndexCodeOf(Kind kind)
{
    const CodeTable& table = codeTable();
    const int slot = table.slotOfKind[static_cast<std::uint8_t>(kind)];
    return slot < 0 ? 0 : table.tabIndexCode[static_cast<std::size_t>(slot)];
}

// Two uppercase hex digits after 0x, as 0xFF for 255.
std::string hexByte(std::uint8_t b)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string{'0', 'x', digits[b >> 4], digits[b & 15]};
}

static std::string elementLabel(const Element& e)
{
    return e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name;
}

// Checks the rules that span records. records must hold the window first, then the other elements
// in stream order, each with the number it is written with and its record's offset. Returns the
// first fault found, or none.
std::optional<Fault> checkWhole(const std::vector<RecordRef>& records, unsigned headerCount)
{
    // Names are looked up in a small open-addressing table sized to the
    // records; the window's own name stands in it with number 0.
    struct Slot {
        const std::string* name;
        std::uint8_t number;
        Kind kind;
        bool array;
    };
    // capacity is a power of two at least twice the record count, so the table is at most half
    // full, the mask acts as a modulo, and probing always finds a free slot. Example: 20 records
    // give 64.
    std::size_t capacity = 16;
    while (capacity < 2 * records.size())
        capacity <<= 1;
    std::vector<Slot> slots(capacity, Slot{nullptr, 0, Kind::Window, false});
    auto slotOf = [&](const std::string& name) -> Slot& {
        // Linear probing returns the slot that holds name, or the free slot where it would go.
        std::size_t i = std::hash<std::string_view>{}(name) & (capacity - 1);
        while (slots[i].name != nullptr && *slots[i].name != name)
            i = (i + 1) & (capacity - 1);
        return slots[i];
    };
    const Element& window = *records.front().element;
    // With the window's name entered under number 0, an element with the same name takes the
    // branch that refuses it.
    slotOf(window.name) = Slot{&window.name, 0, Kind::Window, false};

    std::size_t names = 0;
    // Records which name holds each number, to find two names sharing one.
    std::array<const std::string*, 256> nameOfNumber{};
    std::size_t highest = 0, highestAt = 0;
    // (number, index + 1) above, stream position below: sorted, equal neighbours are a name and index twice
    std::vector<std::uint64_t> members;
    // (TabIndex, stream position)
    std::vector<std::uint64_t> tabIndexes;
    members.reserve(records.size());
    tabIndexes.reserve(records.size());

    for (std::size_t i = 1; i < records.size(); ++i) {
        const Element& e = *records[i].element;
        const std::uint8_t number = records[i].number;
        const std::size_t at = records[i].offset;
        Slot& slot = slotOf(e.name);
        // A new name must have a nonzero number no other name holds. Its kind and whether it is an
        // array become the rule for every later element with that name.
        if (slot.name == nullptr) {
            if (number == 0)
                return Fault{"names", at, elementLabel(e) + " has element number 0, which only the window has"};
            if (nameOfNumber[number] != nullptr)
                return Fault{"names", at,
                             e.name + " and " + *nameOfNumber[number] + " share element number "
                                 + std::to_string(number)};
            slot = Slot{&e.name, number, e.kind, e.index.has_value()};
            nameOfNumber[number] = &e.name;
            ++names;
            // Keeps the highest number and where it first appears, for the range check after the
            // loop.
            if (number > highest) {
                highest = number;
                highestAt = at;
            }
        } else {
            if (slot.name == &window.name)
                return Fault{"names", at, e.name + " is the window's own name"};
            if (slot.number != number)
                return Fault{"names", at,
                             elementLabel(e) + " has element number " + std::to_string(number) + ", "
                                 + e.name + " elsewhere " + std::to_string(slot.number)};
            if (slot.kind != e.kind)
                return Fault{"names", at,
                             elementLabel(e) + " is a " + kindName(e.kind) + ", " + e.name + " elsewhere a "
                                 + kindName(slot.kind)};
            if (slot.array != e.index.has_value())
                return Fault{"names", at, e.name + " is both an array and a single element"};
        }

        const std::uint8_t indexCode = indexCodeOf(e.kind);
        const Property* indexProperty = indexCode != 0 ? e.find(indexCode) : nullptr;
        // An array member must be of a kind that has Index, and must store the same Index as its
        // record header; a single element must store none.
        if (e.index) {
            if (indexCode == 0)
                return Fault{"index", at, std::string("a ") + kindName(e.kind) + " cannot be an array member ("
                                              + elementLabel(e) + ")"};
            if (!indexProperty)
                return Fault{"index", at, elementLabel(e) + " stores no Index"};
            const auto* stored = std::get_if<std::uint16_t>(&indexProperty->value);
            if (stored == nullptr || *stored != *e.index)
                return Fault{"index", at,
                             elementLabel(e) + " stores Index "
                                 + (stored ? std::to_string(*stored) : std::string("of another type"))};
        } else if (indexProperty) {
            return Fault{"index", at, e.name + " stores an Index but is no array member"};
        }
        // index + 1 needs 17 bits, since index 65535 becomes 65536, so the number sits above them.
        // 0 marks a single element, which never equals a member's key.
        const std::uint64_t member = (std::uint64_t{number} << 17) | (e.index ? *e.index + 1u : 0u);
        members.push_back(member << 32 | i);

        // Only kinds with a TabIndex code take part, and only the elements that store one.
        if (const std::uint8_t tabCode = tabIndexCodeOf(e.kind)) {
            if (const Property* tab = e.find(tabCode)) {
                const auto* value = std::get_if<std::uint16_t>(&tab->value);
                if (value == nullptr)
                    return Fault{"tab order", at, elementLabel(e) + " stores a TabIndex of another type"};
                tabIndexes.push_back(std::uint64_t{*value} << 32 | i);
            }
        }
    }

    // With distinct nonzero numbers, names equal to the count and none above it, the numbers are
    // exactly 1 to the count. Example: three names numbered 1, 2 and 4 fail the second check, with
    // 4 outside 1 to 3.
    if (names != headerCount)
        return Fault{"names", kCountOffset,
                     "the header counts " + std::to_string(headerCount) + " names, the records hold "
                         + std::to_string(names)};
    if (highest > headerCount)
        return Fault{"names", highestAt,
                     "element number " + std::to_string(highest) + " lies outside 1 to " + std::to_string(headerCount)};

    std::sort(members.begin(), members.end());
    // twice starts past the end and keeps the smallest stream position among second occurrences,
    // so the fault names the earliest repeat.
    std::size_t twice = records.size();
    for (std::size_t k = 1; k < members.size(); ++k)
        if (members[k] >> 32 == members[k - 1] >> 32)
            twice = std::min<std::size_t>(twice, members[k] & 0xFFFFFFFFu);
    if (twice < records.size())
        return Fault{"duplicate", records[twice].offset, elementLabel(*records[twice].element) + " stands twice"};

    // After sorting, the k-th value must equal k. Example: 0, 1, 1, 3 fails at k = 2 with TabIndex
    // 1 twice; 0, 2 fails at k = 1 with TabIndex 1 missing.
    std::sort(tabIndexes.begin(), tabIndexes.end());
    for (std::size_t k = 0; k < tabIndexes.size(); ++k) {
        const std::size_t value = tabIndexes[k] >> 32;
        const std::size_t at = records[tabIndexes[k] & 0xFFFFFFFFu].offset;
        if (value < k)
            return Fault{"tab order", at, "TabIndex " + std::to_string(value) + " stands twice"};
        if (value > k)
            return Fault{"tab order", at,
                         "TabIndex " + std::to_string(k) + " is missing (the values run 0 to "
                             + std::to_string(tabIndexes.size() - 1) + " without gaps)"};
    }
    return std::nullopt;
}

// Reads the window's name straight from the first record without parsing the rest. It checks only
// that the name lies within d.
std::optional<std::string_view> windowName(std::span<const std::uint8_t> d)
{
    // size (4), number (1), name length (2), then the name
    constexpr std::size_t nameAt = kHeaderSize + 7;
    // An array flag would put a 2-byte index before the name length, so such a record gives none.
    if (d.size() < nameAt || (load32(d.data() + kHeaderSize) & kArrayFlag) != 0)
        return std::nullopt;
    const std::size_t length = load16(d.data() + kHeaderSize + 5);
    // d.size() is at least nameAt here, so the difference is the number of bytes left from the
    // name's start.
    if (d.size() - nameAt < length)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(d.data() + nameAt), length);
}

} // namespace detail

using namespace detail;

namespace {

// Reads one description. Every read is checked against a limit first: the
// description's end, or the closing byte of the record being read.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : p_(bytes.data()), size_(bytes.size()) {}

    // The order is fixed: the header, the window's record at kHeaderSize, the structure codes with
    // every other record, then the whole-tree checks, which need offsets_ filled by the reads.
    Description run()
    {
        Description d;
        readHeader(d);
        pos_ = kHeaderSize;
        offsets_.reserve(64);
        readRecord(d.window, true);
        readTree(d.window);
        checkTree(d);
        return d;
    }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
    // Filled by readRecord in the order records are read, which is a preorder of the tree.
    std::vector<std::size_t> offsets_; // record starts in stream order

    [[noreturn]] static void fail(const char* check, std::size_t at, const std::string& detail)
    {
        throw ReadError(check, at, detail);
    }

    void readHeader(Description& d)
    {
        if (size_ < kHeaderSize + 4)
            fail("header", size_, "a description holds at least 97 bytes, this one " + std::to_string(size_));
        if (std::memcmp(p_, kSignature, 4) != 0)
            fail("signature", 0, "the description does not start with FF CC 31 00");
        // The padding before the length field must be all zero, as the writer leaves it.
        for (std::size_t i = kZeroOffset; i < kZeroOffset + kZeroSize; ++i)
            if (p_[i] != 0)
                fail("zero bytes", i, "byte " + std::to_string(i) + " of the header is " + hexByte(p_[i]) + ", not 0");
        const std::uint32_t length = load32(p_ + kLengthOffset);
        // Checked before any record is read, so a cut or padded description fails here. size_ is
        // at least kHeaderSize + 4 by now, so the subtraction cannot wrap.
        if (length != size_ - kLengthOffset)
            fail("length", kLengthOffset,
                 "89 + the length " + std::to_string(length) + " is not the description's size "
                     + std::to_string(size_));
        // Kept as stored; checkWhole compares it with the names the records hold.
        d.count = p_[kCountOffset];
        std::memcpy(d.objectId.data(), p_ + kObjectIdOffset, 16);
        std::memcpy(d.interfaceId.data(), p_ + kInterfaceIdOffset, 16);
        std::memcpy(d.classId.data(), p_ + kClassIdOffset, 16);
    }

    // Record fields before the property stream must end before `limit`, the
    // record's closing byte.
    void need(std::size_t n, std::size_t limit, std::size_t recordStart, const char* what)
    {
        // Relies on pos_ <= limit. A size of at least 11 puts the size field and the number byte
        // before limit, so this holds when need is first called.
        if (limit - pos_ < n)
            fail("record", recordStart, std::string("the record's size leaves no room for its ") + what);
    }

    void readRecord(Element& e, bool first)
    {
        const std::size_t start = pos_;
        offsets_.push_back(start);
        if (size_ - pos_ < 4)
            fail("record", start, "the description ends inside a record's size field");
        const std::uint32_t sizeField = load32(p_ + pos_);
        const std::size_t size = sizeField & ~kArrayFlag;
        // 11 bytes is the smallest record: size 4, number 1, name length 2, a one-byte name, its
        // zero byte, the kind and the closing 0xFF.
        if (size < 11)
            fail("record", start, "a record's size of " + std::to_string(size) + " is too small");
        // Compared as size > size_ - start, with start <= size_, so the check itself cannot wrap.
        if (size > size_ - start)
            fail("record", start,
                 "the record's size of " + std::to_string(size) + " runs past the description's end");
        const std::size_t limit = start + size - 1; // the closing 0xFF
        if (p_[limit] != kRecordEnd)
            fail("record end", limit, "the record's last byte is " + hexByte(p_[limit]) + ", not 0xFF");
        pos_ += 4;

        e.number = p_[pos_++];
        // The array flag in the size field means a 16-bit index comes before the name length.
        if (sizeField & kArrayFlag) {
            need(2, limit, start, "array index");
            e.index = load16(p_ + pos_);
            pos_ += 2;
        }
        need(2, limit, start, "name length");
        const std::size_t nameLength = load16(p_ + pos_);
        pos_ += 2;
        need(nameLength + 2, limit, start, "name"); // the name, its zero byte and the kind
        if (nameLength == 0)
            fail("record", start, "the element has an empty name");
        e.name.assign(reinterpret_cast<const char*>(p_ + pos_), nameLength);
        pos_ += nameLength;
        if (p_[pos_] != 0)
            fail("record", pos_, "the name " + e.name + " is not closed by a zero byte");
        ++pos_;
        const std::uint8_t kindCode = p_[pos_];
        if (!isKnownKind(kindCode))
            fail("record", pos_, "unknown element kind " + hexByte(kindCode) + " of " + e.name);
        e.kind = static_cast<Kind>(kindCode);
        ++pos_;

        // The first record must be the window, numbered 0 and no array member; no later record may
        // be a window.
        if (first) {
            if (e.kind != Kind::Window || e.number != 0 || e.index)
                fail("first record", start,
                     "the first record must be the window (kind 0x0D, number 0, no array index), not "
                         + std::string(kindName(e.kind)) + " " + e.name);
        } else if (e.kind == Kind::Window) {
            fail("first record", start, "only the first record may be a window, not " + e.name);
        }

        if (e.kind == Kind::Outside) {
            // An outside control carries its programmatic identifier as text before any property
            // code.
            e.progId = readText(limit, "the programmatic identifier");
        }
        readProperties(e, limit);
        // Skips the closing 0xFF, in front of which readProperties stops.
        pos_ = limit + 1;
    }

    void valueNeeds(std::size_t n, std::size_t limit, const char* name)
    {
        // A value must end before the closing byte, that is pos_ + n <= limit.
        if (limit - pos_ < n)
            fail("record end", limit,
                 std::string("the value of ") + name + " runs into the record's closing byte");
    }

    std::string readText(std::size_t limit, const char* name)
    {
        valueNeeds(2, limit, name);
        const std::size_t n = load16(p_ + pos_);
        pos_ += 2;
        // n + 1 counts the zero byte after the text.
        valueNeeds(n + 1, limit, name);
        std::string text(reinterpret_cast<const char*>(p_ + pos_), n);
        pos_ += n;
        if (p_[pos_] != 0)
            fail("property value", pos_, std::string("the text of ") + name + " is not closed by a zero byte");
        ++pos_;
        return text;
    }

    void readProperties(Element& e, std::size_t limit)
    {
        e.properties.reserve(8);
        int previous = -1;
        // Runs up to the closing byte. A value that would cross it fails in valueNeeds, so pos_
        // never passes limit.
        while (pos_ < limit) {
            const std::uint8_t code = p_[pos_];
            // A 0xFF before limit is taken as an end that came too soon, not as a code: the
            // record's size claims more bytes than its properties fill.
            if (code == kRecordEnd)
                fail("record end", pos_,
                     "the property stream of " + e.name + " ends before the record's size says");
            const PropertyInfo* info = propertyInfo(e.kind, code);
            if (info == nullptr)
                fail("property code", pos_,
                     "code " + hexByte(code) + " is no property of a " + kindName(e.kind) + " (" + e.name + ")");
            // Codes must rise strictly within a record, so a repeated code fails as well.
            if (code <= previous)
                fail("property code", pos_,
                     "code " + hexByte(code) + " of " + e.name + " does not rise above "
                         + hexByte(static_cast<std::uint8_t>(previous)));
            previous = code;
            ++pos_;
            e.properties.push_back(Property{code, readValue(*info, limit)});
        }
    }

    Value readValue(const PropertyInfo& info, std::size_t limit)
    {
        const char* name = info.name;
        switch (info.encoding) {
        case E::Text:
            return Text{readText(limit, name)};
        case E::Flag: {
            valueNeeds(1, limit, name);
            const std::uint8_t b = p_[pos_];
            // Only 0x00 and 0xFF are flags, the two bytes the writer emits.
            if (b != 0x00 && b != 0xFF)
                fail("property value", pos_, std::string("flag ") + name + " is " + hexByte(b) + ", not 0x00 or 0xFF");
            ++pos_;
            return b == 0xFF;
        }
        case E::Byte:
            valueNeeds(1, limit, name);
            return p_[pos_++];
        case E::Word: {
            valueNeeds(2, limit, name);
            const std::uint16_t v = load16(p_ + pos_);
            pos_ += 2;
            return v;
        }
        case E::DWord:
        case E::Colour: {
            valueNeeds(4, limit, name);
            const std::uint32_t v = load32(p_ + pos_);
            pos_ += 4;
            return v;
        }
        case E::Rect: {
            valueNeeds(8, limit, name);
            Rect r;
            // Each 16-bit field is reinterpreted as signed, the inverse of the writer's cast.
            r.left = static_cast<std::int16_t>(load16(p_ + pos_));
            r.top = static_cast<std::int16_t>(load16(p_ + pos_ + 2));
            r.width = static_cast<std::int16_t>(load16(p_ + pos_ + 4));
            r.height = static_cast<std::int16_t>(load16(p_ + pos_ + 6));
            pos_ += 8;
            return r;
        }
        case E::ClientRect: {
            valueNeeds(16, limit, name);
            ClientRect r;
            r.left = static_cast<std::int32_t>(load32(p_ + pos_));
            r.top = static_cast<std::int32_t>(load32(p_ + pos_ + 4));
            r.width = static_cast<std::int32_t>(load32(p_ + pos_ + 8));
            r.height = static_cast<std::int32_t>(load32(p_ + pos_ + 12));
            pos_ += 16;
            return r;
        }
        case E::Font: {
            // Eleven fixed bytes: version, charset (2), style, weight (2), size (4) and the name
            // length. The name follows without a zero byte.
            valueNeeds(11, limit, name);
            Font f;
            f.version = p_[pos_];
            f.charset = load16(p_ + pos_ + 1);
            f.style = p_[pos_ + 3];
            f.weight = load16(p_ + pos_ + 4);
            f.size = load32(p_ + pos_ + 6);
            const std::size_t n = p_[pos_ + 10];
            pos_ += 11;
            valueNeeds(n, limit, name);
            f.name.assign(reinterpret_cast<const char*>(p_ + pos_), n);
            pos_ += n;
            return f;
        }
        case E::Picture: {
            valueNeeds(4, limit, name);
            const std::size_t n = load32(p_ + pos_);
            const std::size_t at = pos_;
            pos_ += 4;
            valueNeeds(n, limit, name);
            // n < 8 is tested first, so memcmp and the inner count read only bytes that valueNeeds
            // already allowed.
            if (n < 8 || std::memcmp(p_ + pos_, "lt\0\0", 4) != 0)
                fail("property value", at, "the picture stream does not start with \"lt\" and two zero bytes");
            const std::size_t m = load32(p_ + pos_ + 4);
            // Example: an outer count of 1008 requires an inner count of 1000, the bitmap's length
            // after the mark and the inner count.
            if (m != n - 8)
                fail("property value", pos_ + 4,
                     "the picture's inner count " + std::to_string(m) + " is not " + std::to_string(n - 8));
            Picture picture;
            picture.bmp.assign(p_ + pos_ + 8, p_ + pos_ + n);
            pos_ += n;
            return picture;
        }
        case E::ControlData: {
            static constexpr std::uint8_t kMark[4] = {0x4C, 0x42, 0x09, 0x00};
            valueNeeds(8, limit, name);
            if (std::memcmp(p_ + pos_, kMark, 4) != 0)
                fail("property value", pos_, "control data does not start with 4C 42 09 00");
            const std::size_t n = load32(p_ + pos_ + 4);
            pos_ += 8;
            valueNeeds(n, limit, name);
            ControlData data;
            data.settings.assign(p_ + pos_, p_ + pos_ + n);
            pos_ += n;
            return data;
        }
        case E::Raw4: {
            valueNeeds(4, limit, name);
            std::array<std::uint8_t, 4> raw;
            std::memcpy(raw.data(), p_ + pos_, 4);
            pos_ += 4;
            return raw;
        }
        }
        // Reached only for an Encoding value that none of the cases handle.
        fail("property code", pos_, "no encoding for " + std::string(name));
    }

    // The structure codes after each record shape the tree: 0x01 opens the
    // record just read, 0x03 goes on at the same level, 0x02 closes a level,
    // 0x04 ends the description after the window's level has closed.
    void readTree(Element& window)
    {
        // open never holds more than kMaxContainerDepth + 1 containers, the window included.
        std::vector<Element*> open; // containers, innermost last
        open.reserve(kMaxContainerDepth + 1);
        // last is the record just read, and null after 0x02, so 0x01 cannot follow a closed level.
        Element* last = &window;
        bool windowClosed = false;
        for (;;) {
            if (pos_ >= size_)
                fail("structure", pos_, "the description ends without its end code 0x04");
            const std::size_t at = pos_;
            const std::uint8_t code = p_[pos_++];
            // Example: window 01 A 03 F 01 B 02 02 04 reads A and F as the window's children and B
            // inside the frame F; the first 02 closes F and the second closes the window.
            switch (code) {
            case kFirstChild:
                if (last == nullptr)
                    fail("structure", at, "0x01 must follow a record");
                if (!isContainer(last->kind))
                    fail("structure", at,
                         "0x01 after " + last->name + ", a " + kindName(last->kind) + ", which holds no children");
                if (static_cast<int>(open.size()) > kMaxContainerDepth)
                    fail("structure", at, "containers nest deeper than " + std::to_string(kMaxContainerDepth) + " levels");
                open.push_back(last);
                // Appending to the innermost container may move its other children, but not the
                // containers in open or the new child that last points to.
                last = &readChild(*open.back());
                break;
            case kNext:
                if (open.empty())
                    fail("structure", at, "0x03 on the window's own level, where nothing may follow");
                last = &readChild(*open.back());
                break;
            case kLevelUp:
                if (open.empty())
                    fail("structure", at, "0x02 with no container open");
                open.pop_back();
                last = nullptr;
                // Only the 0x02 that empties open closes the window. After it, 0x01, 0x03 and 0x02
                // all fail, so only 0x04 can follow.
                windowClosed = open.empty();
                break;
            case kEnd:
                if (!windowClosed)
                    fail("structure", at, "0x04 before the 0x02 that closes the window");
                // No bytes may follow 0x04; together with the header's length, this ties the
                // structure to the description's exact size.
                if (pos_ != size_)
                    fail("structure", pos_, std::to_string(size_ - pos_) + " bytes follow the end code 0x04");
                return;
            default:
                fail("structure", at, "unknown structure code " + hexByte(code));
            }
        }
    }

    Element& readChild(Element& container)
    {
        Element& child = container.children.emplace_back();
        readRecord(child, false);
        return child;
    }

    void checkTree(const Description& d)
    {
        std::vector<RecordRef> records;
        records.reserve(offsets_.size());
        // Gathers the records for checkWhole, each with its number and offset; a fault comes back
        // as a ReadError at that offset.
        collect(d.window, records);
        if (auto fault = checkWhole(records, d.count))
            fail(fault->check, fault->offset, fault->detail);
    }

    void collect(const Element& e, std::vector<RecordRef>& records)
    {
        // collect walks in the same preorder in which readTree read the records, so the count of
        // records so far indexes offsets_.
        records.push_back(RecordRef{&e, e.number, offsets_[records.size()]});
        for (const Element& child : e.children)
            collect(child, records);
    }
};

} // namespace

// Throws ReadError at the first failed check; a returned Description has passed every check,
// checkWhole included.
Description read(std::span<const std::uint8_t> bytes)
{
    return Reader(bytes).run();
}

} // namespace desc
