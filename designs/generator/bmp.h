// The stored picture: an uncompressed 24-bit bottom-up BMP file.
#pragma once

#include "designs/description.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <span>

namespace designgen {

// The 14-byte file header and the 40-byte bitmap header.
inline constexpr std::size_t kBmpHeaderSize = 54;

// A whole BMP file of the image: 24 bits per pixel, rows bottom-up and
// padded to four bytes, no compression, no colour table, resolution fields
// zero. Transparent parts are laid over white. Throws std::invalid_argument
// for a null image or one too large for the file's 4-byte size fields.
desc::Bytes encodeBmp(const QImage& image);

// Width and height from a BMP file's header; nullopt when the bytes are
// not a BMP header.
std::optional<QSize> bmpSize(std::span<const std::uint8_t> bmp);

} // namespace designgen
