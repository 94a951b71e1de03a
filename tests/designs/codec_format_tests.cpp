// The description byte format: exact bytes of a hand-checked description,
// round trips, the code tables, and what write refuses.
#include "codec_samples.h"

#include "designs/description.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace codec_samples;
using desc::Kind;

// Window "Form1" holding Frame1 (with Text1(3) inside), Label2, Image8 and
// WindowsMediaPlayer1, and its bytes written out by hand.
desc::Description handTree()
{
    // Every field set here has its matching bytes in handBytes(), so a change to one must be made
    // to the other or WritesTheHandCheckedBytes fails.
    desc::Description d;
    d.objectId = guid(1);
    d.interfaceId = guid(2);
    // count is 5, the highest element number in the tree; the window is number 0, and the player,
    // the last element, is number 5.
    d.count = 5;
    Element player = element(Kind::Outside, "WindowsMediaPlayer1", 5, std::nullopt,
                             {prop(0x2D, desc::ControlData{{9, 8}})});
    player.progId = "P";
    // Children are written in the order listed, so Frame1 and its Text1 come before Label2 in the
    // stream.
    d.window = element(
        Kind::Window, "Form1", 0, std::nullopt,
        {prop(0x01, text("A\x92&&B")), prop(0x19, std::array<std::uint8_t, 4>{1, 0, 0x42, 0})},
        {
            element(Kind::Frame, "Frame1", 2, std::nullopt, {prop(0x05, rect(0, 0, 100, 50)), prop(0x12, word(0))},
                    {element(Kind::TextBox, "Text1", 1, 3,
                             {prop(0x01, word(3)), prop(0x04, rect(1, 2, 3, 4)), prop(0x12, word(1))})}),
            element(Kind::Label, "Label2", 3, std::nullopt, {prop(0x12, word(2)), prop(0x25, font(120000, 700))}),
            element(Kind::Image, "Image8", 4, std::nullopt,
                    {prop(0x02, desc::Picture{{1, 2, 3}}), prop(0x03, rect(-1, 0, 45, 15))}),
            std::move(player),
        });
    return d;
}

