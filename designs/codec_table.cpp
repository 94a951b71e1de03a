// The window table file and Find.
//
// File layout: "WHPD", version 1, the number of windows and the offset of
// the table (16), each 4 bytes; then one 80-byte entry per window; then the
// descriptions in entry order. An entry's location is the description's
// byte offset from the start of the file.
#include "designs/codec_internal.h"

namespace desc {

using namespace detail;

namespace {

constexpr std::uint8_t kMagic[4] = {'W', 'H', 'P', 'D'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kProjectHeaderSize = 16;
constexpr std::size_t kEntrySize = 80;

// An entry's fields, by their offset in the entry.
constexpr std::size_t kEntrySizeField = 0;
constexpr std::size_t kEntryObjectId = 4;
constexpr std::size_t kEntryPosition = 36;
constexpr std::size_t kEntryNamed = 40;
constexpr std::size_t kEntryDescriptionSize = 64;
constexpr std::size_t kEntryLocation = 72;
constexpr std::size_t kEntrySelf = 76;
// Byte ranges (offset, length) of each 80-byte entry that must be zero: 20 to 35, 44 to 63 and 68
// to 71; writeTable zero-fills the same ranges.
constexpr std::pair<std::size_t, std::size_t> kEntryZeros[] = {{20, 16}, {44, 20}, {68, 4}};

// The value an entry's named-element field must hold: 128 times its description's count byte, plus
// 16 for the first entry only; a count of 3 gives 400 at entry 0 and 384 at any other.
std::uint32_t namedField(std::size_t entry, std::uint32_t count)
{
    return 128 * count + (entry == 0 ? 16 : 0);
}

// Spans into the caller's bytes, one per entry in entry order; they stay valid only while those
// bytes do.
struct TableView {
    std::vector<std::span<const std::uint8_t>> descriptions;
};

// Table faults are ReadErrors for "table" carrying the offset within the whole file.
[[noreturn]] void fault(std::size_t at, const std::string& detail)
{
    throw ReadError("table", at, detail);
}

// Checks the project header and every entry against the bytes, without
// reading the descriptions themselves beyond their headers.
TableView viewTable(std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    if (size < kProjectHeaderSize)
        fault(size, "the window table file holds " + std::to_string(size) + " bytes, too few for its header");
    if (std::memcmp(p, kMagic, 4) != 0)
        fault(0, "the window table file does not start with \"WHPD\"");
    if (load32(p + 4) != kVersion)
        fault(4, "window table version " + std::to_string(load32(p + 4)) + " is not " + std::to_string(kVersion));
    // Count and offsets are widened to 64 bits so sums such as tableAt + count * 80 cannot wrap
    // before they are compared with the size.
    const std::uint64_t count = load32(p + 8);
    const std::uint64_t tableAt = load32(p + 12);
    if (tableAt < kProjectHeaderSize || tableAt + count * kEntrySize > size)
        fault(12, "the table of " + std::to_string(count) + " entries at " + std::to_string(tableAt)
                      + " does not lie within the file's " + std::to_string(size) + " bytes");
    // Every description must start at or after this point, the end of the entry table.
    const std::uint64_t descriptionsAt = tableAt + count * kEntrySize;

    TableView view;
    view.descriptions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = tableAt + i * kEntrySize;
        const std::uint8_t* entry = p + at;
        const std::string name = "entry " + std::to_string(i);
        if (load32(entry + kEntrySizeField) != kEntrySize)
            fault(at, name + ": size field is not 80");
        for (auto [offset, length] : kEntryZeros)
            for (std::size_t k = offset; k < offset + length; ++k)
                if (entry[k] != 0)
                    fault(at + k, name + ": byte " + std::to_string(k) + " must be zero");
        // Each entry records its own position, and its last field must equal 76 + 80 * i, e.g. 236
        // for entry 2.
        if (load32(entry + kEntryPosition) != i)
            fault(at + kEntryPosition, name + ": position field is " + std::to_string(load32(entry + kEntryPosition)));
        if (load32(entry + kEntrySelf) != kEntrySelf + kEntrySize * i)
            fault(at + kEntrySelf, name + ": its last field must be " + std::to_string(kEntrySelf + kEntrySize * i));
        const std::uint64_t descriptionSize = load32(entry + kEntryDescriptionSize);
        const std::uint64_t location = load32(entry + kEntryLocation);
        // Checked before any description byte is touched, so the header reads below stay inside
        // the file.
        if (location < descriptionsAt || location + descriptionSize > size)
            fault(at + kEntryLocation, name + ": its description (" + std::to_string(descriptionSize) + " bytes at "
                                           + std::to_string(location) + ") does not lie within the file");
        // At least the 93-byte header and 4 more, so the signature, object identifier and count
        // byte read next lie inside the description.
        if (descriptionSize < kHeaderSize + 4)
            fault(at + kEntryDescriptionSize, name + ": a description of " + std::to_string(descriptionSize)
                                                  + " bytes is too short");
        const std::uint8_t* d = p + location;
        if (std::memcmp(d, kSignature, 4) != 0)
            fault(location, name + ": its description does not start with FF CC 31 00");
        // The entry's 16-byte object identifier at entry offset 4 must equal the one at offset 5
        // of the description.
        if (std::memcmp(d + kObjectIdOffset, entry + kEntryObjectId, 16) != 0)
            fault(at + kEntryObjectId, name + ": its object identifier differs from its description's");
        if (load32(entry + kEntryNamed) != namedField(i, d[kCountOffset]))
            fault(at + kEntryNamed, name + ": the named-element field does not match its description's count of "
                                        + std::to_string(d[kCountOffset]));
        view.descriptions.emplace_back(d, static_cast<std::size_t>(descriptionSize));
    }
    return view;
}

} // namespace

// Entries and descriptions keep the order of table.descriptions. An empty objectIds or namedCounts
// means those values come from each description; a non-empty one must hold one value per
// description and is only compared, never written.
Bytes writeTable(const WindowTable& table)
{
    const std::size_t count = table.descriptions.size();
    if (!table.objectIds.empty() && table.objectIds.size() != count)
        throw std::invalid_argument("window table: " + std::to_string(table.objectIds.size())
                                    + " object identifiers for " + std::to_string(count) + " descriptions");
    if (!table.namedCounts.empty() && table.namedCounts.size() != count)
        throw std::invalid_argument("window table: " + std::to_string(table.namedCounts.size())
                                    + " named counts for " + std::to_string(count) + " descriptions");

    std::uint64_t total = kProjectHeaderSize + kEntrySize * count;
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes& d = table.descriptions[i];
        Description header;
        try {
            // Every description is read in full before anything is written, so a malformed one
            // fails here with its entry number.
            header = read(d);
        } catch (const ReadError& e) {
            throw std::invalid_argument("window table entry " + std::to_string(i) + ": " + e.what());
        }
        if (!table.objectIds.empty() && table.objectIds[i] != header.objectId)
            throw std::invalid_argument("window table entry " + std::to_string(i)
                                        + ": its object identifier differs from its description's");
        if (!table.namedCounts.empty() && table.namedCounts[i] != header.count)
            throw std::invalid_argument("window table entry " + std::to_string(i)
                                        + ": its named count differs from its description's");
        total += d.size();
    }
    // total is the exact file size, and every location and size field is 4 bytes, so it must fit
    // in one.
    if (total > 0xFFFFFFFFu)
        throw std::invalid_argument("window table: the descriptions do not fit a 4-byte location");

