// Every reading check fails on a small description broken on purpose, with
// the check's name and the offset of the fault; no broken description
// crashes the reader.
#include "codec_samples.h"

#include "designs/description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace codec_samples;

// Rewrites the 4-byte length at offset 89 as the count of bytes from offset 89 to the end, the
// field itself included. Mutations that insert or drop bytes call it so that the "length" check
// passes and the reader goes on to the check the mutation aims at.
void fixLength(Bytes& b)
{
    set32(b, 89, static_cast<std::uint32_t>(b.size() - 89));
}

// Where the name of a record stands, found by its name and array index.
std::size_t namePos(const Bytes& b, const std::string& name, std::optional<int> index = std::nullopt)
{
    // The scan starts at 100, where the window's name stands. Its record begins at 93 with a
    // 4-byte size, then a number byte at 97 and a 2-byte name length at 98 and 99.
    for (std::size_t at = 100; at + name.size() < b.size(); ++at) {
        // The zero byte after the name must follow, so "Text1" never matches the start of a longer
        // name such as "Text10".
        if (std::memcmp(b.data() + at, name.data(), name.size()) != 0 || b[at + name.size()] != 0)
            continue;
        // The two bytes before the name must hold its length, least significant first. This keeps
        // the same letters inside a text value from being taken for a record name.
        if ((b[at - 2] | b[at - 1] << 8) != static_cast<int>(name.size()))
            continue;
        // Without an index, the first record of that name is taken. With an index, the two bytes
        // before the length must hold that array index, which picks out one member of an array.
        if (index && (b[at - 4] | b[at - 3] << 8) != *index)
            continue;
        return at;
    }
    // A record that cannot be found is an error in the test's own setup. It throws logic_error
    // rather than desc::ReadError, so it can never pass for a refusal by the reader.
    throw std::logic_error("no record " + name);
}

std::size_t recordStart(const Bytes& b, const std::string& name, std::optional<int> index = std::nullopt)
{
    // Steps back over the name length, the optional index, the number byte and the 4-byte size.
    // For Form9, named at 100 without an index, 100 - 2 - 1 - 4 gives 93.
    return namePos(b, name, index) - 2 - (index ? 2 : 0) - 1 - 4;
}

// The first property code of a record (after its name, zero byte and kind).
std::size_t propsStart(const Bytes& b, const std::string& name, std::optional<int> index = std::nullopt)
{
    // Skips the name, its zero byte and the kind byte, so propsStart - 1 is the kind. For Form9
    // this is 100 + 5 + 2 = 107, with the kind at 106.
    return namePos(b, name, index) + name.size() + 2;
}

std::size_t recordEnd(const Bytes& b, const std::string& name, std::optional<int> index = std::nullopt)
{
    const std::size_t start = recordStart(b, name, index);
    // The size is read with its top bit masked off and counts the record from its first size byte.
    // So start + size - 1 is the record's closing 0xFF.
    return start + (get32(b, start) & 0x7FFFFFFF) - 1;
}

// One way to break minimal()'s bytes: a label for failure messages, the change itself, and the
// name of the check that must refuse it.
struct Mutation {
    const char* what;
    std::function<std::size_t(Bytes&)> apply; // breaks the bytes, gives the offset the fault is reported at
    const char* check;
};

