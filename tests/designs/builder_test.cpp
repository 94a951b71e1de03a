// The builder: each kind's stored properties and the defaults of absent
// ones, pictures and their sizes, frames, options, the media player's
// settings, first focus, stacking, and descriptions it cannot build.
#include "designs/build.h"
#include "codec_samples.h"
#include "forms_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using desc::Kind;
using forms_testing::RecordingForm;
using forms_testing::WindowHolder;

// ---- Hand-made descriptions --------------------------------------------------

desc::Bytes bmp24(int width, int height, QColor colour)
{
    // codec_samples::bmp takes the channels as blue, green, red, so the colour is passed in that
    // order.
    return codec_samples::bmp(width, height, std::uint8_t(colour.blue()), std::uint8_t(colour.green()),
                              std::uint8_t(colour.red()));
}

// A property named as in the description; element() turns the name into the kind's code.
struct Prop {
    const char* name;
    desc::Value value;
};

// `index` is set for control-array members such as Text1(0), which the tests also store as an
// Index property. Properties end up sorted by code whatever order they are listed in. A name the
// kind does not know fails the test and is stored under code 0.
desc::Element element(Kind kind, const char* name, std::optional<std::uint16_t> index, std::vector<Prop> props,
                      std::vector<desc::Element> children = {})
{
    desc::Element e;
    e.kind = kind;
    e.name = name;
    e.index = index;
    for (const Prop& p : props) {
        const auto code = desc::codeOf(kind, p.name);
        EXPECT_TRUE(code.has_value()) << p.name;
        e.properties.push_back({code.value_or(0), p.value});
    }
    std::sort(e.properties.begin(), e.properties.end(), [](auto& a, auto& b) { return a.code < b.code; });
    e.children = std::move(children);
    return e;
}

desc::Text text(const char* s) { return desc::Text{s}; }
desc::Rect rect(int l, int t, int w, int h)
{
    // Each value is cast to 16 bits, so arguments must stay within int16 range; all those used
    // here do.
    return desc::Rect{std::int16_t(l), std::int16_t(t), std::int16_t(w), std::int16_t(h)};
}
desc::Font font(double points, bool bold)
{
    desc::Font f;
    // Size is stored in ten-thousandths of a point, rounded: 9.75 pt gives 97500. The weight is
    // 700 for bold and 400 otherwise.
    f.size = std::uint32_t(points * 10000 + 0.5);
    f.weight = bold ? 700 : 400;
    return f;
}

desc::Description windowOf(std::vector<desc::Element> children, std::vector<Prop> props = {})
{
    // Every window gets the same client rectangle in twips. At 15 twips a pixel, its 11880 x 8085
    // gives the 792 x 539 pixel client area checked below.
    props.push_back({"ClientRect", desc::ClientRect{60, 450, 11880, 8085}});
    desc::Description d;
    d.window = element(Kind::Window, "Form1", std::nullopt, std::move(props), std::move(children));
    return d;
}

// Builds into a recording window, as a window's creator would.
void buildInto(WindowHolder& w, const desc::Description& d) { designs::build(d, *w); }

// Reads the painted client area, so the colour is whatever stands in front at that point.
QColor colourAt(const forms::Form& form, QPoint point) { return form.clientArea()->grab().toImage().pixelColor(point); }

// ---- The window ----------------------------------------------------------------------

TEST(Builder, WindowCaptionSizeColourAndState)
{
    WindowHolder w;
    buildInto(w, windowOf({}, {{"Caption", text("Pg1 - What\x92s the Infinitive...? & more")},
                               {"BackColor", std::uint32_t(0x00FFFFFF)},
                               {"WindowState", std::uint8_t(2)}}));
    // The window caption keeps a single & unchanged, and its non-ASCII byte is expected as the
    // character shown.
    EXPECT_EQ(w->caption(), QString("Pg1 - What\u2019s the Infinitive...? & more"));
    EXPECT_EQ(w->windowTitle(), w->caption());
    EXPECT_EQ(w->objectName(), "Form1");
    // Building fires none of the window's events; loading is left to whoever creates the window.
    EXPECT_TRUE(w->events.isEmpty()) << "building loads nothing";
    w->showWindow();
    EXPECT_TRUE(w->isMaximized());
    // BackColor 0x00FFFFFF paints the client area white.
    EXPECT_EQ(colourAt(*w, {5, 5}), QColor(Qt::white));

    // Without a WindowState property the window opens normal, not maximised.
    WindowHolder page;
    buildInto(page, windowOf({}));
    EXPECT_EQ(page->caption(), "");
    page->showWindow();
    EXPECT_FALSE(page->isMaximized());
    EXPECT_EQ(page->clientArea()->size(), QSize(792, 539));
}

