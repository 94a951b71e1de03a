// Pieces the codec's own files share: little-endian loads and stores, the
// fixed places of the description header, and the checks of a whole tree
// that read and write both run.
#pragma once

#include "designs/description.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace desc::detail {

inline constexpr std::size_t kHeaderSize = 93;
inline constexpr std::size_t kCountOffset = 4;
inline constexpr std::size_t kObjectIdOffset = 5;
inline constexpr std::size_t kInterfaceIdOffset = 21;
inline constexpr std::size_t kClassIdOffset = 37;
inline constexpr std::size_t kZeroOffset = 53;
inline constexpr std::size_t kZeroSize = 36;
inline constexpr std::size_t kLengthOffset = 89;
inline constexpr std::uint8_t kSignature[4] = {0xFF, 0xCC, 0x31, 0x00};
inline constexpr std::uint32_t kArrayFlag = 0x80000000u;
inline constexpr std::uint8_t kRecordEnd = 0xFF;

enum StructureCode : std::uint8_t {
    kFirstChild = 0x01,
    kLevelUp = 0x02,
    kNext = 0x03,
    kEnd = 0x04,
};

inline std::uint16_t load16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t load32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t load64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(load32(p)) | (static_cast<std::uint64_t>(load32(p + 4)) << 32);
}

inline void put16(Bytes& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& out, std::uint32_t v)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    out.insert(out.end(), b, b + 4);
}

inline void put64(Bytes& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

inline void store32(Bytes& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    out[at + 2] = static_cast<std::uint8_t>(v >> 16);
    out[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

inline void putBytes(Bytes& out, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

std::string hexByte(std::uint8_t b); // "0x1F"
// The code of a kind's Index and TabIndex properties; 0 when it has none.
std::uint8_t indexCodeOf(Kind kind);
std::uint8_t tabIndexCodeOf(Kind kind);

// One record of a tree in stream order: the element, the number it carries
// in the stream, and where its record starts.
struct RecordRef {
    const Element* element;
    std::uint8_t number;
    std::size_t offset;
};

struct Fault {
    const char* check;
    std::size_t offset;
    std::string detail;
};

// The checks of the whole tree: each name has one element number (none
// shared with another name), one kind, and is either an array or a single
// element; every array member stores an Index equal to its array index and
// no other element stores one; distinct names equal the header's count and
// their numbers lie in 1 to count; no name and index stand twice; the
// TabIndex values run 0 to M - 1. `records` starts with the window, in
// stream order; a fault is reported at the first record in stream order
// that shows it.
std::optional<Fault> checkWhole(const std::vector<RecordRef>& records, unsigned headerCount);

// The name of a description's first record, without reading the rest;
// nullopt when the bytes are too short or carry no window record.
std::optional<std::string_view> windowName(std::span<const std::uint8_t> description);

} // namespace desc::detail
