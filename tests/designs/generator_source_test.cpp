// The design source parser: a sample with every kind and encoding gives the
// expected tree, survives write and read, and its dump parses back to the
// same tree; every kind of fault names its file and line.
#include "bmp.h"
#include "dump.h"
#include "generate.h"
#include "generator_dump_support.h"
#include "pictures/drawer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using desc::Kind;

// The fixture folder comes from the WORDHOARD_GENERATOR_FIXTURES macro. A missing file throws, so
// every test that uses it fails outright instead of parsing nothing.
QByteArray sampleSource()
{
    QFile file(QStringLiteral(WORDHOARD_GENERATOR_FIXTURES "/generator_sample.design"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the sample design source is missing");
    return file.readAll();
}

// A designs folder with the sample's picture file, and a data folder.
struct Folders {
    // Both temporary folders are removed when the Folders object is destroyed.
    QTemporaryDir designs;
    QTemporaryDir data;

    // Writes sample.png, a 2 x 3 white picture with a red top-left pixel, for the sample's file
    // picture. At 15 twips a pixel its Rect is 30 x 45, the Rect that Image2 carries.
    Folders()
    {
        QImage picture(2, 3, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.save(designs.filePath(QStringLiteral("sample.png")));
    }
    // Gives the designs folder and the data folder; the third member is left empty.
    designgen::PictureContext context() const { return {designs.path(), data.path(), {}}; }
};

// Where two trees first differ, for a readable failure.
std::string difference(const desc::Element& a, const desc::Element& b, const std::string& at)
{
    // Builds the path to this element, such as /Sample1/Frame1/Text1(1); the index is shown in
    // parentheses only when it is set.
    const std::string here = at + "/" + a.name + (a.index ? "(" + std::to_string(*a.index) + ")" : "");
    // The element's own fields are compared first. Properties are then compared pairwise in stored
    // order, so the first pair that differs is named by both codes.
    if (a.name != b.name || a.index != b.index || a.kind != b.kind || a.number != b.number || a.progId != b.progId)
        return here + ": element differs from " + b.name;
    for (std::size_t i = 0; i < std::max(a.properties.size(), b.properties.size()); ++i) {
        if (i >= a.properties.size() || i >= b.properties.size())
            return here + ": property counts differ";
        if (!(a.properties[i] == b.properties[i]))
            return here + ": property code " + std::to_string(a.properties[i].code) + " / "
                   + std::to_string(b.properties[i].code) + " differs";
    }
    if (a.children.size() != b.children.size())
        return here + ": child counts differ";
    // Recurses child by child and returns the first non-empty result, which is the deepest path
    // where the trees part.
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (auto found = difference(a.children[i], b.children[i], here); !found.empty())
            return found;
    return {};
}

// Checks full equality first. Only on failure does it work out a message: the header fields, then
// the first element path that differs.
testing::AssertionResult sameTree(const desc::Description& a, const desc::Description& b)
{
    if (a == b)
        return testing::AssertionSuccess();
    if (a.objectId != b.objectId || a.interfaceId != b.interfaceId || a.classId != b.classId || a.count != b.count)
        return testing::AssertionFailure() << "the headers differ";
    return testing::AssertionFailure() << difference(a.window, b.window, "");
}

// Pairs a property code with a value.
desc::Property p(std::uint8_t code, desc::Value value)
{
    return desc::Property{code, std::move(value)};
}

// Builds an element with all of its fields given. The children are moved in, so nested calls build
// the tree from the inside out.
desc::Element el(Kind kind, std::string name, std::optional<std::uint16_t> index, std::uint8_t number,
                 std::vector<desc::Property> properties, std::vector<desc::Element> children = {})
{
    desc::Element e;
    e.kind = kind;
    e.name = std::move(name);
    e.index = index;
    e.number = number;
    e.properties = std::move(properties);
    e.children = std::move(children);
    return e;
}

desc::Text t(std::string bytes)
{
    return desc::Text{std::move(bytes)};
}

// The first three fields are fixed at 1, 0, 0 and the face is MS Sans Serif. The size is given as
// stored, so the source's 9.75 appears as 97500, in ten-thousandths of a point.
desc::Font font(std::uint32_t size, std::uint16_t weight)
{
    return desc::Font{1, 0, 0, weight, size, "MS Sans Serif"};
}

// Narrows the number, so it takes the 16-bit alternative of desc::Value; p(0x12, w(1)) stores a
// 16-bit 1.
std::uint16_t w(int value)
{
    return static_cast<std::uint16_t>(value);
}

// Narrows the number to a byte; p(0x13, b(1)) stores a byte, not a 16-bit value.
std::uint8_t b(int value)
{
    return static_cast<std::uint8_t>(value);
}

// The sample's tree, written out by hand from the source's meaning; the
// pictures are left empty here and checked on their own.
desc::Description expectedSample()
{
    // These settings are encoded into the ControlData bytes of WindowsMediaPlayer1. The extent of
    // 7435, 1296 must match the source's Extent line, which one fault case depends on.
    desc::MediaSettings player;
    player.URL = "chime \xC3\xA9.mp3";
    player.rate = 1.5;
    player.balance = -20;
    player.volume = 80;
    player.uiMode = "mini";
    player.extentWidth = 7435;
    player.extentHeight = 1296;

    desc::Description d;
    d.objectId = {0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB};
    d.interfaceId = {0xD4, 0xC3, 0xB2, 0xA1, 0xF6, 0xE5, 0x18, 0x07, 0x29, 0x3A, 0x4B, 0x5C, 0x6D, 0x7E, 0x8F, 0x90};
    // The count of 13 matches the element numbers, which run from 1 to 13.
    d.count = 13;
    // Children keep their order in the source. Label1(1) comes first and Label1(0) comes last, so
    // elements are not sorted by index or by number.
    d.window = el(Kind::Window, "Sample1", std::nullopt, 0,
        {p(0x01, t("P99 - What\x92s new \x96 \x93quoted\x94 \"and\" back\\slash")), p(0x03, 0x00FFFFFFu),
         p(0x0A, b(2)), p(0x19, std::array<std::uint8_t, 4>{1, 0, 0x42, 0}), p(0x23, 0xFFFFFFFFu),
         p(0x24, t("Sample1")), p(0x26, b(0)), p(0x35, desc::ClientRect{60, 450, 11880, 8085})},
        {
            el(Kind::Label, "Label1", 1, 9,
               {p(0x01, t("Section B")), p(0x02, w(1)), p(0x03, 0x00C0FFFFu), p(0x04, 0x80000008u),
                p(0x05, desc::Rect{120, 0, 1200, 240}), p(0x12, w(0)), p(0x13, b(1)), p(0x14, b(2)), p(0x18, true),
                p(0x1F, b(0)), p(0x25, font(97500, 700)), p(0x27, b(0))}),
            el(Kind::Frame, "Frame1", std::nullopt, 2,
               {p(0x01, t("Questions (Page 1)")), p(0x03, 0x00FFFFFFu), p(0x05, desc::Rect{600, 480, 6000, 3000}),
                p(0x0A, false), p(0x12, w(1)), p(0x22, b(0))},
               {
                   el(Kind::TextBox, "Text1", 1, 3,
                      {p(0x01, w(1)), p(0x04, desc::Rect{120, 240, 1500, 330}), p(0x12, w(3)), p(0x24, b(2)),
                       p(0x2E, font(120000, 400)), p(0x30, b(0))}),
                   el(Kind::OptionButton, "Option1", 0, 4,
                      {p(0x01, t("Paragraph")), p(0x02, w(0)), p(0x03, 0x00FFFFFFu),
                       p(0x05, desc::Rect{120, 720, 1500, 255}), p(0x12, w(2)), p(0x13, true)}),
                   el(Kind::Frame, "Frame2", std::nullopt, 5,
                      {p(0x03, 0x00E0E0E0u), p(0x05, desc::Rect{120, 1200, 3000, 1200}), p(0x12, w(4))},
                      {el(Kind::TextBox, "Text1", 0, 3,
                          {p(0x01, w(0)), p(0x04, desc::Rect{60, 60, 1500, 300}), p(0x12, w(5))})}),
               }),
            el(Kind::CommandButton, "Command2", 0, 6,
               {p(0x01, t("Page &1")), p(0x02, w(0)), p(0x04, desc::Rect{7000, 600, 1200, 400}), p(0x09, false),
                p(0x11, w(6)), p(0x1D, font(82500, 400))}),
            el(Kind::ListBox, "List1", std::nullopt, 7,
               {p(0x04, desc::Rect{120, 4000, 4935, 2000}), p(0x11, w(7)), p(0x27, font(120000, 400))}),
            el(Kind::Outside, "WindowsMediaPlayer1", std::nullopt, 8,
               {p(0x03, desc::Rect{7000, 1200, 4215, 735}), p(0x07, false), p(0x0F, w(8)),
                p(0x2D, desc::ControlData{desc::encodeMediaSettings(player)})}),
            el(Kind::Timer, "Timer1", std::nullopt, 1, {p(0x03, 1000u), p(0x07, 11280u), p(0x08, 0u)}),
            el(Kind::Image, "Image5", 0, 10,
               {p(0x01, w(0)), p(0x03, desc::Rect{1680, 240, 300, 300}), p(0x0A, true), p(0x15, b(0))}),
            el(Kind::Image, "Image6", std::nullopt, 11,
               {p(0x02, desc::Picture{}), p(0x03, desc::Rect{11010, 7650, 375, 375}), p(0x08, false),
                p(0x0A, true)}),
            el(Kind::Image, "Image8", std::nullopt, 12,
               {p(0x02, desc::Picture{}), p(0x03, desc::Rect{240, 7200, 3135, 525})}),
            el(Kind::Image, "Image2", std::nullopt, 13,
               {p(0x02, desc::Picture{}), p(0x03, desc::Rect{7000, 3000, 30, 45})}),
            el(Kind::Label, "Label1", 0, 9,
               {p(0x01, t("Section A")), p(0x02, w(0)), p(0x05, desc::Rect{120, 6000, 1200, 240}), p(0x12, w(9))}),
        });
    // Child 4 is WindowsMediaPlayer1 (Label1, Frame1, Command2, List1 come before it). Reordering
    // the children above would move this ProgId onto the wrong element.
    d.window.children[4].progId = "WMPLibCtl.WindowsMediaPlayer";
    return d;
}

// Looks the element up by name with no index, so it only suits elements that are not array
// members. The element must hold a Picture property.
const desc::Bytes& pictureOf(const desc::Description& d, const char* name)
{
    const desc::Element* image = designgen::findElement(d.window, name);
    if (image == nullptr)
        throw std::runtime_error(std::string("no element ") + name);
    return std::get<desc::Picture>(image->find("Picture")->value).bmp;
}

// The tree with every picture emptied.
desc::Description withoutPictures(desc::Description d)
{
    // Walks the tree with a stack of pointers. The vectors never change size during the walk, so
    // the pointers stay valid.
    std::vector<desc::Element*> open{&d.window};
    while (!open.empty()) {
        desc::Element* e = open.back();
        open.pop_back();
        for (desc::Property& property : e->properties)
            if (std::holds_alternative<desc::Picture>(property.value))
                property.value = desc::Picture{};
        for (desc::Element& child : e->children)
            open.push_back(&child);
    }
    return d;
}

TEST(DesignSource, SampleGivesTheExpectedTreeAndPictures)
{
    Folders folders;
    const auto generated = designgen::generate(QStringLiteral("sample.design"), sampleSource(), folders.context());
    const desc::Description& d = generated.design.description;

    // Pictures are emptied before the tree comparison, because the expected tree leaves them
    // empty; their contents are checked below.
    EXPECT_TRUE(sameTree(withoutPictures(d), expectedSample()));

    // value_or turns bytes that are not a BMP into an invalid size, so the check fails instead of
    // throwing.
    const auto sizeOf = [&](const char* name) { return designgen::bmpSize(pictureOf(d, name)).value_or(QSize()); };
    EXPECT_EQ(sizeOf("Image6"), QSize(143, 132));
    EXPECT_EQ(sizeOf("Image8"), QSize(209, 35));
    // ASSERT, because the pixel reads below need the 2 x 3 size.
    ASSERT_EQ(sizeOf("Image2"), QSize(2, 3));
    const desc::Bytes& file = pictureOf(d, "Image2");
    const QImage back = QImage::fromData(file.data(), static_cast<int>(file.size()), "BMP");
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 0, 0));
    // The bottom-right pixel comes from the white fill of sample.png.
    EXPECT_EQ(back.pixel(1, 2), qRgb(255, 255, 255));
}

TEST(DesignSource, SampleWritesAndReadsBackUnchanged)
{
    Folders folders;
    const auto generated = designgen::generate(QStringLiteral("sample.design"), sampleSource(), folders.context());
    // Reading the generated bytes must give the same tree, and writing that tree must give the
    // very same bytes.
    const desc::Description back = desc::read(generated.bytes);
    EXPECT_TRUE(sameTree(back, generated.design.description));
    EXPECT_EQ(desc::write(back), generated.bytes);
}

desc::Description parseDump(const QString& dump, const desc::Description& original)
{
    return generator_testing::parseDump(QStringLiteral("dump"), dump, original);
}

TEST(DesignSource, DumpIsTheSourceWithPicturesNamedAndParsesBack)
{
    Folders folders;
    const QByteArray source = sampleSource();
    const desc::Description d =
        designgen::generate(QStringLiteral("sample.design"), source, folders.context()).design.description;
    const QString dump = designgen::dumpDescription(d);

    // The expected dump is the source with its comment lines, those starting with '#', removed.
    QStringList expected;
    for (const QString& line : QString::fromUtf8(source).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char('#')))
            expected.append(line);
    const QString written = expected.join(QLatin1Char('\n'));
    // Picture lines are replaced by "Picture = ?" on both sides. The only difference allowed is
    // how a picture is named: draw or file in the source, and bitmap W x H with a 12-hex-digit
    // sha1 in the dump.
    static const QRegularExpression pictureLine(QStringLiteral("Picture = (draw|file) [^\\n]*"));
    static const QRegularExpression bitmapLine(QStringLiteral("Picture = bitmap \\d+ x \\d+ sha1:[0-9a-f]{12}"));
    EXPECT_EQ(QString(dump).replace(bitmapLine, QStringLiteral("Picture = ?")),
              QString(written).replace(pictureLine, QStringLiteral("Picture = ?")));
    // 143 x 132 is the tick picture's size, which Image6 holds.
    EXPECT_TRUE(dump.contains(QStringLiteral("Picture = bitmap 143 x 132 sha1:")));

    // The dump parses back with its pictures taken from d by hash.
    EXPECT_TRUE(sameTree(parseDump(dump, d), d));
}

