// The companion PDF: one page per worksheet window, none for the index window.
#include "companion.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

desc::Property text(std::uint8_t code, const std::string& value)
{
    return {code, desc::Text{value}};
}

desc::Property picture(const QByteArray& bmp)
{
    // Code 0x02 carries the picture as the bytes of a BMP file.
    return {0x02, desc::Picture{desc::Bytes(bmp.begin(), bmp.end())}};
}

QByteArray bitmap(int width, int height)
{
    // Qt encodes the black image as a BMP file in memory, so the picture values are real bitmap
    // files.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::black);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

desc::Element window(const std::string& name, const std::string& caption)
{
    desc::Element w;
    w.name = name;
    w.kind = desc::Kind::Window;
    // The caption goes under 0x01 and the client area under 0x35, as in the codec samples'
    // windows.
    w.properties = {text(0x01, caption), {0x35, desc::ClientRect{60, 450, 11880, 8085}}};
    return w;
}

desc::Element image(const std::string& name, std::uint8_t number, const QByteArray& bmp,
                    std::int16_t width, std::int16_t height)
{
    desc::Element e;
    e.name = name;
    e.number = number;
    e.kind = desc::Kind::Image;
    // The tests size each image at 15 units per pixel; for example, 181 by 276 pixels become 2715
    // by 4140.
    e.properties = {picture(bmp), {0x03, desc::Rect{0, 0, width, height}}};
    return e;
}

desc::Bytes describe(desc::Element w, std::uint8_t names, std::uint8_t seed)
{
    desc::Description d;
    // names is the highest name number used in the window, and seed keeps each window's object
    // identifier distinct.
    d.count = names;
    d.objectId.fill(seed);
    d.interfaceId.fill(static_cast<std::uint8_t>(seed + 1));
    d.classId = desc::kWindowClassId;
    d.window = std::move(w);
    return desc::write(d);
}

int pagesIn(const QString& pdf)
{
    QFile file(pdf);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // fromLatin1 maps every byte to one character, so binary stream data cannot break the text
    // search. The \b after Page leaves "/Pages" uncounted.
    return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}

TEST(CompanionPdf, OnePagePerWorksheetPicturesOrNot)
{
    // The index window, a page whose pictures stand in the window and in a
    // frame, and a page with no picture yet.
    desc::Element index = window("Form3", "Index");
    index.children.push_back(image("Image1", 1, bitmap(181, 276), 2715, 4140));

    desc::Element withPictures = window("Form1", "Pg1 - What\x92s the Infinitive...?");
    desc::Element frame;
    frame.name = "Frame1";
    frame.number = 1;
    frame.kind = desc::Kind::Frame;
    // The frame's Rect goes under 0x05 and its TabIndex under 0x12, as for frames in the codec
    // samples.
    frame.properties = {{0x05, desc::Rect{0, 0, 6000, 6000}}, {0x12, std::uint16_t{0}}};
    // One picture sits inside the frame and one directly in the window.
    frame.children.push_back(image("Image2", 2, bitmap(300, 200), 4500, 3000));
    withPictures.children.push_back(frame);
    withPictures.children.push_back(image("Image1", 3, bitmap(400, 300), 6000, 4500));

    desc::Element withoutPictures = window("Form2", "Pg2 - No pictures yet");
    desc::Element label;
    label.name = "Label14";
    label.number = 1;
    label.kind = desc::Kind::Label;
    label.properties = {text(0x01, "Key in answer"), {0x05, desc::Rect{0, 0, 3375, 855}}, {0x12, std::uint16_t{0}}};
    withoutPictures.children.push_back(label);

    desc::WindowTable table;
    // The index window comes first. Of the three windows only the two worksheets should get a
    // page, and writeCompanionPdf returns that page count.
    table.descriptions = {describe(index, 1, 1), describe(withPictures, 3, 3),
                          describe(withoutPictures, 1, 5)};

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("almanac.pdf"));
    EXPECT_EQ(companion::writeCompanionPdf(table, pdf), 2);
    EXPECT_EQ(pagesIn(pdf), 2);
}

TEST(CompanionPdf, UnreadablePictureNamesWindowAndImage)
{
    desc::Element page = window("Form7", "Pg6 - Broken");
    // The bytes given here are no bitmap. The error message must name both the window and the
    // image that holds them.
    page.children.push_back(image("Image3", 1, QByteArray("not a bitmap"), 150, 150));
    desc::WindowTable table;
    table.descriptions = {describe(page, 1, 7)};

    QTemporaryDir folder;
    try {
        companion::writeCompanionPdf(table, folder.filePath(QStringLiteral("almanac.pdf")));
        FAIL() << "no error";
    } catch (const companion::CompanionError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Form7"), std::string::npos) << message;
        EXPECT_NE(message.find("Image3"), std::string::npos) << message;
    }
}

} // namespace
