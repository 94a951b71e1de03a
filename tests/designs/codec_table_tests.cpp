// The window table: its entries field by field, Find by class name, and
// corrupt tables refused without reading out of bounds.
#include "codec_samples.h"

#include "designs/description.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace codec_samples;

// Two descriptions in one table. The first entry is the one find returns for an empty name.
struct Fixture {
    Bytes first = desc::write(minimal());      // "Form9", 4 names: the start-up window
    Bytes second = desc::write(kitchenSink()); // "Form1", 13 names
    // With the identifier and count lists left empty, writeTable takes both from each description,
    // as the expected entries below show.
    Bytes table = desc::writeTable(desc::WindowTable{{first, second}, {}, {}});
};

TEST(WindowTable, EntriesHoldEveryField)
{
    const Fixture f;
    const Bytes& t = f.table;
    // The table is a 16-byte header, one 80-byte entry per description, then the descriptions back
    // to back.
    ASSERT_EQ(t.size(), 16 + 2 * 80 + f.first.size() + f.second.size());
    EXPECT_EQ(Bytes(t.begin(), t.begin() + 4), (Bytes{'W', 'H', 'P', 'D'}));
    // Version 1, two entries, and the entries starting at offset 16.
    EXPECT_EQ(get32(t, 4), 1u);
    EXPECT_EQ(get32(t, 8), 2u);
    EXPECT_EQ(get32(t, 12), 16u);

    struct Expected {
        desc::Guid objectId;
        std::uint32_t named, size, location;
    };
    // The named fields as written are 128 * 4 + 16 = 528 for minimal() and 128 * 13 = 1664 for
    // kitchenSink(). The first description starts at 176 = 16 + 2 * 80, and the second right after
    // it.
    const Expected expected[] = {
        {minimal().objectId, 128 * 4 + 16, static_cast<std::uint32_t>(f.first.size()), 176},
        {kitchenSink().objectId, 128 * 13, static_cast<std::uint32_t>(f.second.size()),
         static_cast<std::uint32_t>(176 + f.first.size())},
    };
    for (std::uint32_t i = 0; i < 2; ++i) {
        const std::size_t e = 16 + 80 * i;
        EXPECT_EQ(get32(t, e), 80u);
        EXPECT_EQ(Bytes(t.begin() + static_cast<std::ptrdiff_t>(e + 4), t.begin() + static_cast<std::ptrdiff_t>(e + 20)),
                  Bytes(expected[i].objectId.begin(), expected[i].objectId.end()));
        // Bytes 20..35, 44..63 and 68..71 of each entry must be zero.
        for (auto [from, to] : {std::pair{20, 36}, {44, 64}, {68, 72}})
            for (int k = from; k < to; ++k)
                EXPECT_EQ(t[e + static_cast<std::size_t>(k)], 0) << "entry " << i << " byte " << k;
        // Field 36 holds the entry's position in the table.
        EXPECT_EQ(get32(t, e + 36), i);
        EXPECT_EQ(get32(t, e + 40), expected[i].named);
        EXPECT_EQ(get32(t, e + 64), expected[i].size);
        EXPECT_EQ(get32(t, e + 72), expected[i].location);
        // The last field is 76 + 80 * position: 76 for entry 0 and 156 for entry 1.
        EXPECT_EQ(get32(t, e + 76), 76 + 80 * i);
    }
    EXPECT_EQ(Bytes(t.begin() + 176, t.begin() + 176 + static_cast<std::ptrdiff_t>(f.first.size())), f.first);

    // Reading back gives the counts as 4 and 13 rather than the raw named fields, and writing them
    // again reproduces every byte.
    const desc::WindowTable back = desc::readTable(t);
    EXPECT_EQ(back.descriptions, (std::vector<Bytes>{f.first, f.second}));
    EXPECT_EQ(back.objectIds, (std::vector<desc::Guid>{minimal().objectId, kitchenSink().objectId}));
    EXPECT_EQ(back.namedCounts, (std::vector<std::uint32_t>{4, 13}));
    EXPECT_EQ(desc::writeTable(back), t);
}

TEST(WindowTable, FindMatchesTheClassNameExactly)
{
    const Fixture f;
    const struct {
        const char* name;
        const Bytes* expected;
    } cases[] = {
        {"", &f.first}, {"Form9", &f.first}, {"Form1", &f.second},
        {"form1", nullptr}, {"Form", nullptr}, {"Form10", nullptr}, {"Form1 ", nullptr},
    };
    for (const auto& c : cases) {
        // An empty name gives the first entry. Any other name must match exactly in case and
        // length, so "form1", "Form", "Form10" and "Form1 " all give an empty result.
        const auto found = desc::find(f.table, c.name);
        if (c.expected == nullptr)
            EXPECT_TRUE(found.empty()) << c.name;
        else
            EXPECT_EQ(Bytes(found.begin(), found.end()), *c.expected) << c.name;
    }
    // A table with no entries has no first window, so even the empty name finds nothing.
    const Bytes empty = desc::writeTable({});
    EXPECT_TRUE(desc::find(empty, "").empty());
}