    Bytes out;
    out.reserve(total);
    putBytes(out, kMagic, 4);
    put32(out, kVersion);
    put32(out, static_cast<std::uint32_t>(count));
    put32(out, kProjectHeaderSize);
    // Descriptions follow the entry table back to back: with two of 200 and 300 bytes, the first
    // lies at 16 + 160 = 176 and the second at 376.
    std::uint32_t location = static_cast<std::uint32_t>(kProjectHeaderSize + kEntrySize * count);
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes& d = table.descriptions[i];
        put32(out, kEntrySize);
        // Entry bytes 4 to 19 are copied from offset 5 of the description, then bytes 20 to 35 are
        // zero-filled.
        putBytes(out, d.data() + kObjectIdOffset, 16);
        out.resize(out.size() + 16, 0);
        put32(out, static_cast<std::uint32_t>(i));
        put32(out, namedField(i, d[kCountOffset]));
        out.resize(out.size() + 20, 0);
        put32(out, static_cast<std::uint32_t>(d.size()));
        // Bytes 68 to 71 stay zero, between the description size at 64 and the location at 72.
        put32(out, 0);
        put32(out, location);
        put32(out, static_cast<std::uint32_t>(kEntrySelf + kEntrySize * i));
        location += static_cast<std::uint32_t>(d.size());
    }
    // Appended in entry order, so each location computed above points at its own description.
    for (const Bytes& d : table.descriptions)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

// The descriptions are copied out, so the result outlives the input bytes; objectIds and
// namedCounts are filled from each description's header, one value per entry.
WindowTable readTable(std::span<const std::uint8_t> bytes)
{
    const TableView view = viewTable(bytes);
    WindowTable table;
    table.descriptions.reserve(view.descriptions.size());
    for (const auto d : view.descriptions) {
        table.descriptions.emplace_back(d.begin(), d.end());
        Guid id;
        std::memcpy(id.data(), d.data() + kObjectIdOffset, 16);
        table.objectIds.push_back(id);
        table.namedCounts.push_back(d[kCountOffset]);
    }
    return table;
}

// Validates the whole table on every call; an empty table gives an empty span, an empty name the
// first description, and otherwise the first whose window name matches, or an empty span when none
// does.
std::span<const std::uint8_t> find(std::span<const std::uint8_t> table, std::string_view className)
{
    const TableView view = viewTable(table);
    if (view.descriptions.empty())
        return {};
    if (className.empty())
        return view.descriptions.front();
    // windowName gives nullopt for a description without a window record, and nullopt never equals
    // a name, so such a description is skipped.
    for (const auto d : view.descriptions)
        if (windowName(d) == className)
            return d;
    return {};
}

} // namespace desc
