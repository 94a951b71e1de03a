// The standard pictures of every worksheet page, and the look-ups drawers
// use to find their window's elements.
#include "pictures/drawer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A Rect property is added only when desc::codeOf returns a Rect code for the kind; otherwise the
// rect argument is dropped and the element holds no properties.
desc::Element element(desc::Kind kind, std::string name, std::optional<std::uint16_t> index, desc::Rect rect,
                      std::vector<desc::Element> children = {})
{
    desc::Element e;
    e.kind = kind;
    e.name = std::move(name);
    e.index = index;
    if (const auto code = desc::codeOf(kind, "Rect")) {
        e.properties.emplace_back();
        e.properties.back().code = *code;
        e.properties.back().value = rect;
    }
    e.children = std::move(children);
    return e;
}

// Calls the named drawer with the same empty Form1 window as both window and image, and with empty
// folder paths. An unknown name throws a runtime_error, so a null drawer is never called.
QImage draw(const char* name, QStringList args = {})
{
    // Static, so the window is built once and outlives every request that refers to it.
    static const desc::Element window = element(desc::Kind::Window, "Form1", std::nullopt, {});
    const designgen::Drawer drawer = designgen::findDrawer(QString::fromLatin1(name));
    if (drawer == nullptr)
        throw std::runtime_error(std::string("no drawer ") + name);
    return drawer(designgen::DrawRequest{std::move(args), window, window, QString(), QString()});
}

// The mean colour of the pixels that are clearly not white.
QColor inkColour(const QImage& image)
{
    // Pixels whose channel sum is under 600 of a possible 765 count as ink. White (765) is
    // skipped, and so is a pale grey of 200 per channel, which sums to exactly 600. An image with
    // no ink gives white.
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 600) {
                r += c.red();
                g += c.green();
                b += c.blue();
                ++count;
            }
        }
    return count == 0 ? QColor(Qt::white) : QColor::fromRgbF(float(r / count / 255), float(g / count / 255), float(b / count / 255));
}

// Gives the lowest HSL lightness of any pixel. It starts at 255, so an empty image gives 255.
int darkest(const QImage& image)
{
    int least = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            least = std::min(least, image.pixelColor(x, y).lightness());
    return least;
}

struct PictureCase {
    const char* drawer;
    QSize size;
    int dominantHue; // -1: black ink on white
};

TEST(StandardPictures, HaveTheirSizesWhiteCornersAndTheirColourAlsoAsMarks)
{
    const PictureCase cases[] = {
        {"tick", QSize(143, 132), 120},
        {"cross", QSize(107, 99), 0},
        {"banner", QSize(209, 35), -1},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.drawer);
        const QImage image = draw(c.drawer);
        ASSERT_EQ(image.size(), c.size);
        // Three corners are checked; the bottom-right corner is not.
        for (const QPoint corner : {QPoint(0, 0), QPoint(c.size.width() - 1, 0), QPoint(0, c.size.height() - 1)})
            EXPECT_EQ(image.pixelColor(corner), QColor(Qt::white));

        // Black-ink pictures need a mean ink saturation below 40 and at least one pixel darker
        // than 60.
        if (c.dominantHue < 0) {
            EXPECT_LT(inkColour(image).hslSaturation(), 40);
            EXPECT_LT(darkest(image), 60);
            continue;
        }
        // Shrunk to a mark's 25 x 25 pixels the picture keeps its colour.
        for (const QImage& seen : {image, image.scaled(25, 25, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)}) {
            const int hue = inkColour(seen).hslHue();
            // Hue distance is measured round the colour circle, so a hue of 350 against 0 counts
            // as min(350, 10) = 10.
            EXPECT_LT(std::min(std::abs(hue - c.dominantHue), 360 - std::abs(hue - c.dominantHue)), 30) << hue;
            EXPECT_GT(inkColour(seen).hslSaturation(), 60);
        }
    }
}

// Any argument at all makes each standard drawer throw a DrawError.
TEST(StandardPictures, TakeNoArguments)
{
    for (const char* name : {"tick", "cross", "banner"})
        EXPECT_THROW(draw(name, {QStringLiteral("big")}), designgen::DrawError) << name;
}

TEST(Drawers, AreFoundByName)
{
    EXPECT_NE(designgen::findDrawer(QStringLiteral("tick")), nullptr);
    EXPECT_EQ(designgen::findDrawer(QStringLiteral("no such drawer")), nullptr);
    EXPECT_TRUE(designgen::drawerNames().contains(QStringLiteral("banner")));
}

// Text1(3) at 60, 90 lies in Frame5 at 120, 1200, which lies in Frame4 at 600, 480. Adding the
// offsets gives 780, 1770, with the size unchanged. Text1(4), directly in the window, keeps its
// stored rect.
TEST(Drawers, WindowRectAddsTheOffsetsOfEnclosingFrames)
{
    using K = desc::Kind;
    const desc::Element window = element(
        K::Window, "Form9", std::nullopt, {},
        {element(K::Frame, "Frame4", std::nullopt, {600, 480, 6000, 3000},
                 {element(K::Frame, "Frame5", std::nullopt, {120, 1200, 3000, 1200},
                          {element(K::TextBox, "Text1", 3, {60, 90, 1500, 300})})}),
         element(K::TextBox, "Text1", 4, {10, 20, 1500, 300}), element(K::Timer, "Timer1", std::nullopt, {})});

    const desc::Element* nested = designgen::findElement(window, "Text1", 3);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(designgen::windowRect(window, *nested), (desc::Rect{780, 1770, 1500, 300}));
    const desc::Element* top = designgen::findElement(window, "Text1", 4);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(designgen::windowRect(window, *top), (desc::Rect{10, 20, 1500, 300}));

    EXPECT_EQ(designgen::findElement(window, "Text1"), nullptr); // an array member needs its index
    EXPECT_EQ(designgen::findElement(window, "Text1", 7), nullptr);
    // Timer1, and an element that is not in the window at all, both make windowRect throw a
    // DrawError.
    EXPECT_THROW(designgen::windowRect(window, *designgen::findElement(window, "Timer1")), designgen::DrawError);
    const desc::Element stranger = element(K::Label, "Label1", std::nullopt, {0, 0, 10, 10});
    EXPECT_THROW(designgen::windowRect(window, stranger), designgen::DrawError);
}

} // namespace