TEST(DesignSource, DumpedBitmapWithoutItsPictureIsAFault)
{
    Folders folders;
    const desc::Description d =
        designgen::generate(QStringLiteral("sample.design"), sampleSource(), folders.context()).design.description;
    try {
        // An empty context gives no bitmap look-up, so no dumped bitmap line can be resolved.
        designgen::generate(QStringLiteral("dump"), designgen::dumpDescription(d).toUtf8(), {});
        FAIL() << "a dumped bitmap was accepted without its picture";
    } catch (const designgen::SourceError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("dumped bitmap"))) << error.what();
    }
}

// ---- Faults ----------------------------------------------------------------

// A drawer that shows what it was given; `draw probe fail` fails.
struct ProbeCall {
    QStringList args;
    std::string image;
    bool seesLaterElements = false;
    desc::Rect nestedBox;
    QString designsDir;
    QString dataDir;
};
// Global, and overwritten by each successful probe call, so a test sees only the most recent call.
ProbeCall lastProbe;

QImage probe(const designgen::DrawRequest& request)
{
    // The check comes before any recording, so a call asked to fail leaves lastProbe unchanged.
    if (request.args == QStringList{QStringLiteral("fail")})
        throw designgen::DrawError("asked to fail");
    lastProbe.args = request.args;
    lastProbe.image = request.image.name;
    // Label1(0) is the window's last child, after Image8, so finding it shows that the drawer
    // receives the whole window and not just the elements before its image.
    lastProbe.seesLaterElements = designgen::findElement(request.window, "Label1", 0) != nullptr;
    // Text1(0) sits inside Frame2 inside Frame1. The dereference needs it to be present in the
    // window the drawer receives.
    lastProbe.nestedBox = designgen::windowRect(request.window, *designgen::findElement(request.window, "Text1", 0));
    lastProbe.designsDir = request.designsDir;
    lastProbe.dataDir = request.dataDir;
    // Writes txt/Probe.txt into the data folder, so the test can see that a drawer's data files
    // land there.
    QDir(request.dataDir).mkpath(QStringLiteral("txt"));
    QFile key(request.dataDir + QStringLiteral("/txt/Probe.txt"));
    if (key.open(QIODevice::WriteOnly))
        key.write("\"answer\"\r\n");
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}
// Registers the probe under the name "probe", so a source line such as draw probe one two reaches
// it.
WORDHOARD_DRAWER("probe", probe);