// Offsets in minimal(): Label7 holds Rect (code at +0) then TabIndex (code at +9);
// Text1 holds Index (+0), Rect (+3), TabIndex (+12); Image5 holds Index, Rect, Visible (+12).
const Mutation kMutations[] = {
    {"a bad signature", [](Bytes& b) { b[1] = 0xCD; return std::size_t{0}; }, "signature"},
    {"a reserved byte not zero", [](Bytes& b) { b[63] = 1; return std::size_t{63}; }, "zero bytes"},
    {"the length one too large", [](Bytes& b) { b[89] += 1; return std::size_t{89}; }, "length"},
    {"a byte appended without its length", [](Bytes& b) { b.push_back(0x04); return std::size_t{89}; }, "length"},
    {"too short for a header", [](Bytes& b) { b.resize(50); return std::size_t{50}; }, "header"},
    {"a record's last byte not 0xFF",
     [](Bytes& b) { const auto at = recordEnd(b, "Label7"); b[at] = 0xFE; return at; }, "record end"},
    {"a record size past the end",
     [](Bytes& b) { const auto at = recordStart(b, "Label7"); set32(b, at, 0x7FFFFF00); return at; }, "record"},
    {"an unknown kind",
     [](Bytes& b) { const auto at = propsStart(b, "Label7") - 1; b[at] = 0x05; return at; }, "record"},
    {"a name without its zero byte",
     [](Bytes& b) { const auto at = namePos(b, "Label7") + 6; b[at] = 'x'; return at; }, "record"},
    {"a first record that is no window", [](Bytes& b) { b[propsStart(b, "Form9") - 1] = 0x03; return std::size_t{93}; },
     "first record"},
    {"a window with a number", [](Bytes& b) { b[97] = 1; return std::size_t{93}; }, "first record"},
    {"a second window",
     [](Bytes& b) { b[propsStart(b, "Label7") - 1] = 0x0D; return recordStart(b, "Label7"); }, "first record"},
    {"an unknown code",
     [](Bytes& b) { const auto at = propsStart(b, "Label7") + 9; b[at] = 0x11; return at; }, "property code"},
    {"a falling code",
     [](Bytes& b) { const auto at = propsStart(b, "Label7") + 9; b[at] = 0x02; return at; }, "property code"},
    {"the stream ending before the record's size",
     [](Bytes& b) {
         const auto start = recordStart(b, "Label7");
         const auto closing = recordEnd(b, "Label7");
         // The record now claims one byte more, and the inserted 0xFF fills that byte. The old
         // closing byte at `closing` then stands inside the record, which is where the "record
         // end" refusal is expected.
         set32(b, start, get32(b, start) + 1);
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(closing) + 1, 0xFF);
         // Without this, the whole-stream "length" check would refuse the bytes first and report
         // offset 89.
         fixLength(b);
         return closing;
     },
     "record end"},
    {"a value running into the closing byte",
     [](Bytes& b) {
         const auto start = recordStart(b, "Label7");
         // Label7's TabIndex code is at +9 and its 2-byte value at +10. Erasing +10 leaves the
         // value one byte short, so its second byte falls on the closing 0xFF.
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(propsStart(b, "Label7") + 10));
         // The record size shrinks to match, so the record's last byte is still a 0xFF and the
         // only problem left is the value running into it.
         set32(b, start, get32(b, start) - 1);
         fixLength(b);
         // This is taken after the erase, because the record is now one byte shorter.
         return recordEnd(b, "Label7");
     },
     "record end"},
    {"a flag neither 0x00 nor 0xFF",
     [](Bytes& b) { const auto at = propsStart(b, "Image5", 0) + 13; b[at] = 0x01; return at; }, "property value"},
    {"a text without its zero byte",
     [](Bytes& b) { const auto at = propsStart(b, "Form9") + 6; b[at] = 'x'; return at; }, "property value"},
    {"0x01 after a label", [](Bytes& b) { const auto at = recordEnd(b, "Label7") + 1; b[at] = 0x01; return at; },
     "structure"},
    {"an unknown structure code",
     [](Bytes& b) { const auto at = recordEnd(b, "Label7") + 1; b[at] = 0x07; return at; }, "structure"},
    {"a missing 0x04", [](Bytes& b) { b.pop_back(); fixLength(b); return b.size(); }, "structure"},
    {"0x04 before the window's level closes",
     [](Bytes& b) { b.erase(b.end() - 2); fixLength(b); return b.size() - 1; }, "structure"},
    {"a byte after 0x04", [](Bytes& b) { b.push_back(0x04); fixLength(b); return b.size() - 1; }, "structure"},
    {"a count unlike the names", [](Bytes& b) { b[4] = 5; return std::size_t{4}; }, "names"},
    {"a name with two numbers",
     [](Bytes& b) { const auto at = recordStart(b, "Text1", 5); b[at + 4] = 2; return at; }, "names"},
    {"two names sharing a number",
     [](Bytes& b) { const auto at = recordStart(b, "Image5", 0); b[at + 4] = 1; return at; }, "names"},
    {"a number beyond the count",
     [](Bytes& b) { const auto at = recordStart(b, "Image5", 0); b[at + 4] = 9; return at; }, "names"},
    {"an Index unlike the array index",
     [](Bytes& b) { b[propsStart(b, "Text1", 4) + 1] = 7; return recordStart(b, "Text1", 4); }, "index"},
    {"a name and index twice",
     [](Bytes& b) {
         // Both positions are taken while the record still carries index 5. Once b[at + 5]
         // changes, namePos would no longer find Text1 with index 5.
         const auto at = recordStart(b, "Text1", 5);
         // The Index property value, whose code is at +0, becomes 4 along with the record's index.
         // The "index" check then passes, and only the clash with Text1(4) is left, reported as
         // "duplicate".
         b[propsStart(b, "Text1", 5) + 1] = 4;
         b[at + 5] = 4;
         return at;
     },
     "duplicate"},
    {"a gap in the tab order",
     [](Bytes& b) { b[propsStart(b, "Text1", 5) + 13] = 9; return recordStart(b, "Text1", 5); }, "tab order"},
    {"a TabIndex twice",
     [](Bytes& b) { b[propsStart(b, "Text1", 5) + 13] = 0; return recordStart(b, "Text1", 5); }, "tab order"},
};

