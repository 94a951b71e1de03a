/*
 * Writes a QImage as an uncompressed 24-bit BMP file and reads the width and height back from a
 * BMP header. encodeBmp converts the image to ARGB32 and checks that the whole file fits the
 * 32-bit size fields. It then fills the 54-byte header through the little-endian put16 and put32
 * helpers and writes the pixel rows bottom-up, blending each pixel over white and storing it in
 * blue, green, red order. bmpSize reads the same header offsets back with load32.
 */
#include "bmp.h"

#include <limits>
#include <stdexcept>

namespace designgen {

namespace {

// Stores the value little-endian, low byte first; the caller must have sized out so that both at
// and at + 1 exist.
void put16(desc::Bytes& out, std::size_t at, std::uint16_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(desc::Bytes& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads four bytes at `at` as a little-endian value, the inverse of put32; the caller has already
// checked that the span is long enough.
std::uint32_t load32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16
           | std::uint32_t{bytes[at + 3]} << 24;
}

// One channel of a pixel laid over white: c * a + 255 * (1 - a), rounded.
std::uint8_t overWhite(int channel, int alpha)
{
    // Adding 127 before the integer division rounds to nearest. For example, channel 0 at alpha
    // 128 gives (0 + 255 * 127 + 127) / 255 = 32512 / 255 = 127, and alpha 255 gives the channel
    // back unchanged.
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

} // namespace

desc::Bytes encodeBmp(const QImage& image)
{
    if (image.isNull())
        throw std::invalid_argument("the picture is empty");
    // Format_ARGB32 is not premultiplied, so each channel is blended below with its own alpha.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::size_t>(argb.width());
    const auto height = static_cast<std::size_t>(argb.height());
    // Each row is padded to a multiple of four bytes. A width of 5 gives 15 bytes, and (15 + 3) /
    // 4 * 4 = 16.
    const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    // This tests rowBytes * height + 54 against the 32-bit limit by dividing, so the product
    // itself cannot overflow. A null image was rejected above, so height is not zero here.
    if (rowBytes > (limit - kBmpHeaderSize) / height)
        throw std::invalid_argument("the picture is too large for a BMP file");
    const std::size_t imageSize = rowBytes * height;
    const std::size_t fileSize = kBmpHeaderSize + imageSize;

    desc::Bytes out(fileSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(fileSize));
    // bytes 6 to 9: the two reserved fields, zero
    put32(out, 10, static_cast<std::uint32_t>(kBmpHeaderSize));
    // This field holds the size of the bitmap header, 40, which follows the 14-byte file header.
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(width));
    put32(out, 22, static_cast<std::uint32_t>(height)); // positive: rows run bottom-up
    put16(out, 26, 1);                                  // planes
    put16(out, 28, 24);                                 // bits per pixel
    // 30: no compression; 38, 42: resolution; 46, 50: no colour table
    put32(out, 34, static_cast<std::uint32_t>(imageSize));

    for (std::size_t y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(static_cast<int>(y)));
        // Image row y goes to stored row height - 1 - y, so the top row of the picture ends up
        // last in the file.
        std::uint8_t* row = out.data() + kBmpHeaderSize + (height - 1 - y) * rowBytes;
        for (std::size_t x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            row[3 * x] = overWhite(qBlue(pixel), alpha);
            row[3 * x + 1] = overWhite(qGreen(pixel), alpha);
            row[3 * x + 2] = overWhite(qRed(pixel), alpha);
        }
    }
    return out;
}

std::optional<QSize> bmpSize(std::span<const std::uint8_t> bmp)
{
    if (bmp.size() < kBmpHeaderSize || bmp[0] != 'B' || bmp[1] != 'M')
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(load32(bmp, 18));
    const auto height = static_cast<std::int32_t>(load32(bmp, 22));
    // A negative width is refused. The lowest int32 height is also refused, because negating it to
    // get the row count would overflow.
    if (width < 0 || height == std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return QSize(width, height < 0 ? -height : height); // a negative height runs top-down
}

} // namespace designgen
