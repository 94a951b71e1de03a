// Hand-built page descriptions for the codec's tests, the fuzzer's seeds and
// the read benchmark. kitchenSink() holds every element kind and every
// property code of every kind; minimal() is a small window whose bytes the
// tests mutate.
#pragma once

#include "designs/description.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace codec_samples {

using desc::Bytes;
using desc::Element;
using desc::Kind;
using desc::Property;
using desc::Value;

// A 4-byte number at a byte offset, least significant byte first.
inline std::uint32_t get32(const Bytes& b, std::size_t at)
{
    // After promotion, the low three bytes fit in int. The top byte is widened to 32 bits before
    // its shift by 24, because shifting a byte of 0x80 or more that far within int would overflow.
    // For example, bytes 00 00 00 80 give 0x80000000.
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16) | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline void set32(Bytes& b, std::size_t at, std::uint32_t v)
{
    // Writes the least significant byte first, mirroring get32. at + 4 must not exceed b.size(),
    // because operator[] never grows the vector.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An uncompressed 24-bit bottom-up BMP file of one colour, rows padded to
// four bytes.
inline Bytes bmp(int width, int height, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
{
    // Each row of 3-byte pixels is rounded up to a multiple of four. Width 5 gives 15 bytes, and
    // (15 + 3) & ~3 = 16.
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = row * static_cast<std::uint32_t>(height);
    // 54 is the 14-byte file header plus the 40-byte info header written below; the pixels begin
    // right after them.
    const std::uint32_t fileSize = 54 + pixels;
    Bytes out;
    out.reserve(fileSize);
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    // The file size, then the two reserved 16-bit fields written as one zero, then the pixel
    // offset 54.
    u32(fileSize);
    u32(0);
    u32(54);
    // The info header: its own size 40, the width, a positive height for bottom-up rows, one
    // plane, 24 bits per pixel, no compression and the pixel byte count. The resolution and
    // palette counts stay zero.
    u32(40);
    u32(static_cast<std::uint32_t>(width));
    u32(static_cast<std::uint32_t>(height));
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel is stored in blue, green, red order.
            out.push_back(blue);
            out.push_back(green);
            out.push_back(red);
        }
        // Pads from the width * 3 bytes in use up to the rounded row size; for width 5 this adds
        // one zero byte.
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < row; ++pad)
            out.push_back(0);
    }
    return out;
}