TEST(DesignSource, DrawerGetsItsArgumentsTheWholeWindowAndTheFolders)
{
    Folders folders;
    QByteArray source = sampleSource();
    // Image8's banner becomes the probe. Its Rect shrinks to 60 x 30, which is the probe's 4 x 2
    // picture at 15 twips a pixel, so the Rect check still passes.
    source.replace("Picture = draw banner\n    Rect = 240, 7200, 3135, 525",
                   "Picture = draw probe one two\n    Rect = 240, 7200, 60, 30");
    designgen::generate(QStringLiteral("sample.design"), source, folders.context());

    EXPECT_EQ(lastProbe.args, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(lastProbe.image, "Image8");
    EXPECT_TRUE(lastProbe.seesLaterElements);
    // Text1(0)'s own 60, 60 is added to the offsets of Frame2 (120, 1200) and Frame1 (600, 480).
    EXPECT_EQ(lastProbe.nestedBox, (desc::Rect{600 + 120 + 60, 480 + 1200 + 60, 1500, 300}));
    EXPECT_EQ(lastProbe.designsDir, folders.designs.path());
    EXPECT_EQ(lastProbe.dataDir, folders.data.path());
    EXPECT_TRUE(QFile::exists(folders.data.filePath(QStringLiteral("txt/Probe.txt"))));
}

// One fault: an edit to the sample, and where and how the error must report it.
struct FaultCase {
    const char* name;
    const char* from;      // text of the sample to replace (first occurrence)
    const char* to;        // its replacement
    const char* faultLine; // text of the edited source that ends on the line the fault names
    const char* fragment;  // part of the message
};

// Each case replaces only the first occurrence of `from`. The marker can span several lines, such
// as "    Index = 0\n    Index = 0", whose fault is on the second line.
const FaultCase kFaults[] = {
    {"tab indent", "  listbox List1 #7", "\tlistbox List1 #7", "\tlistbox", "tab in the indentation"},
    {"tab between words", "    Interval = 1000", "    Interval\t= 1000", "    Interval\t", "a tab at column 13"},
    {"odd indent", "    Interval = 1000", "     Interval = 1000", "     Interval", "indentation of 5 blanks"},
    {"deeper than allowed", "    Interval = 1000", "      Interval = 1000", "      Interval", "deeper"},
    {"unknown kind", "  listbox List1 #7", "  listview List1 #7", "  listview", "unknown kind \"listview\""},
    {"unknown property for the kind", "    Interval = 1000", "    Caption = \"x\"", "    Caption = \"x\"",
     "unknown property Caption for a timer"},
    {"falling code order", "    Visible = false\n    TabIndex = 6\n", "    TabIndex = 6\n    Visible = false\n",
     "    TabIndex = 6\n    Visible", "rising order"},
    {"property twice", "    Index = 0\n    Rect = 1680", "    Index = 0\n    Index = 0\n    Rect = 1680",
     "    Index = 0\n    Index = 0", "Index stands twice"},
    {"property after children", "        TabIndex = 5\n", "        TabIndex = 5\n      Visible = true\n",
     "      Visible = true", "after the elements inside Frame2"},
    {"bad number", "TabIndex = 7", "TabIndex = seven", "    TabIndex = seven", "not a whole number"},
    {"number too large", "TabIndex = 7", "TabIndex = 65536", "    TabIndex = 65536", "beyond its largest value"},
    {"colour of six digits", "BackColor = 0x00E0E0E0", "BackColor = 0xE0E0E0", "      BackColor = 0xE0E0E0",
     "eight hex digits"},
    {"bad flag", "Value = true", "Value = yes", "      Value = yes", "true or false"},
    {"rectangle of three numbers", "Rect = 120, 4000, 4935, 2000", "Rect = 120, 4000, 4935",
     "    Rect = 120, 4000, 4935", "four numbers"},
    {"rectangle beyond two bytes", "Rect = 1680, 240, 300, 300", "Rect = 1680, 240, 40000, 300",
     "    Rect = 1680, 240, 40000", "Rect width 40000 lies outside"},
    {"three open bytes", "0x19 = 01 00 42 00", "0x19 = 01 00 42", "  0x19", "four hex bytes"},
    {"font size with five decimals", "9.75, 700", "9.75001, 700", "    Font = \"MS Sans Serif\", 9.75001",
     "more than four decimals"},
    {"text without closing quote", "Caption = \"Section A\"", "Caption = \"Section A", "    Caption = \"Section A\n",
     "no closing quote"},
    {"unknown escape", "Caption = \"Section A\"", "Caption = \"Section\\tA\"", "    Caption = \"Section\\t",
     "only \\\" and \\\\ are escapes"},
    {"empty text", "Caption = \"Paragraph\"", "Caption = \"\"", "      Caption = \"\"", "empty text"},
    {"text not in Windows-1252", "Caption = \"Section A\"", "Caption = \"Section \xE2\x98\x83\"",
     "    Caption = \"Section \xE2\x98\x83", "U+2603"},
    {"unstretched picture with the wrong Rect", "Rect = 240, 7200, 3135, 525", "Rect = 240, 7200, 3120, 525",
     "    Rect = 240, 7200, 3120", "its Rect is 3135 x 525 twips, not 3120 x 525"},
    {"extent mismatch", "Extent = 7435, 1296", "Extent = 7435, 1297", "      Extent", "7435, 1296"},
    {"player setting missing", "      mute = false\n", "", "      uiMode", "setting 12 of the player is mute, not uiMode"},
    {"player block without Extent", "      Extent = 7435, 1296\n", "", "    ControlData", "end before Extent"},
    {"control without ProgId", "    ProgId = \"WMPLibCtl.WindowsMediaPlayer\"\n", "", "    Rect = 7000, 1200",
     "first property is its ProgId"},
    {"duplicate name and index", "textbox Text1(0) #3\n        Index = 0", "textbox Text1(1) #3\n        Index = 1",
     "      textbox Text1(1)", "Text1(1) stands twice"},
    {"number clash", "listbox List1 #7", "listbox List1 #6", "  listbox List1", "which Command2"},
    {"one name, two numbers", "label Label1(0) #9", "label Label1(0) #4", "  label Label1(0)", "one name, one number"},
    {"numbers beyond the names", "image Image2 #13", "image Image2 #14", "  image Image2", "run 1 to 13"},
    {"tab index gap", "TabIndex = 9", "TabIndex = 10", "    TabIndex = 10", "TabIndex 9 is missing"},
    {"tab index twice", "TabIndex = 9", "TabIndex = 8", "1200, 240\n    TabIndex = 8", "TabIndex 8 stands twice"},
    {"child under a label", "    TabIndex = 9\n", "    TabIndex = 9\n    image Image3 #14\n      Rect = 0, 0, 15, 15\n",
     "    image Image3", "Label1(0) is a label and holds no elements"},
    {"array member without Index", "    Index = 0\n    Rect = 1680", "    Rect = 1680", "  image Image5(0)",
     "stores Index = 0"},
    {"Index unlike the element line", "Index = 1\n    BackColor", "Index = 2\n    BackColor", "    Index = 2",
     "stores Index = 2"},
    {"frame as array member", "frame Frame2 #5", "frame Frame2(0) #5", "    frame Frame2(0)",
     "a frame cannot be an array member"},
    {"element without its place", "    Rect = 120, 4000, 4935, 2000\n", "", "  listbox List1", "List1 stores no Rect"},
    {"element named as the window", "listbox List1 #7", "listbox Sample1 #7", "  listbox Sample1", "window's own name"},
    {"window header missing", "  ObjectId = {11111111-2222-3333-4455-66778899AABB}\n", "", "  InterfaceId",
     "ObjectId is expected here"},
    {"first line not the window", "window Sample1 #0", "label Sample1 #0", "label Sample1", "not a label"},
    {"second window", "    TabIndex = 9\n", "    TabIndex = 9\nwindow Other #0\n", "window Other",
     "only the window stands at no indentation"},
    {"unknown drawer", "draw banner", "draw banners", "    Picture = draw banners", "no drawer is named \"banners\""},
    {"drawer fault", "draw banner", "draw probe fail", "    Picture = draw probe", "draw probe: asked to fail"},
    {"picture file outside the designs folder", "file sample.png", "file ../sample.png", "    Picture = file",
     "inside the designs folder"},
    {"missing picture file", "file sample.png", "file missing.png", "    Picture = file", "no such file"},
};

// The line on which the first occurrence of `marker` ends.
int lineOf(const QByteArray& text, const char* marker)
{
    // Counts the newlines before the marker's last character, so a marker that spans lines names
    // the line it ends on. A missing marker gives -1.
    const qsizetype at = text.indexOf(marker);
    const qsizetype last = at + static_cast<qsizetype>(qstrlen(marker)) - 1;
    return at < 0 ? -1 : static_cast<int>(text.left(last).count('\n')) + 1;
}

// Lets gtest print a case by its name instead of its raw fields.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesignSourceFault : public testing::TestWithParam<FaultCase> {};

TEST_P(DesignSourceFault, NamesTheFileTheLineAndTheFault)
{
    const FaultCase& c = GetParam();
    QByteArray source = sampleSource();
    // Only the first occurrence is replaced. A missing `from` stops the case before parsing, so a
    // stale table entry cannot pass unnoticed.
    const qsizetype at = source.indexOf(c.from);
    ASSERT_GE(at, 0) << "the sample holds no \"" << c.from << "\"";
    source.replace(at, static_cast<qsizetype>(qstrlen(c.from)), c.to);
    // The line is worked out from the edited source, because edits that add or remove lines shift
    // everything after them.
    const int line = lineOf(source, c.faultLine);
    ASSERT_GT(line, 0) << "the edited sample holds no \"" << c.faultLine << "\"";

    Folders folders;
    try {
        designgen::generate(QStringLiteral("bad.design"), source, folders.context());
        FAIL() << "no fault found";
    } catch (const designgen::SourceError& error) {
        EXPECT_EQ(error.line(), line) << error.what();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.fragment))) << error.what();
        // what() must begin with the file name and the line, as in "bad.design:12: ".
        EXPECT_TRUE(QString::fromStdString(error.what()).startsWith(QStringLiteral("bad.design:%1: ").arg(line)))
            << error.what();
    }
}

// Test names come from the case names, with every character that is not a letter or a digit turned
// into '_'; "tab indent" becomes tab_indent.
INSTANTIATE_TEST_SUITE_P(Table, DesignSourceFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(DesignSource, EmptyFileIsAFault)
{
    // A source made of nothing but a comment line is refused.
    EXPECT_THROW(designgen::parseSource(QStringLiteral("empty.design"), "# nothing here\n"), designgen::SourceError);
}

} // namespace
