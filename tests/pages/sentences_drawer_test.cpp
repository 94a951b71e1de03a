// The drawer of sentence worksheets: the answer key file it writes reads back
// as the answers, and a content file that cannot be laid out under the
// window's boxes stops it with the file, the line and the fault.
#include "designs/pictures/drawer.h"
#include "forms/services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using designgen::DrawError;
using designgen::DrawRequest;

// A window with a 300 x 140 pixel picture at 600, 600 and one answer box
// (128 x 22 pixels) per entry of `boxLefts`, 30 pixels apart.
desc::Element windowWith(const std::vector<int>& boxLefts)
{
    desc::Element window;
    window.name = "FormT";
    window.kind = desc::Kind::Window;
    window.properties.push_back({0x01, desc::Text{"Tst - A page for tests"}});
    // Box i gets its own index, left edge boxLefts[i] and top 600 + 150 + 450·i: 750, 1200, 1650
    // and 2100 for four boxes.
    for (std::size_t i = 0; i < boxLefts.size(); ++i) {
        desc::Element box;
        box.name = "Text1";
        box.index = static_cast<std::uint16_t>(i);
        box.kind = desc::Kind::TextBox;
        box.properties.push_back({0x01, std::uint16_t(i)});
        box.properties.push_back({0x04, desc::Rect{std::int16_t(boxLefts[i]), std::int16_t(600 + 150 + 450 * i), 1920, 330}});
        window.children.push_back(box);
    }
    // The picture is added last, so children.back() is always Image1.
    desc::Element picture;
    picture.name = "Image1";
    picture.kind = desc::Kind::Image;
    picture.properties.push_back({0x03, desc::Rect{600, 600, 4500, 2100}});
    window.children.push_back(picture);
    return window;
}

class SentencesDrawerTest : public ::testing::Test {
protected:
    // Writes content to content/T.txt under the designs folder, then runs the drawer registered as
    // "sentences" on the picture element, its window and both folders; the drawer returns the
    // image and writes the key into the data folder, or throws DrawError.
    QImage draw(const QByteArray& content, const desc::Element& window)
    {
        QDir(designs.path()).mkpath(QStringLiteral("content"));
        QFile file(contentPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const designgen::Drawer drawer = designgen::findDrawer(QStringLiteral("sentences"));
        EXPECT_NE(drawer, nullptr);
        const DrawRequest request{{QStringLiteral("content/T.txt")}, window.children.back(), window, designs.path(), data.path()};
        return drawer(request);
    }
    QString contentPath() const { return designs.path() + QStringLiteral("/content/T.txt"); }
    // The key file's name matches the window caption's leading Tst.
    QString keyPath() const { return data.path() + QStringLiteral("/txt/Tst.txt"); }

    QTemporaryDir designs, data;
};

TEST_F(SentencesDrawerTest, WritesAnAnswerKeyThatReadsBackAsTheAnswers)
{
    const QImage picture = draw("# a comment\n"
                                "I [went] home.\n"
                                "\n"
                                "[Salt, pepper] and oil.\n"
                                "Nothing [] here.\n"
                                "A blank [ at both ends ] stays.\n",
                                windowWith({1800, 1200, 2100, 2250}));
    // The picture's 4500 x 2100 units come out as 300 x 140 pixels, fifteen units to a pixel.
    EXPECT_EQ(picture.size(), QSize(300, 140));

    QFile key(keyPath());
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    // One field per line with CRLF endings, in sentence order; the comment and the blank line give
    // no field, an empty bracket gives an empty quoted field, and fields holding a comma or edge
    // spaces are quoted with those spaces kept.
    EXPECT_EQ(key.readAll(), QByteArray("went\r\n\"Salt, pepper\"\r\n\"\"\r\n\" at both ends \"\r\n"));

    // Reading the file back with the program's own field reader must give the four bracketed texts
    // unchanged and then end.
    forms::SequentialInput input(keyPath());
    const QStringList answers = {QStringLiteral("went"), QStringLiteral("Salt, pepper"), QString(), QStringLiteral(" at both ends ")};
    for (const QString& expected : answers) {
        ASSERT_FALSE(input.eof());
        EXPECT_EQ(input.readField(), expected);
    }
    EXPECT_TRUE(input.eof());
}

TEST_F(SentencesDrawerTest, RefusesContentThatDoesNotFitTheWindow)
{
    struct Case { const char* what; QByteArray content; std::vector<int> boxLefts; const char* fault; };
    // Each case trips one check. With the box at 1320 the text before the blank overruns it; a box
    // at 5000 reaches 6920, past the picture's right edge at 5100.
    const Case cases[] = {
        {"fewer boxes than sentences", "A [b] c.\nD [e] f.\n", {1800}, "2 sentences for 1 answer boxes"},
        {"no blank", "A b c.\n", {1800}, ":1: a sentence needs exactly one [answer]"},
        {"two blanks", "A [b] [c].\n", {1800}, ":1: a sentence needs exactly one [answer]"},
        {"a quote in the answer", "# x\nA [\"b\"] c.\n", {1800}, ":2: an answer cannot hold a double quote"},
        {"text running into the box", "A rather long beginning [b].\n", {1320}, ":1: the text before the blank ends at"},
        {"text running off the picture", "[b] and a rather long ending to the line.\n", {2400}, ":1: the text after the blank runs off"},
        {"a box beside the picture", "A [b].\n", {5000}, ":1: box 0 does not lie on the picture"},
        {"a character the code page lacks", "A [b\xe2\x86\x92] c.\n", {1800}, "has no Windows-1252 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            draw(c.content, windowWith(c.boxLefts));
            ADD_FAILURE() << "no fault reported";
        } catch (const DrawError& error) {
            const QString message = QString::fromStdString(error.what());
            EXPECT_TRUE(message.contains(contentPath())) << error.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.fault))) << error.what();
        }
        // A refused drawing leaves no answer key behind, even for a fault found after earlier
        // lines passed.
        EXPECT_FALSE(QFile::exists(keyPath()));
    }
}

} // namespace