TEST(WindowTable, CorruptTablesAreRefused)
{
    const Fixture f;
    const std::size_t entry1 = 16 + 80;
    const struct {
        const char* what;
        std::function<void(Bytes&)> apply;
        std::size_t offset;
    } cases[] = {
        {"no magic", [](Bytes& b) { b[0] = 'X'; }, 0},
        {"another version", [](Bytes& b) { b[4] = 2; }, 4},
        {"more entries than bytes", [](Bytes& b) { set32(b, 8, 0x10000000); }, 12},
        {"a table beyond the end", [](Bytes& b) { set32(b, 12, 0xFFFFFFF0); }, 12},
        {"an entry size not 80", [](Bytes& b) { b[entry1] = 81; }, entry1},
        {"a zero field not zero", [](Bytes& b) { b[entry1 + 50] = 1; }, entry1 + 50},
        {"a wrong position", [](Bytes& b) { b[entry1 + 36] = 5; }, entry1 + 36},
        {"a wrong last field", [](Bytes& b) { b[entry1 + 76] = 0; }, entry1 + 76},
        {"a description past the end", [](Bytes& b) { set32(b, entry1 + 64, get32(b, entry1 + 64) + 1); }, entry1 + 72},
        {"a location inside the entries", [](Bytes& b) { set32(b, entry1 + 72, 20); }, entry1 + 72},
        {"a huge location", [](Bytes& b) { set32(b, entry1 + 72, 0xFFFFFFFF); }, entry1 + 72},
        {"a description too short", [](Bytes& b) { set32(b, entry1 + 64, 10); }, entry1 + 64},
        {"an object identifier unlike the description's", [](Bytes& b) { b[entry1 + 4] ^= 1; }, entry1 + 4},
        {"a named count unlike the description's", [](Bytes& b) { set32(b, entry1 + 40, 128 * 13 + 16); }, entry1 + 40},
    };
    // Each corruption goes through both readTable and find, and both must refuse it with check
    // "table" at the same offset. The offset is not always the changed byte: a second description
    // one byte too long is reported at its location field, entry + 72.
    for (const auto& c : cases) {
        Bytes bytes = f.table;
        c.apply(bytes);
        for (const auto& call : std::initializer_list<std::function<void()>>{
                 [&] { desc::readTable(bytes); }, [&] { desc::find(bytes, "Form1"); }}) {
            try {
                call();
                ADD_FAILURE() << c.what << ": accepted";
            } catch (const desc::ReadError& e) {
                EXPECT_EQ(e.check(), "table") << c.what;
                EXPECT_EQ(e.offset(), c.offset) << c.what << ": " << e.what();
            }
        }
    }
}

TEST(WindowTable, EveryTruncationIsRefused)
{
    const Fixture f;
    // Tries every length up to 400, then every 97th: 0, 1, ..., 400, 497, 594 and so on. The span
    // views each prefix without copying it.
    for (std::size_t n = 0; n < f.table.size(); n += (n < 400 ? 1 : 97)) {
        const std::span<const std::uint8_t> cut(f.table.data(), n);
        EXPECT_THROW(desc::readTable(cut), desc::ReadError) << n;
        EXPECT_THROW(desc::find(cut, "Form1"), desc::ReadError) << n;
    }
}

TEST(WindowTable, WriteRefusesWhatItCannotHold)
{
    const Fixture f;
    // writeTable must refuse four cases: a description whose first byte is zeroed, an identifier
    // unlike the description's, a count of 5 where the description has 4, and two counts for one
    // description. The matching identifier and count are accepted.
    Bytes broken = f.first;
    broken[0] = 0;
    EXPECT_THROW(desc::writeTable({{f.first, broken}, {}, {}}), std::invalid_argument);
    EXPECT_THROW(desc::writeTable({{f.first}, {kitchenSink().objectId}, {}}), std::invalid_argument);
    EXPECT_THROW(desc::writeTable({{f.first}, {}, {5}}), std::invalid_argument);
    EXPECT_THROW(desc::writeTable({{f.first}, {}, {4, 4}}), std::invalid_argument);
    EXPECT_NO_THROW(desc::writeTable({{f.first}, {minimal().objectId}, {4}}));
}

} // namespace