TEST(DescriptionReadChecks, EachBrokenDescriptionFailsItsCheckAtItsOffset)
{
    // The untouched stream must read back to the same tree, so every refusal below comes from its
    // mutation alone.
    const Bytes good = desc::write(minimal());
    ASSERT_EQ(desc::read(good), minimal());
    for (const Mutation& m : kMutations) {
        // Each case gets a fresh copy, so mutations never pile up.
        Bytes bytes = good;
        const std::size_t offset = m.apply(bytes);
        try {
            desc::read(bytes);
            // ADD_FAILURE, not FAIL, so one missed case does not end the loop over the rest.
            ADD_FAILURE() << m.what << ": read without fault";
        } catch (const desc::ReadError& e) {
            EXPECT_EQ(e.check(), m.check) << m.what << ": " << e.what();
            EXPECT_EQ(e.offset(), offset) << m.what << ": " << e.what();
            // The offset must also appear in the message text, as "byte N".
            EXPECT_NE(std::string(e.what()).find("byte " + std::to_string(offset)), std::string::npos) << e.what();
        }
    }
}

TEST(DescriptionReadChecks, EveryTruncationFails)
{
    // Every proper prefix of both sample streams must be refused, from the empty one up to one
    // byte short.
    for (const Bytes& whole : {desc::write(minimal()), desc::write(kitchenSink())}) {
        for (std::size_t n = 0; n < whole.size(); ++n) {
            Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(desc::read(cut), desc::ReadError) << n;
            // fixLength writes at 89..92, so the prefix needs those bytes. From 97 on, the prefix
            // also holds the window record's size field at 93..96.
            if (n >= 97) { // a truncation that the length field agrees with reaches the records
                fixLength(cut);
                EXPECT_THROW(desc::read(cut), desc::ReadError) << n;
            }
        }
    }
}

// Whatever a single byte becomes, read either refuses it or gives a tree that
// writes back to the very same bytes.
TEST(DescriptionReadChecks, AnyChangedByteIsRefusedOrRoundTrips)
{
    const Bytes good = desc::write(minimal());
    // Counts the changes the reader took, for the final check only.
    int accepted = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Eight fixed values plus the next value up. When good[at] is 0xFF, good[at] + 1 is 0x100,
        // which the cast on the next line wraps to 0x00.
        for (int value : {0x00, 0x01, 0x02, 0x03, 0x04, 0x7F, 0x80, 0xFF, good[at] + 1}) {
            Bytes bytes = good;
            bytes[at] = static_cast<std::uint8_t>(value);
            try {
                const desc::Description d = desc::read(bytes);
                // Whatever is accepted must write back byte for byte. So the reader takes no
                // stream that the writer would not produce from the resulting tree.
                EXPECT_EQ(desc::write(d), bytes) << "byte " << at << " = " << value;
                ++accepted;
            } catch (const desc::ReadError&) {
            }
        }
    }
    EXPECT_GT(accepted, 0); // identifiers and values are free
}

} // namespace