// ---- Kinds and their defaults -------------------------------------------------------

TEST(Builder, AbsentPropertiesTakeTheirKindsDefaults)
{
    WindowHolder w;
    buildInto(w, windowOf({
                     element(Kind::Label, "Label2", std::nullopt, {{"Rect", rect(120, 7560, 1935, 255)}, {"TabIndex", std::uint16_t(0)}}),
                     element(Kind::TextBox, "Text1", 0, {{"Index", std::uint16_t(0)}, {"Rect", rect(0, 0, 2000, 300)}, {"TabIndex", std::uint16_t(1)}}),
                     element(Kind::CommandButton, "Command1", std::nullopt, {{"Caption", text("E&valuate")}, {"Rect", rect(11880, 1440, 2655, 400)}, {"TabIndex", std::uint16_t(2)}}),
                     element(Kind::Frame, "Frame1", std::nullopt, {{"Rect", rect(0, 600, 3000, 1000)}, {"TabIndex", std::uint16_t(3)}},
                             {element(Kind::OptionButton, "Option1", 0, {{"Caption", text("Paragraph")}, {"Rect", rect(0, 0, 1455, 255)}, {"TabIndex", std::uint16_t(4)}})}),
                     element(Kind::Image, "Image5", 0, {{"Rect", rect(0, 0, 375, 375)}}),
                 }));
    auto& label = w->label("Label2");
    EXPECT_EQ(label.caption(), "");
    EXPECT_TRUE(label.visible());
    EXPECT_FALSE(label.autoSize());
    auto* qlabel = static_cast<QLabel*>(label.widget());
    EXPECT_EQ(qlabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(qlabel->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(qlabel->autoFillBackground()) << "no colour of its own: its container's shows";
    // At 4/3 pixels a point, 8.25 pt gives 11 pixels; likewise 9.75 gives 13 and 12 gives 16, as
    // later checks expect.
    EXPECT_EQ(qlabel->font().pixelSize(), 11) << "the window's 8.25 pt font";
    EXPECT_FALSE(qlabel->font().bold());
    EXPECT_EQ(label.width(), 1935);

    // Text1 is a control-array member, so it is looked up with its index.
    auto& box = w->textBox("Text1", 0);
    EXPECT_EQ(box.text(), "");
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(box.locked());
    EXPECT_TRUE(box.visible());
    EXPECT_EQ(box.tabIndex(), 1);
    EXPECT_EQ(static_cast<QLineEdit*>(box.widget())->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(box.widget()->font().pixelSize(), 11);

    EXPECT_TRUE(w->commandButton("Command1").visible());
    // The & stays in the button's text, where Qt treats it as a mnemonic marker.
    EXPECT_EQ(static_cast<QPushButton*>(w->commandButton("Command1").widget())->text(), "E&valuate");
    EXPECT_EQ(w->frame("Frame1").caption(), "");
    EXPECT_FALSE(w->optionButton("Option1", 0).value());
    EXPECT_TRUE(w->image("Image5", 0).picture().isNull());
    EXPECT_FALSE(w->image("Image5", 0).stretch());
}

TEST(Builder, StoredLabelAndTextBoxProperties)
{
    WindowHolder w;
    buildInto(w, windowOf({
                     element(Kind::Label, "Label14", std::nullopt,
                             {{"Caption", text("Using Conjunctions - Mix && Match.")}, {"BackColor", std::uint32_t(0x00C0FFFF)},
                              {"ForeColor", std::uint32_t(0x80000008)}, {"Rect", rect(8400, 0, 3375, 855)},
                              {"TabIndex", std::uint16_t(0)}, {"BorderStyle", std::uint8_t(1)}, {"Alignment", std::uint8_t(1)},
                              {"Font", font(9.75, true)}}),
                     element(Kind::TextBox, "Text1", 0,
                             {{"Index", std::uint16_t(0)}, {"Rect", rect(0, 0, 2000, 360)}, {"TabIndex", std::uint16_t(1)},
                              {"Alignment", std::uint8_t(2)}, {"Font", font(12, false)}}),
                 }));
    auto* label = static_cast<QLabel*>(w->label("Label14").widget());
    // In a label caption, && becomes a single &.
    EXPECT_EQ(label->text(), "Using Conjunctions - Mix & Match.");
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_NE(label->frameShape(), QFrame::NoFrame);
    // The colour value holds red in its low byte and blue in its third, so 0x00C0FFFF gives (255,
    // 255, 192). 0x80000008 has its top bit set and is expected to give the application palette's
    // window text colour.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_TRUE(label->font().bold());
    auto* edit = static_cast<QLineEdit*>(w->textBox("Text1", 0).widget());
    // Alignment 1 is expected as right and 2 as centre; the absent default shows as left.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(edit->font().pixelSize(), 16);
}

TEST(Builder, AutoSizeLabelTakesTheSizeOfItsCaption)
{
    WindowHolder w;
    buildInto(w, windowOf({element(Kind::Label, "Label6", std::nullopt,
                                   {{"Caption", text("Q1: Four words")}, {"Rect", rect(120, 480, 5280, 240)},
                                    {"TabIndex", std::uint16_t(0)}, {"AutoSize", true}, {"Font", font(9.75, true)}})}));
    auto& label = w->label("Label6");
    // AutoSize keeps left and top and fits the size to the caption. The short caption needs less
    // than the described 5280 twips, and a longer caption set later widens the label.
    EXPECT_EQ(label.left(), 120);
    EXPECT_EQ(label.top(), 480);
    EXPECT_LT(label.width(), 5280);
    EXPECT_LE(label.height(), 240);
    const int width = label.width();
    label.setCaption("Q10: The answer has eleven words in it, all told");
    EXPECT_GT(label.width(), width);
}

TEST(Builder, PicturesSizeUnstretchedImagesAndFillStretchedOnes)
{
    WindowHolder w;
    buildInto(w, windowOf({
                     element(Kind::Image, "Image7", std::nullopt,
                             {{"Picture", desc::Picture{bmp24(107, 99, Qt::red)}}, {"Rect", rect(1500, 1500, 375, 375)},
                              {"Stretch", true}}),
                     element(Kind::Image, "Image8", std::nullopt,
                             {{"Picture", desc::Picture{bmp24(209, 35, Qt::black)}}, {"Rect", rect(120, 120, 1000, 1000)}}),
                     element(Kind::Image, "Image6", std::nullopt,
                             {{"Picture", desc::Picture{bmp24(143, 132, Qt::green)}}, {"Rect", rect(0, 3000, 375, 375)},
                              {"Visible", false}, {"Stretch", true}}),
                 },
                          {{"BackColor", std::uint32_t(0x00FFFFFF)}}));
    auto& banner = w->image("Image8");
    // An unstretched image takes its picture's size at 15 twips a pixel, whatever its Rect says:
    // 209 x 15 = 3135 and 35 x 15 = 525.
    EXPECT_EQ(banner.width(), 3135);
    EXPECT_EQ(banner.height(), 525);
    EXPECT_EQ(banner.left(), 120);
    auto& cross = w->image("Image7");
    // A stretched image keeps its Rect size of 375 twips (25 pixels) and the picture keeps its own
    // 107 x 99; it is drawn scaled into the rectangle.
    EXPECT_EQ(cross.width(), 375);
    EXPECT_EQ(cross.picture().size(), QSize(107, 99));
    EXPECT_FALSE(w->image("Image6").visible());
    w->show();
    // Image7 starts at 1500 / 15 = 100 pixels, so pixels 100 through 124 are red and 125 is past
    // its edge. Image8 starts at 120 / 15 = 8, so its last pixel is at 8 + 208, 8 + 34.
    EXPECT_EQ(colourAt(*w, {100, 100}), QColor(Qt::red));
    EXPECT_EQ(colourAt(*w, {124, 124}), QColor(Qt::red));
    EXPECT_EQ(colourAt(*w, {125, 125}), QColor(Qt::white));
    EXPECT_EQ(colourAt(*w, {8 + 208, 8 + 34}), QColor(Qt::black));
    EXPECT_EQ(colourAt(*w, {5, 205}), QColor(Qt::white)) << "a hidden picture shows nothing";
}

TEST(Builder, FramesHoldTheirChildrenAndAHiddenFrameHidesThem)
{
    WindowHolder w;
    buildInto(w, windowOf({
                     element(Kind::Frame, "Frame2", std::nullopt,
                             {{"Caption", text("Questions (Page 1)")}, {"BackColor", std::uint32_t(0x00FFFFFF)},
                              {"Rect", rect(120, 1200, 11655, 6255)}, {"Visible", false}, {"TabIndex", std::uint16_t(0)}},
                             {element(Kind::Frame, "Frame5", std::nullopt,
                                      {{"Rect", rect(120, 720, 11415, 5295)}, {"TabIndex", std::uint16_t(1)}, {"BorderStyle", std::uint8_t(0)}},
                                      {element(Kind::TextBox, "Text1", 0,
                                               {{"Index", std::uint16_t(0)}, {"Rect", rect(300, 150, 4000, 360)}, {"TabIndex", std::uint16_t(2)}})})}),
                 }));
    auto& outer = w->frame("Frame2");
    auto& box = w->textBox("Text1", 0);
    EXPECT_EQ(outer.caption(), "Questions (Page 1)");
    // A frame's children sit in its content widget, not in the frame itself.
    EXPECT_EQ(box.widget()->parentWidget(), w->frame("Frame5").content());
    // The text box cannot take focus while a frame around it is hidden.
    EXPECT_FALSE(box.canTakeFocus());
    w->showWindow();
    EXPECT_FALSE(box.widget()->isVisible());
    outer.setVisible(true);
    EXPECT_TRUE(box.widget()->isVisible());
    // The offsets add up with nothing added for borders or captions. Frame2 at 120, 1200 twips is
    // 8, 80 pixels; Frame5 at 120, 720 adds 8, 48; the box at 300, 150 adds 20, 10.
    EXPECT_EQ(box.widget()->mapTo(w.form.data(), QPoint(0, 0)), QPoint(8 + 8 + 20, 80 + 48 + 10));
}

TEST(Builder, OptionWithValueStartsChosenWithoutAClick)
{
    WindowHolder w;
    auto option = [](std::uint16_t i, const char* caption, bool value) {
        std::vector<Prop> props{{"Caption", text(caption)}, {"Index", i}, {"BackColor", std::uint32_t(0x00FFFFFF)},
                                {"Rect", rect(120 + 1900 * i, 120, 1455, 255)}, {"TabIndex", std::uint16_t(1 + i)}};
        // Only the first option stores Value; the other takes the default, false.
        if (value)
            props.push_back({"Value", true});
        return element(Kind::OptionButton, "Option1", i, props);
    };
    buildInto(w, windowOf({element(Kind::Frame, "Frame3", std::nullopt, {{"Rect", rect(120, 720, 3495, 495)}, {"TabIndex", std::uint16_t(0)}},
                                   {option(0, "Paragraph", true), option(1, "Questions", false)})}));
    EXPECT_TRUE(w->optionButton("Option1", 0).value());
    EXPECT_FALSE(w->optionButton("Option1", 1).value());
    // The option's BackColor paints its own background, checked near its right edge.
    const QImage painted = w->optionButton("Option1", 1).widget()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(painted.width() - 2, painted.height() / 2), QColor(Qt::white)) << "its own background";
    w->optionButton("Option1", 1).setValue(true);
    EXPECT_FALSE(w->optionButton("Option1", 0).value()) << "the pair is one group";
    // Neither the stored Value nor the later setValue recorded an event on the window.
    EXPECT_TRUE(w->events.isEmpty());
}

TEST(Builder, TimerTicksFromCreationAndListBoxOpensEmpty)
{
    WindowHolder w;
    buildInto(w, windowOf({
                     element(Kind::Timer, "Timer1", std::nullopt,
                             {{"Interval", std::uint32_t(1000)}, {"Left", std::uint32_t(360)}, {"Top", std::uint32_t(0)}}),
                     element(Kind::ListBox, "List1", std::nullopt,
                             {{"Rect", rect(120, 1680, 4935, 4860)}, {"TabIndex", std::uint16_t(0)}, {"Font", font(12, false)}}),
                 }));
    auto& timer = w->timer("Timer1");
    // The timer runs from the build, with no show needed. Its Left and Top are kept although a
    // timer is not drawn.
    EXPECT_TRUE(timer.qtimer()->isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(timer.left(), 360);
    auto& list = w->listBox("List1");
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.widget()->font().pixelSize(), 16);
    // The list's twips rectangle 120, 1680, 4935, 4860 divided by 15 gives 8, 112, 329, 324
    // pixels.
    EXPECT_EQ(list.widget()->geometry(), QRect(8, 112, 329, 324));
}

// ---- The media player ----------------------------------------------------------------

desc::Element player(desc::MediaSettings settings, const char* progId = "WMPLibCtl.WindowsMediaPlayer")
{
    // The extents are stored in himetric, converted from the same twips as the Rect so the two
    // agree.
    settings.extentWidth = desc::twipsToHimetric(3375);
    settings.extentHeight = desc::twipsToHimetric(495);
    desc::Element e = element(Kind::Outside, "WindowsMediaPlayer1", std::nullopt,
                              {{"Rect", rect(8400, 960, 3375, 495)}, {"Visible", false}, {"TabIndex", std::uint16_t(0)},
                               {"ControlData", desc::ControlData{desc::encodeMediaSettings(settings)}}});
    // The progId decides which outside control the element is; the faults test passes a different
    // one.
    e.progId = progId;
    return e;
}

TEST(Builder, MediaPlayerTakesItsPlaceAndStoredSettingsAndStaysIdle)
{
    {
        WindowHolder w;
        desc::Description d = windowOf({});
        // mediaPlayerSettings builds the settings the pages store, whose volume of 51 is checked
        // below.
        d.window.children.push_back(element(Kind::Outside, "WindowsMediaPlayer1", std::nullopt,
                                            {{"Rect", rect(8400, 960, 3375, 495)}, {"Visible", false}, {"TabIndex", std::uint16_t(0)},
                                             {"ControlData", desc::ControlData{desc::mediaPlayerSettings(3375, 495)}}}));
        d.window.children.back().progId = "WMPLibCtl.WindowsMediaPlayer";
        buildInto(w, d);
        auto& mp = w->mediaPlayer("WindowsMediaPlayer1");
        EXPECT_FALSE(mp.visible());
        EXPECT_EQ(mp.tabIndex(), 0);
        EXPECT_EQ(mp.width(), 3375);
        // The player stays idle: building creates no playback engine.
        EXPECT_FALSE(mp.engineCreated());
        EXPECT_EQ(mp.widget()->findChildren<QSlider*>().last()->value(), 51) << "the pages' stored volume";
    }
    desc::MediaSettings quiet;
    // The stored volume and mute show in the controls: the last slider at 20 and a checkable
    // button checked.
    quiet.volume = 20;
    quiet.mute = true;
    WindowHolder w;
    buildInto(w, windowOf({player(quiet)}));
    auto& mp = w->mediaPlayer("WindowsMediaPlayer1");
    EXPECT_EQ(mp.widget()->findChildren<QSlider*>().last()->value(), 20);
    const auto buttons = mp.widget()->findChildren<QToolButton*>();
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isCheckable() && b->isChecked(); }));
}