desc::Bytes handBytes()
{
    ByteWriter w;
    // header: signature, count, object, interface and class identifiers, 36 zeros, length
    w.u8(0xFF).u8(0xCC).u8(0x31).u8(0x00).u8(5);
    const desc::Guid object = guid(1), iface = guid(2);
    w.raw(Bytes(object.begin(), object.end())).raw(Bytes(iface.begin(), iface.end()));
    w.raw(Bytes{0x3A, 0x4F, 0xAD, 0x33, 0x99, 0x66, 0xCF, 0x11, 0xB7, 0x0C, 0x00, 0xAA, 0x00, 0x60, 0xD3, 0x93});
    // The length field sits at offset 89 (5 + 3 * 16 + 36). It is written as zero here and filled
    // in at the end, once the total is known.
    w.zeros(36).u32(0); // length entered below
    // window: size 29, number 0, name, kind, Caption "A\x92&&B" stored as is, 0x19 four bytes
    w.u32(29).u8(0).u16(5).raw("Form1").u8(0).u8(0x0D);
    // A text value is a 16-bit length, the bytes and a zero. The 0xFF ends the property list.
    w.u8(0x01).u16(5).raw("A\x92&&B").u8(0).u8(0x19).u8(1).u8(0).u8(0x42).u8(0).u8(0xFF);
    // After a record, 0x01 opens its child list, 0x03 separates siblings, 0x02 closes a list and
    // 0x04 ends the stream, as the bytes below show.
    w.u8(0x01);
    // Frame1: size 28
    w.u32(28).u8(2).u16(6).raw("Frame1").u8(0).u8(0x03);
    w.u8(0x05).u16(0).u16(0).u16(100).u16(50).u8(0x12).u16(0).u8(0xFF);
    w.u8(0x01);
    // Text1(3): the array flag in the size, the index after the number, and again as Index
    w.u32(0x80000000u | 32).u8(1).u16(3).u16(5).raw("Text1").u8(0).u8(0x02);
    w.u8(0x01).u16(3).u8(0x04).u16(1).u16(2).u16(3).u16(4).u8(0x12).u16(1).u8(0xFF);
    w.u8(0x02).u8(0x03); // the frame's last child
    // Label2: TabIndex, then the 24-byte font record
    w.u32(44).u8(3).u16(6).raw("Label2").u8(0).u8(0x01);
    w.u8(0x12).u16(2);
    // The 700 and 120000 passed to font() land in this record between fixed fields, and the face
    // name follows with a one-byte length of 13: 1+2+1+2+4+1+13 = 24.
    w.u8(0x25).u8(1).u16(0).u8(0).u16(700).u32(120000).u8(13).raw("MS Sans Serif");
    w.u8(0xFF).u8(0x03);
    // Image8: the picture stream ("lt", two zeros, m = n - 8) and a rectangle with a negative left
    w.u32(41).u8(4).u16(6).raw("Image8").u8(0).u8(0x18);
    // n = 11 counts the four bytes "lt\0\0", the u32 m = 3 and the three picture bytes.
    w.u8(0x02).u32(11).raw(std::string_view("lt\0\0", 4)).u32(3).u8(1).u8(2).u8(3);
    // The left of -1 is stored as the 16-bit two's complement 0xFFFF.
    w.u8(0x03).u16(0xFFFF).u16(0).u16(45).u16(15).u8(0xFF).u8(0x03);
    // the player: programmatic identifier before the codes, control data
    w.u32(44).u8(5).u16(19).raw("WindowsMediaPlayer1").u8(0).u8(0xFF);
    // The identifier has the same length-prefixed, zero-terminated form as a text value. It
    // follows the record header, whose kind byte 0xFF stands for Kind::Outside.
    w.u16(1).raw("P").u8(0);
    // ControlData {9, 8} becomes four fixed bytes, a u32 count of 2, then the two data bytes.
    w.u8(0x2D).u8(0x4C).u8(0x42).u8(0x09).u8(0x00).u32(2).u8(9).u8(8).u8(0xFF);
    w.u8(0x02).u8(0x04);
    // The length counts from offset 89, its own four bytes included, through the final 0x04, and
    // it is stored little-endian.
    const std::uint32_t length = static_cast<std::uint32_t>(w.bytes.size() - 89);
    for (int i = 0; i < 4; ++i)
        w.bytes[89 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    return w.bytes;
}

TEST(DescriptionFormat, WritesTheHandCheckedBytes)
{
    const Bytes bytes = handBytes();
    // write must give exactly these bytes, and read must rebuild the same tree from them, so both
    // directions are pinned to one reference.
    EXPECT_EQ(desc::write(handTree()), bytes);
    EXPECT_EQ(desc::read(bytes), handTree());
    // Only the low two bytes of the length are read here, which is enough because the sample is
    // far shorter than 65536 bytes.
    EXPECT_EQ(bytes.size(), 89 + (bytes[89] | bytes[90] << 8)) << "size = 89 + length";
}

TEST(DescriptionFormat, KitchenSinkRoundTrips)
{
    const desc::Description tree = kitchenSink();
    const Bytes bytes = desc::write(tree);
    const desc::Description back = desc::read(bytes);
    EXPECT_EQ(back, tree);
    // Writing the tree read back must give the first bytes again, so read keeps everything that
    // write emits.
    EXPECT_EQ(desc::write(back), bytes);
    EXPECT_EQ(back.window.children[1].number, 13) << "numbers the tree carries are kept";
}

TEST(DescriptionFormat, KitchenSinkHoldsEveryKindAndCode)
{
    // A pair with code 0 records that the kind occurs at all, beside one pair for each property
    // code seen on that kind.
    std::set<std::pair<Kind, std::uint8_t>> seen;
    std::function<void(const Element&)> walk = [&](const Element& e) {
        seen.emplace(e.kind, 0);
        for (const Property& p : e.properties)
            seen.emplace(e.kind, p.code);
        for (const Element& c : e.children)
            walk(c);
    };
    walk(kitchenSink().window);
    // Each listed kind must occur, and every code in its table must be used on some element of
    // that kind, so kitchenSink covers the whole table.
    for (Kind kind : {Kind::Window, Kind::Label, Kind::TextBox, Kind::Frame, Kind::CommandButton, Kind::OptionButton,
                      Kind::ListBox, Kind::Timer, Kind::Image, Kind::Outside}) {
        EXPECT_TRUE(seen.count({kind, 0})) << desc::kindName(kind);
        for (const desc::PropertyInfo& info : desc::propertiesOf(kind))
            EXPECT_TRUE(seen.count({kind, info.code})) << desc::kindName(kind) << " " << info.name;
    }
}

TEST(DescriptionFormat, CodeTablesAgreeWithThemselves)
{
    // All 256 kind bytes are tried, unknown ones included, and the checks below must hold for each
    // of them.
    for (int k = 0; k < 256; ++k) {
        const auto kind = static_cast<Kind>(k);
        const auto infos = desc::propertiesOf(kind);
        EXPECT_EQ(desc::isKnownKind(static_cast<std::uint8_t>(k)), std::string(desc::kindName(kind)) != "unknown");
        int previous = -1;
        for (const desc::PropertyInfo& info : infos) {
            // Codes within a table rise strictly.
            EXPECT_GT(info.code, previous);
            previous = info.code;
            // Lookup by code and lookup by name must both lead back to this same entry.
            EXPECT_EQ(desc::propertyInfo(kind, info.code)->name, std::string_view(info.name));
            EXPECT_EQ(desc::codeOf(kind, info.name), info.code);
        }
        std::size_t known = 0;
        // The number of codes that propertyInfo resolves must equal the table size, so no code
        // resolves outside the table.
        for (int code = 0; code < 256; ++code)
            known += desc::propertyInfo(kind, static_cast<std::uint8_t>(code)) != nullptr;
        EXPECT_EQ(known, infos.size());
    }
    // Code 0x01 is Caption on a window but Index on a text box (see handBytes), so a name resolves
    // only within its kind.
    EXPECT_EQ(desc::codeOf(Kind::TextBox, "Caption"), std::nullopt);
    EXPECT_EQ(desc::kindName(Kind::Outside), std::string("control"));
}

TEST(DescriptionFormat, WriteNumbersNamesInStreamOrderWhenTheTreeCarriesNoConsistentNumbers)
{
    struct Case {
        const char* what;
        std::function<void(desc::Description&)> change;
    };
    const Case cases[] = {
        {"no numbers", [](desc::Description& d) {
             // clear sets every number in the tree to 0, recursing through all children.
             std::function<void(Element&)> clear = [&](Element& e) {
                 e.number = 0;
                 for (Element& c : e.children)
                     clear(c);
             };
             clear(d.window);
         }},
        {"one name with two numbers", [](desc::Description& d) { d.window.children[1].children[1].number = 1; }},
        {"numbers that leave a gap", [](desc::Description& d) { d.window.children[2].number = 9; }},
        {"a stale count", [](desc::Description& d) { d.count = 0; }},
    };
    // Each change leaves numbers that write cannot use as they are. write then numbers the
    // elements afresh in stream order and sets the count, so the tree read back equals an
    // untouched minimal().
    for (const Case& c : cases) {
        desc::Description tree = minimal();
        c.change(tree);
        const desc::Description back = desc::read(desc::write(tree));
        EXPECT_EQ(back, minimal()) << c.what; // minimal() is numbered in stream order
    }
}

TEST(DescriptionFormat, WriteRefusesTreesItCannotStoreOrThatReadWouldReject)
{
    struct Case {
        const char* what;
        std::function<void(desc::Description&)> change;
        const char* message;
    };
    // The window's first child in minimal() is a label. Most cases edit its properties 0 and 1,
    // the second being TabIndex going by the expected messages.
    auto label = [](desc::Description& d) -> Element& { return d.window.children[0]; };
    const Case cases[] = {
        {"a value of the wrong type", [&](desc::Description& d) { label(d).properties[1].value = std::uint32_t{0}; },
         "TabIndex holds a value of the wrong type"},
        {"a code the kind lacks", [&](desc::Description& d) { label(d).properties[1].code = 0x11; },
         "code 0x11 is no property of a label"},
        {"falling codes", [&](desc::Description& d) { std::swap(label(d).properties[0], label(d).properties[1]); },
         "does not rise"},
        {"a label with children", [&](desc::Description& d) { label(d).children.push_back(d.window.children[2]); },
         "cannot hold children"},
        {"a window without elements", [](desc::Description& d) { d.window.children.clear(); }, "holds no elements"},
        {"a top element that is no window", [](desc::Description& d) { d.window.kind = Kind::Frame; },
         "must be a window"},
        {"a second window", [&](desc::Description& d) { label(d).kind = Kind::Window; }, "only the top element"},
        {"an empty name", [&](desc::Description& d) { label(d).name.clear(); }, "element name"},
        {"a text too long", [](desc::Description& d) { d.window.properties[0].value = text(std::string(65536, 'x')); },
         "longer than 65535"},
        {"a programmatic identifier on a label", [&](desc::Description& d) { label(d).progId = "X"; },
         "programmatic identifier"},
        {"an Index unlike the array index",
         [](desc::Description& d) { d.window.children[1].children[0].properties[0].value = word(7); },
         "index: Text1(4) stores Index 7"},
        {"a name and index twice", [](desc::Description& d) {
             // Copying the frame's first child gives two elements with the same name and index.
             auto& frame = d.window.children[1];
             frame.children.push_back(frame.children[0]);
         },
         "duplicate: Text1(4) stands twice"},
        {"a gap in the tab order", [&](desc::Description& d) { label(d).properties[1].value = word(9); },
         "tab order: TabIndex 0 is missing"},
    };
    // Each case starts from a fresh minimal(). write must throw invalid_argument with the given
    // fragment in its message; any other exception escapes the catch and fails the test.
    for (const Case& c : cases) {
        desc::Description tree = minimal();
        c.change(tree);
        try {
            desc::write(tree);
            ADD_FAILURE() << c.what << ": written";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// A window holding `depth` frames one inside the other, a label innermost.
desc::Description nested(int depth)
{
    // The tree is built inside out. Label1 takes number 1 and Frame i takes i + 1, so depth 2
    // gives Form1(0) > Frame1(2) > Frame2(3) > Label1(1).
    Element inner = element(Kind::Label, "Label1", 1, std::nullopt, {});
    for (int i = depth; i >= 1; --i)
        inner = element(Kind::Frame, "Frame" + std::to_string(i), i + 1, std::nullopt, {}, {std::move(inner)});
    desc::Description d;
    // count is depth + 1, the highest number in use.
    d.count = static_cast<std::uint8_t>(depth + 1);
    d.window = element(Kind::Window, "Form1", 0, std::nullopt, {}, {std::move(inner)});
    return d;
}

TEST(DescriptionFormat, ContainersNestAtMostEightDeep)
{
    const Bytes eight = desc::write(nested(8));
    EXPECT_EQ(desc::read(eight), nested(8));
    // Eight nested frames write and read back, but a ninth makes write throw.
    EXPECT_THROW(desc::write(nested(9)), std::invalid_argument);

    // The same nine-deep tree built by hand: the reader stops at the ninth 0x01.
    ByteWriter w;
    // The header is as in handBytes, but with count 10 and all three identifiers zero. The length
    // is patched below.
    w.u8(0xFF).u8(0xCC).u8(0x31).u8(0).u8(10).zeros(48).zeros(36).u32(0);
    // A record without properties has size 4 + 1 + 2 + name + zero + kind + 0xFF, which gives 15
    // for "Form1".
    auto record = [&](int number, const std::string& name, int kind) {
        w.u32(static_cast<std::uint32_t>(4 + 1 + 2 + name.size() + 1 + 1 + 1)).u8(number).u16(
            static_cast<std::uint32_t>(name.size()));
        w.raw(name).u8(0).u8(kind).u8(0xFF);
    };
    record(0, "Form1", 0x0D);
    w.u8(0x01);
    // ninth ends as the offset of the 0x01 that opens Frame9's children, the ninth level of
    // nesting.
    std::size_t ninth = 0;
    for (int i = 1; i <= 9; ++i) {
        record(i + 1, "Frame" + std::to_string(i), 0x03);
        ninth = w.bytes.size();
        w.u8(0x01);
    }
    record(1, "Label1", 0x01);
    // Ten 0x02 bytes close the nine frames' lists and the window's.
    for (int i = 0; i < 10; ++i)
        w.u8(0x02);
    w.u8(0x04);
    const auto length = static_cast<std::uint32_t>(w.bytes.size() - 89);
    for (int i = 0; i < 4; ++i)
        w.bytes[89 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    try {
        desc::read(w.bytes);
        ADD_FAILURE() << "nine levels read";
    } catch (const desc::ReadError& e) {
        EXPECT_EQ(e.check(), "structure");
        // The error must point at that exact byte, so the reader stops at the opening marker,
        // before it reaches the label.
        EXPECT_EQ(e.offset(), ninth);
    }
}

} // namespace