// Little-endian bytes written by hand, for descriptions built byte by byte.
struct ByteWriter {
    // The bytes appended so far, in call order, read directly once writing is done.
    Bytes bytes;
    // Each method returns the writer, so calls chain, as in w.u8(1).u16(2).raw("x").
    ByteWriter& u8(int v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first, so u16(0x1234) appends 34 12; u32 splits the same way into two u16 calls.
    ByteWriter& u16(std::uint32_t v) { return u8(static_cast<int>(v & 0xFF)).u8(static_cast<int>((v >> 8) & 0xFF)); }
    ByteWriter& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // Appends only the characters, with no zero byte after them, so a terminator must be added
    // with u8(0).
    ByteWriter& raw(std::string_view s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& raw(const Bytes& b)
    {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    ByteWriter& zeros(std::size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
};

inline Property prop(std::uint8_t code, Value value)
{
    // Which value type a code takes depends on the element kind. In kitchenSink(), 0x03 is a Rect
    // on an Image but a 32-bit number on a Label or a Frame.
    return Property{code, std::move(value)};
}

inline desc::Text text(std::string bytes)
{
    return desc::Text{std::move(bytes)};
}

inline desc::Rect rect(int left, int top, int width, int height)
{
    // Each field is cast to int16_t, so a value outside -32768..32767 would wrap.
    return desc::Rect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                      static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
}

inline std::uint16_t word(int v)
{
    // These casts fix the width of a numeric property value: word(12) gives 16 bits, and byte(2)
    // below gives 8.
    return static_cast<std::uint16_t>(v);
}

inline std::uint8_t byte(int v)
{
    return static_cast<std::uint8_t>(v);
}

inline Element element(Kind kind, std::string name, int number, std::optional<int> index,
                       std::vector<Property> properties, std::vector<Element> children = {})
{
    Element e;
    e.kind = kind;
    e.name = std::move(name);
    // The number is narrowed to 8 bits.
    e.number = static_cast<std::uint8_t>(number);
    // The index is assigned only when one is given. An element outside an array keeps the index
    // Element starts with.
    if (index)
        e.index = static_cast<std::uint16_t>(*index);
    e.properties = std::move(properties);
    e.children = std::move(children);
    return e;
}

inline desc::Font font(std::uint32_t size, std::uint16_t weight)
{
    desc::Font f;
    f.size = size;
    f.weight = weight;
    return f;
}

inline desc::Guid guid(std::uint8_t seed)
{
    // Byte i is seed + 7 * i, wrapped to 8 bits, so seed 0x10 gives 10 17 1E 25 and so on. Each
    // sample passes its own seeds, so its identifiers differ from the others'.
    desc::Guid g{};
    for (std::size_t i = 0; i < g.size(); ++i)
        g[i] = static_cast<std::uint8_t>(seed + i * 7);
    return g;
}

// Every kind and every code; numbers kept out of stream order on purpose
// (Label1 carries the highest number though it is the second name met).
// The tree nests a frame in a frame, so the stream holds 02 02 03 as well
// as 02 03 and ends 02 04. `pictureWidth` sizes the worksheet picture.
inline desc::Description kitchenSink(int pictureWidth = 8, int pictureHeight = 6)
{
    using desc::ClientRect;
    desc::Description d;
    d.objectId = guid(0x10);
    d.interfaceId = guid(0x20);
    // The window has number 0. The other names use each number from 1 to 13 exactly once, with
    // array members sharing theirs, so 13 is the highest number.
    d.count = 13;

    // The player is the only element here that carries a progId besides its properties.
    Element player = element(Kind::Outside, "WindowsMediaPlayer1", 12, std::nullopt,
                             {prop(0x03, rect(8400, 960, 3375, 495)), prop(0x07, false), prop(0x0F, word(12)),
                              prop(0x2D, desc::ControlData{desc::mediaPlayerSettings(3375, 495)})});
    player.progId = "WMPLibCtl.WindowsMediaPlayer";

    // Text1 member 2 sits in Frame2, which sits in Frame1; this is the frame-in-a-frame nesting.
    // It is built first because it is moved into Frame2 below.
    std::vector<Element> innerFrame = {
        element(Kind::TextBox, "Text1", 3, 2, {prop(0x01, word(2)), prop(0x04, rect(0, 0, 900, 330)), prop(0x12, word(9))}),
    };
    std::vector<Element> outerFrame = {
        element(Kind::CommandButton, "Command2", 5, 0,
                {prop(0x01, text("&Next")), prop(0x02, word(0)), prop(0x04, rect(0, 0, 1200, 400)), prop(0x09, false),
                 prop(0x11, word(6)), prop(0x1D, font(120000, 400))}),
        element(Kind::OptionButton, "Option1", 6, 0,
                {prop(0x01, text("Paragraph")), prop(0x02, word(0)), prop(0x03, std::uint32_t{0x00FFFFFF}),
                 prop(0x05, rect(0, 480, 1500, 300)), prop(0x12, word(7)), prop(0x13, true)}),
        element(Kind::OptionButton, "Option1", 6, 1,
                {prop(0x01, text("Questions")), prop(0x02, word(1)), prop(0x03, std::uint32_t{0x00FFFFFF}),
                 prop(0x05, rect(0, 840, 1500, 300)), prop(0x12, word(8))}),
        element(Kind::Frame, "Frame2", 7, std::nullopt,
                {prop(0x03, std::uint32_t{0x00FFFFFF}), prop(0x05, rect(0, 1200, 2000, 800)), prop(0x12, word(13))},
                std::move(innerFrame)),
    };

    // The Text1 array is split across containers: members 0 and 1 sit in the window, member 2 in
    // the inner frame.
    std::vector<Element> children = {
        element(Kind::Label, "Label6", 1, std::nullopt,
                {prop(0x01, text("Using Conjunctions - Mix && Match.")), prop(0x05, rect(120, 0, 3375, 855)),
                 prop(0x12, word(0)), prop(0x18, true), prop(0x25, font(97500, 700))}),
        element(Kind::Label, "Label1", 13, 0,
                {prop(0x01, text("Section A")), prop(0x02, word(0)), prop(0x03, std::uint32_t{0x00C0FFFF}),
                 prop(0x04, std::uint32_t{0x80000008}), prop(0x05, rect(120, 900, 1500, 240)), prop(0x12, word(1)),
                 prop(0x13, byte(1)), prop(0x14, byte(2)), prop(0x18, false), prop(0x1F, byte(0)),
                 prop(0x25, font(97500, 400)), prop(0x27, byte(0))}),
        element(Kind::Label, "Label1", 13, 1,
                {prop(0x01, text("Section B")), prop(0x02, word(1)), prop(0x05, rect(120, 1200, 1500, 240)),
                 prop(0x12, word(2))}),
        element(Kind::TextBox, "Text1", 3, 0,
                {prop(0x01, word(0)), prop(0x04, rect(2000, 900, 900, 330)), prop(0x12, word(3)), prop(0x24, byte(2)),
                 prop(0x2E, font(120000, 400)), prop(0x30, byte(0))}),
        element(Kind::TextBox, "Text1", 3, 1, {prop(0x01, word(1)), prop(0x04, rect(2000, 1300, 900, 330)), prop(0x12, word(4))}),
        element(Kind::Frame, "Frame1", 4, std::nullopt,
                {prop(0x01, text("Questions (Page 1)")), prop(0x03, std::uint32_t{0x00FFFFFF}),
                 prop(0x05, rect(3000, 900, 4000, 3000)), prop(0x0A, false), prop(0x12, word(5)), prop(0x22, byte(0))},
                std::move(outerFrame)),
        element(Kind::CommandButton, "Command1", 8, std::nullopt,
                {prop(0x01, text("E&valuate")), prop(0x04, rect(11880, 1440, 2655, 400)), prop(0x09, true),
                 prop(0x11, word(10)), prop(0x1D, font(120000, 400))}),
        element(Kind::ListBox, "List1", 9, std::nullopt,
                {prop(0x04, rect(120, 1680, 4935, 4860)), prop(0x11, word(11)), prop(0x27, font(120000, 400))}),
        element(Kind::Timer, "Timer1", 10, std::nullopt,
                {prop(0x03, std::uint32_t{1000}), prop(0x07, std::uint32_t{360}), prop(0x08, std::uint32_t{6840})}),
        element(Kind::Image, "Image5", 11, 0,
                {prop(0x01, word(0)), prop(0x02, desc::Picture{bmp(4, 3, 0, 0xC0, 0)}), prop(0x03, rect(2900, 900, 375, 375)),
                 prop(0x08, false), prop(0x0A, true), prop(0x15, byte(0))}),
        std::move(player),
        element(Kind::Image, "Image1", 2, std::nullopt,
                {prop(0x02, desc::Picture{bmp(pictureWidth, pictureHeight, 0xF0, 0xF0, 0xF0)}),
                 prop(0x03, rect(0, 0, pictureWidth * 15, pictureHeight * 15))}),
    };

    // Text values are byte strings, and the caption carries a byte above 0x7F as it is. Code 0x19
    // takes four raw bytes.
    d.window = element(Kind::Window, "Form1", 0, std::nullopt,
                       {prop(0x01, text("Pg1 - What\x92s the Infinitive...?")), prop(0x03, std::uint32_t{0x00FFFFFF}),
                        prop(0x0A, byte(2)), prop(0x19, std::array<std::uint8_t, 4>{0x01, 0x00, 0x42, 0x00}),
                        prop(0x23, std::uint32_t{0xFFFFFFFF}), prop(0x24, text("Form1")), prop(0x26, byte(0)),
                        prop(0x35, ClientRect{60, 450, 11880, 8085})},
                       std::move(children));
    return d;
}

// A small window: a label, a frame holding two members of an array, and an
// image array member after the frame.
inline desc::Description minimal()
{
    desc::Description d;
    d.objectId = guid(0x40);
    d.interfaceId = guid(0x50);
    // The window has number 0 and the others use 1 to 4, so 4 is the highest number.
    d.count = 4;
    // TabIndex values 0 to 3 run in stream order; the tab-order mutations change Text1(5)'s 3 to
    // 9, leaving a gap, or to 0, repeating one. The Text1 members carry an Index property equal to
    // their array index, 4 and 5, which the "index" check compares.
    d.window = element(
        Kind::Window, "Form9", 0, std::nullopt, {prop(0x01, text("Pg9")), prop(0x35, desc::ClientRect{60, 450, 8925, 6795})},
        {
            element(Kind::Label, "Label7", 1, std::nullopt, {prop(0x05, rect(120, 7560, 3015, 375)), prop(0x12, word(0))}),
            element(Kind::Frame, "Frame1", 2, std::nullopt, {prop(0x05, rect(0, 0, 4000, 3000)), prop(0x12, word(1))},
                    {element(Kind::TextBox, "Text1", 3, 4,
                             {prop(0x01, word(4)), prop(0x04, rect(120, 120, 900, 330)), prop(0x12, word(2))}),
                     element(Kind::TextBox, "Text1", 3, 5,
                             {prop(0x01, word(5)), prop(0x04, rect(120, 600, 900, 330)), prop(0x12, word(3))})}),
            element(Kind::Image, "Image5", 4, 0,
                    {prop(0x01, word(0)), prop(0x03, rect(1080, 120, 375, 375)), prop(0x08, false)}),
        });
    return d;
}

} // namespace codec_samples