// ---- First focus and stacking ----------------------------------------------------------

TEST(Builder, FirstFocusGoesToTheLowestTabIndexThatCanTakeIt)
{
    WindowHolder w;
    auto box = [](std::uint16_t i, std::uint16_t tab) {
        return element(Kind::TextBox, "Text1", i,
                       {{"Index", i}, {"Rect", rect(120, 1200 + 450 * i, 2000, 330)}, {"TabIndex", tab}});
    };
    buildInto(w, windowOf({
                     element(Kind::Label, "Label14", std::nullopt, {{"Caption", text("Key in answer")}, {"Rect", rect(8400, 0, 3375, 855)}, {"TabIndex", std::uint16_t(0)}}),
                     box(1, 3),
                     element(Kind::CommandButton, "Command1", std::nullopt,
                             {{"Caption", text("E&valuate")}, {"Rect", rect(11880, 1440, 2655, 400)}, {"Visible", false}, {"TabIndex", std::uint16_t(1)}}),
                     box(0, 2),
                 }));
    ASSERT_TRUE(forms_testing::showAndActivate(*w));
    // Label14 has tab index 0 but a label takes no focus, and Command1 at 1 is hidden. Text1(0) at
    // 2 therefore wins over Text1(1) at 3, even though it is described after it.
    EXPECT_EQ(QApplication::focusWidget(), w->textBox("Text1", 0).widget());
}

