// The stored picture format: whole 24-bit bottom-up BMP files, byte for byte.
#include "bmp.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using Bytes = desc::Bytes;

void append32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The 54 header bytes of a 24-bit bottom-up BMP, from hand-counted sizes.
Bytes header(std::uint32_t width, std::uint32_t height, std::uint32_t imageSize)
{
    Bytes out = {'B', 'M'};
    append32(out, 54 + imageSize); // file size
    append32(out, 0);              // both reserved fields
    append32(out, 54);             // offset of the pixels
    append32(out, 40);             // bitmap header size
    append32(out, width);
    append32(out, height);
    out.insert(out.end(), {1, 0, 24, 0}); // one plane, 24 bits
    append32(out, 0);                     // no compression
    append32(out, imageSize);
    append32(out, 0); // horizontal resolution
    append32(out, 0); // vertical resolution
    append32(out, 0); // colours used: no colour table
    append32(out, 0); // important colours
    return out;
}

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QImage image(int width, int height, std::initializer_list<QRgb> pixels)
{
    QImage result(width, height, QImage::Format_ARGB32);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.setPixel(x, y, *it++);
    return result;
}

struct BmpCase {
    const char* name;
    QImage picture;
    Bytes expected;
};

std::vector<BmpCase> bmpCases()
{
    return {
        {"one pixel, row padded from 3 to 4 bytes", image(1, 1, {qRgb(255, 0, 0)}),
         concat(header(1, 1, 4), {0x00, 0x00, 0xFF, 0x00})},
        // Rows of 6 bytes padded to 8; the bottom row comes first. Transparent
        // pixels lie over white: a black pixel at alpha 128 gives 127 grey.
        {"2 x 3 with transparency",
         image(2, 3,
               {qRgb(255, 0, 0), qRgb(0, 255, 0),            //
                qRgb(0, 0, 255), qRgba(0, 0, 0, 0),           //
                qRgba(0, 0, 0, 128), qRgb(10, 20, 30)}),
         concat(header(2, 3, 24), {0x7F, 0x7F, 0x7F, 0x1E, 0x14, 0x0A, 0x00, 0x00,   //
                                   0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00,   //
                                   0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00})},
        // Rows of 9 bytes padded to 12.
        {"3 x 2",
         image(3, 2,
               {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9),  //
                qRgb(10, 11, 12), qRgb(13, 14, 15), qRgb(16, 17, 18)}),
         concat(header(3, 2, 24), {0x0C, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x12, 0x11, 0x10, 0x00, 0x00, 0x00,  //
                                   0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0x00, 0x00, 0x00})},
    };
}

TEST(BmpWriter, WritesHeaderPaddedBottomUpRowsAndWhiteUnderTransparency)
{
    for (const BmpCase& c : bmpCases()) {
        SCOPED_TRACE(c.name);
        const Bytes bmp = designgen::encodeBmp(c.picture);
        EXPECT_EQ(bmp, c.expected);
        EXPECT_EQ(designgen::bmpSize(bmp), c.picture.size());
    }
}

TEST(BmpWriter, ImageReaderSeesTheSamePixels)
{
    QImage picture(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 60 * y, 7 * x + y));
    const Bytes bmp = designgen::encodeBmp(picture);
    const QImage back = QImage::fromData(bmp.data(), static_cast<int>(bmp.size()), "BMP");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

TEST(BmpWriter, NullImageIsRefused)
{
    EXPECT_THROW(designgen::encodeBmp(QImage()), std::invalid_argument);
}

TEST(BmpWriter, SizeIsReadOnlyFromABmpHeader)
{
    EXPECT_EQ(designgen::bmpSize(Bytes(10, 0)), std::nullopt);
    Bytes notBmp = header(2, 2, 16);
    notBmp[0] = 'X';
    EXPECT_EQ(designgen::bmpSize(notBmp), std::nullopt);
}

} // namespace