TEST(Builder, EarlierElementsStandInFront)
{
    WindowHolder w;
    // Label7 covers pixels 0 to 99 and Image1 covers 0 to 149. At 50, 50 both lie under the point
    // and the earlier label shows; at 120, 120 only the picture does.
    buildInto(w, windowOf({
                     element(Kind::Label, "Label7", std::nullopt,
                             {{"BackColor", std::uint32_t(0x0000FF00)}, {"Rect", rect(0, 0, 1500, 1500)}, {"TabIndex", std::uint16_t(0)}}),
                     element(Kind::Image, "Image1", std::nullopt,
                             {{"Picture", desc::Picture{bmp24(150, 150, Qt::blue)}}, {"Rect", rect(0, 0, 2250, 2250)}}),
                 }));
    w->show();
    EXPECT_EQ(colourAt(*w, {50, 50}), QColor(Qt::green));
    EXPECT_EQ(colourAt(*w, {120, 120}), QColor(Qt::blue));
}

// ---- Descriptions the builder cannot build ---------------------------------------------

TEST(Builder, FaultsNameTheWindowTheElementAndTheFault)
{
    // Two bytes are not a bitmap. Index 3 shows in the message as Image5(3).
    desc::Element notABitmap = element(Kind::Image, "Image5", 3, {{"Index", std::uint16_t(3)}, {"Picture", desc::Picture{{'n', 'o'}}}});
    // Caption is given as a bool instead of text.
    desc::Element wrongEncoding = element(Kind::Label, "Label1", std::nullopt, {{"Caption", true}});
    desc::Element labelWithChild = element(Kind::Label, "Label1", std::nullopt, {}, {element(Kind::Label, "Label2", std::nullopt, {})});
    desc::Element badAlignment = element(Kind::TextBox, "Text1", std::nullopt, {{"Alignment", std::uint8_t(7)}});
    // These four bytes are control data the builder cannot read as media player settings.
    desc::Element badSettings = element(Kind::Outside, "WindowsMediaPlayer1", std::nullopt, {{"ControlData", desc::ControlData{{0, 3, 0, 0}}}});
    badSettings.progId = "WMPLibCtl.WindowsMediaPlayer";

    const struct {
        desc::Element element;
        const char* expected;
    } cases[] = {
        {player({}, "Shell.Explorer.2"), "WindowsMediaPlayer1: unknown outside control \"Shell.Explorer.2\""},
        {notABitmap, "Image5(3): its picture is not a readable bitmap"},
        {wrongEncoding, "Label1: property Caption has another encoding"},
        {labelWithChild, "Label1: only a frame holds elements"},
        {badAlignment, "Text1: alignment 7"},
        {badSettings, "WindowsMediaPlayer1: its control data cannot be read"},
    };
    // Each case gets a new window. The build must throw std::runtime_error whose message contains
    // both the window-and-element part and the expected text; a build that returns normally fails
    // the case.
    for (const auto& c : cases) {
        WindowHolder w;
        try {
            buildInto(w, windowOf({c.element}));
            ADD_FAILURE() << "built: " << c.expected;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("window Form1, element "), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

} // namespace
