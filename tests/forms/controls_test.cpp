// The controls: captions and access keys, text boxes, images, option
// groups, frames, the list box, stacking, places in twips and fonts.
#include "forms_test_support.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using forms::Alignment;
using forms_testing::RecordingForm;
using forms_testing::WindowHolder;
using forms_testing::waitUntil;

// The cast relies on a Label being shown through a QLabel.
QString shownText(const forms::Label& label) { return static_cast<QLabel*>(label.widget())->text(); }

// A pixmap of one colour, used as a picture whose pixel size is known.
QPixmap solid(int width, int height, QColor colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// The colour at a point of the window's client area as painted.
QColor colourAt(const forms::Form& form, QPoint point) { return form.clientArea()->grab().toImage().pixelColor(point); }

// A doubled ampersand shows as one, a single ampersand is dropped and the next character kept, and
// a trailing one vanishes: "&&&x" reads "&&" as "&" and then "&x" as "x", giving "&x".
TEST(LabelDisplayText, AmpersandsMarkAccessKeys)
{
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"Using Conjunctions - Mix && Match. Use the boxes", "Using Conjunctions - Mix & Match. Use the boxes"},
        {"E&valuate", "Evaluate"},
        {"&&&x", "&x"},
        {"a&&&&b", "a&&b"},
        {"ends with &", "ends with "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::labelDisplayText(c.caption), c.shown) << c.caption;
}

// The label keeps the caption as set and shows it with marks resolved, while the window title
// shows a single "&" literally.
TEST(Captions, LabelsDropAccessMarksWindowsKeepThem)
{
    WindowHolder w;
    auto& label = w->add<forms::Label>(w->clientArea(), "Label6", std::nullopt);
    label.setCaption("Mix && Match");
    EXPECT_EQ(label.caption(), "Mix && Match");
    EXPECT_EQ(shownText(label), "Mix & Match");

    w->setCaption("Pg9 - Using Conjunctions \u2013 Mix & Match Cards 1");
    EXPECT_EQ(w->windowTitle(), "Pg9 - Using Conjunctions \u2013 Mix & Match Cards 1");
}

// The Evaluate button lies outside the visible client area, yet Alt+V typed into the focused box
// still clicks it without moving the focus; a hidden button's access key does nothing, and a
// disabled one ignores click().
TEST(CommandButton, AltAndItsAccessKeyClicksItEvenOutsideTheClientArea)
{
    WindowHolder w;
    w->setClientSize(6000, 3000);
    auto& box = w->add<forms::TextBox>(w->clientArea(), "Text1", 0);
    box.move(120, 120, 2000, 330);
    box.setTabIndex(0);
    auto& evaluate = w->add<forms::CommandButton>(w->clientArea(), "Command1", std::nullopt);
    evaluate.setCaption("E&valuate");
    // The client is 6000 twips wide, so a left of 6000 puts the button's left edge exactly on the
    // right edge of the client area.
    evaluate.move(6000, 1440, 2655, 400); // wholly beyond the right edge
    evaluate.setTabIndex(1);
    auto& hidden = w->add<forms::CommandButton>(w->clientArea(), "Command2", std::nullopt);
    hidden.setCaption("&Hidden");
    hidden.setVisible(false);
    ASSERT_TRUE(forms_testing::showAndActivate(*w));
    ASSERT_EQ(QApplication::focusWidget(), box.widget());

    EXPECT_EQ(static_cast<QPushButton*>(evaluate.widget())->text(), "E&valuate");
    QTest::keyClick(box.widget(), Qt::Key_V, Qt::AltModifier);
    // The click may arrive only after further event processing, so the test waits for it instead
    // of checking at once.
    EXPECT_TRUE(waitUntil([&] { return w->count("click Command1") == 1; }));
    EXPECT_EQ(QApplication::focusWidget(), box.widget()) << "the focus stays where it was";

    QTest::keyClick(box.widget(), Qt::Key_H, Qt::AltModifier);
    // An event that should never come cannot be waited for, so a fixed pause stands in for the
    // longest delay a click could take.
    QTest::qWait(300); // an animated click would have arrived by now
    EXPECT_EQ(w->count("click Command2"), 0) << "a hidden button has no access key";

    evaluate.setEnabled(false);
    evaluate.click();
    EXPECT_EQ(w->count("click Command1"), 1) << "a disabled button cannot be pressed";
}

// The handler runs before the key reaches the box, so while handling 'x' it still sees "ab";
// setting keyAscii to 0 swallows the key. Return and keypad Enter both report 13 and type nothing,
// and Left raises no key press at all.
TEST(TextBox, KeyPressComesFirstThenTheKeyReachesTheBox)
{
    WindowHolder w;
    auto& box = w->add<forms::TextBox>(w->clientArea(), "Text1", 3);
    QString textSeenByHandler = "unset";
    w->onKeyPress = [&](forms::Element&, int& keyAscii) {
        textSeenByHandler = box.text();
        if (keyAscii == 'x')
            keyAscii = 0; // cancelled: the box never sees it
    };
    QTest::keyClicks(box.widget(), "ab");
    QTest::keyClick(box.widget(), Qt::Key_X);
    QTest::keyClick(box.widget(), Qt::Key_Return);
    QTest::keyClick(box.widget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box.widget(), Qt::Key_Left); // types nothing: no key press
    EXPECT_EQ(w->events, QStringList({"key Text1(3) 97", "key Text1(3) 98", "key Text1(3) 120", "key Text1(3) 13",
                                      "key Text1(3) 13"}));
    // The last handler call came for keypad Enter, after the cancelled 'x', so the text it saw was
    // still "ab".
    EXPECT_EQ(textSeenByHandler, "ab");
    EXPECT_EQ(box.text(), "ab");
}

// The two boxes share the name Text1 and differ only by index. A locked box takes the focus and
// raises key presses but ignores typing; a disabled box refuses the focus, so setFocus leaves it
// on the locked box.
TEST(TextBox, LockedTakesFocusAndKeysButNoTypingDisabledTakesNothing)
{
    WindowHolder w;
    auto& locked = w->add<forms::TextBox>(w->clientArea(), "Text1", 0);
    auto& disabled = w->add<forms::TextBox>(w->clientArea(), "Text1", 1);
    locked.move(0, 0, 1500, 330);
    disabled.move(0, 450, 1500, 330);
    locked.setText("kept");
    locked.setLocked(true);
    disabled.setEnabled(false);
    ASSERT_TRUE(forms_testing::showAndActivate(*w));

    EXPECT_TRUE(locked.canTakeFocus());
    locked.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), locked.widget());
    QTest::keyClicks(locked.widget(), "zz");
    QTest::keyClick(locked.widget(), Qt::Key_Return);
    EXPECT_EQ(locked.text(), "kept");
    EXPECT_EQ(w->count("key Text1(0) 13"), 1) << "Enter in a locked box still raises its key press";

    EXPECT_FALSE(disabled.canTakeFocus());
    disabled.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), locked.widget());
}

// The colour set is read with red in its low byte, so 0x00C0C0FF paints as RGB 255,192,192; the
// sample point, 8 pixels in from the right at mid-height, lies clear of the text.
TEST(TextBox, BackColourShowsAlsoWhenLockedAndDisabled)
{
    WindowHolder w;
    w->setClientSize(3000, 1500);
    auto& box = w->add<forms::TextBox>(w->clientArea(), "Text1", 0);
    box.move(150, 150, 2400, 450);
    EXPECT_EQ(box.backColor(), 0x80000005u);
    box.setText("to go");
    box.setBackColor(0x00C0C0FF);
    box.setLocked(true);
    box.setEnabled(false);
    w->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.data()));
    EXPECT_EQ(box.backColor(), 0x00C0C0FFu);
    const QImage painted = box.widget()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(painted.width() - 8, painted.height() / 2), QColor(255, 192, 192));
}

// An unstretched image takes its picture's size: 209 by 35 pixels at 15 twips each gives 3135 by
// 525 twips. A stretched image keeps its stored size and scales the picture into it.
TEST(Image, PictureSizesAnUnstretchedImageAndFillsAStretchedOne)
{
    WindowHolder w;
    w->setClientSize(4500, 3000);
    w->setBackColor(0x00FFFFFF);
    auto& banner = w->add<forms::Image>(w->clientArea(), "Image8", std::nullopt);
    banner.move(0, 0, 100, 100);
    banner.setPicture(solid(209, 35, Qt::black));
    EXPECT_EQ(banner.width(), 3135);
    EXPECT_EQ(banner.height(), 525);

    auto& mark = w->add<forms::Image>(w->clientArea(), "Image5", 0);
    mark.setStretch(true);
    mark.move(1500, 1500, 375, 375);
    auto& cross = w->add<forms::Image>(w->clientArea(), "Image7", std::nullopt);
    cross.setStretch(true);
    cross.setVisible(false);
    cross.move(0, 2000, 375, 375);
    cross.setPicture(solid(107, 99, Qt::red));

    auto& empty = w->add<forms::Image>(w->clientArea(), "Image9", std::nullopt);
    empty.move(0, 1500, 750, 750);

    w->show();
    EXPECT_EQ(colourAt(*w, {105, 105}), QColor(Qt::white)) << "a mark without picture draws nothing";
    EXPECT_EQ(colourAt(*w, {20, 120}), QColor(Qt::white)) << "an empty image shows what lies behind";
    // The stretched mark keeps its 375 twips (25 pixels) and starts at 1500 twips (100 pixels), so
    // red covers pixels 100 to 124 and pixel 126 is past its edge.
    mark.setPicture(cross.picture());
    EXPECT_EQ(mark.width(), 375);
    EXPECT_EQ(colourAt(*w, {100, 100}), QColor(Qt::red));
    EXPECT_EQ(colourAt(*w, {124, 124}), QColor(Qt::red)) << "the picture fills the mark";
    EXPECT_EQ(colourAt(*w, {126, 126}), QColor(Qt::white));
    // The banner at the origin is 209 by 35 pixels, so (208, 34) is its last black pixel.
    EXPECT_EQ(colourAt(*w, {208, 34}), QColor(Qt::black));
}

// Option buttons form one group per container: the two inside the frame exclude each other but not
// the one on the client area. Choices made from code raise no click, and clicking the button
// already chosen raises none either.
TEST(OptionButtons, OneGroupPerContainerAndAClickOnlyForANewChoice)
{
    WindowHolder w;
    w->setClientSize(6000, 3000);
    auto& frame = w->add<forms::Frame>(w->clientArea(), "Frame3", std::nullopt);
    frame.move(0, 0, 3000, 1000);
    auto& paragraph = w->add<forms::OptionButton>(frame.content(), "Option1", 0);
    auto& questions = w->add<forms::OptionButton>(frame.content(), "Option1", 1);
    auto& other = w->add<forms::OptionButton>(w->clientArea(), "Option2", std::nullopt);
    paragraph.move(120, 300, 1455, 255);
    questions.move(1600, 300, 1215, 255);
    other.move(3500, 300, 1215, 255);
    paragraph.setCaption("Paragraph");
    questions.setCaption("Questions");
    paragraph.setValue(true);
    other.setValue(true);
    EXPECT_TRUE(w->events.isEmpty()) << "choosing from code raises nothing";
    ASSERT_TRUE(forms_testing::showAndActivate(*w));

    QTest::mouseClick(questions.widget(), Qt::LeftButton);
    EXPECT_TRUE(questions.value());
    EXPECT_FALSE(paragraph.value());
    EXPECT_TRUE(other.value()) << "another container's group is untouched";
    EXPECT_EQ(w->events.filter("click"), QStringList({"click Option1(1)"}));

    QTest::mouseClick(questions.widget(), Qt::LeftButton);
    EXPECT_EQ(w->count("click Option1(1)"), 1) << "the option already chosen raises nothing";

    // An arrow key on the chosen option moves the choice within its group and raises a click for
    // the newly chosen one.
    QTest::keyClick(questions.widget(), Qt::Key_Left); // the keyboard chooses too
    EXPECT_TRUE(paragraph.value());
    EXPECT_EQ(w->events.last(), "click Option1(0)");

    // Clearing the chosen option from code leaves the group with no choice at all, rather than
    // choosing another.
    paragraph.setValue(false);
    EXPECT_FALSE(paragraph.value());
    EXPECT_FALSE(questions.value());
}

// The list has tab index 0 and so gets the focus on activation without choosing an entry. Each
// arrow move to a new entry raises a click, clear() and refocusing raise none, but setListIndex
// from code does raise one, unlike setting an option's value.
TEST(ListBox, ClickOnEveryNewChoiceByKeyboardButNotOnClearOrFocus)
{
    WindowHolder w;
    auto& box = w->add<forms::TextBox>(w->clientArea(), "Text1", std::nullopt);
    box.setTabIndex(1);
    auto& list = w->add<forms::ListBox>(w->clientArea(), "List1", std::nullopt);
    list.move(0, 600, 3000, 2000);
    list.setTabIndex(0);
    for (const char* title : {"Pg1 - Infinitives", "Pg2 - Gerunds", "Pg3 - Articles"})
        list.addItem(title);
    EXPECT_EQ(list.listIndex(), -1);
    ASSERT_TRUE(forms_testing::showAndActivate(*w));
    ASSERT_EQ(QApplication::focusWidget(), list.widget());
    EXPECT_EQ(list.listIndex(), -1) << "taking the focus chooses nothing";
    EXPECT_TRUE(w->events.filter("click").isEmpty());

    QTest::keyClick(list.widget(), Qt::Key_Down);
    EXPECT_EQ(list.listIndex(), 0);
    QTest::keyClick(list.widget(), Qt::Key_Down);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(w->events.filter("click"), QStringList({"click List1", "click List1"}));

    list.clear();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.listCount(), 0);
    list.addItem("Pg1 - Infinitives");
    box.setFocus();
    list.setFocus();
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(w->count("click List1"), 2) << "neither clearing nor refocusing is a choice";

    list.setListIndex(0);
    EXPECT_EQ(w->count("click List1"), 3);
    EXPECT_EQ(list.list(0), "Pg1 - Infinitives");
}

// Sixty entries overflow the 100-pixel list; after scrolling to the bottom, clearing and refilling
// must leave the view at the top. processEvents lets the view bring its scroll bar up to date
// before it is read.
TEST(ListBox, EntriesAddedAfterClearingShowFromTheFirst)
{
    WindowHolder w;
    auto& list = w->add<forms::ListBox>(w->clientArea(), "List1", std::nullopt);
    list.move(0, 0, 3000, 1500);
    auto fill = [&] {
        for (int i = 0; i < 60; ++i)
            list.addItem(QStringLiteral("P%1 - A worksheet").arg(i));
    };
    fill();
    w->show();
    auto* view = static_cast<QListWidget*>(list.widget());
    view->scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    list.clear();
    fill();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

// The outer frame sits at 120,1200 twips (8,80 pixels) and the inner one at 120,720 (8,48) within
// it, so the box's origin maps to 16,128 in the window. Hiding the outer frame hides the box and
// removes its focus, while the box's own Visible stays true.
TEST(Frame, HidingAFrameHidesItsChildrenAndTheirFocus)
{
    WindowHolder w;
    auto& frame = w->add<forms::Frame>(w->clientArea(), "Frame2", std::nullopt);
    frame.move(120, 1200, 6000, 3000);
    frame.setCaption("Questions (Page 1)");
    auto& inner = w->add<forms::Frame>(frame.content(), "Frame5", std::nullopt);
    inner.move(120, 720, 5000, 2000);
    inner.setBorder(false);
    auto& box = w->add<forms::TextBox>(inner.content(), "Text1", 0);
    box.move(0, 0, 2000, 360);
    EXPECT_EQ(box.widget()->parentWidget(), inner.widget());
    EXPECT_TRUE(box.canTakeFocus());

    frame.setVisible(false);
    EXPECT_FALSE(box.canTakeFocus());
    EXPECT_TRUE(box.visible()) << "the box's own Visible is unchanged";
    w->show();
    EXPECT_FALSE(box.widget()->isVisible());
    frame.setVisible(true);
    EXPECT_TRUE(box.widget()->isVisible());
    EXPECT_EQ(box.widget()->mapTo(w.form.data(), QPoint(0, 0)), QPoint(16, 128)) << "places count from the frame";
}

// The label is added first and so stands in front: it covers 1500 twips (100 pixels), so (50, 50)
// shows its green and (120, 120) falls on the blue 150-pixel picture behind it.
TEST(Stacking, TheFirstElementOfAContainerIsTheFrontmost)
{
    WindowHolder w;
    w->setClientSize(3000, 3000);
    auto& front = w->add<forms::Label>(w->clientArea(), "Label7", std::nullopt);
    auto& back = w->add<forms::Image>(w->clientArea(), "Image1", std::nullopt);
    front.move(0, 0, 1500, 1500);
    front.setBackColor(0x0000FF00);
    back.setPicture(solid(150, 150, Qt::blue));
    w->show();
    EXPECT_EQ(colourAt(*w, {50, 50}), QColor(Qt::green));
    EXPECT_EQ(colourAt(*w, {120, 120}), QColor(Qt::blue));
}

// Stored twips are divided by 15 and rounded: 1680 gives 112, 7435 gives 495.67 and so 496, 8
// gives 1, and -150 gives -10. A negative width is kept as set but drawn as zero, and setWidth
// leaves the left unchanged.
TEST(Places, TwipsAreKeptAsSetAndDrawnAtTheNearestPixel)
{
    WindowHolder w;
    auto& label = w->add<forms::Label>(w->clientArea(), "Label1", std::nullopt);
    const struct {
        int left, top, width, height;
        QRect pixels;
    } cases[] = {
        {120, 1680, 4935, 4860, QRect(8, 112, 329, 324)},
        {8, 0, 7435, 5953, QRect(1, 0, 496, 397)},
        {-150, 0, -45, 0, QRect(-10, 0, 0, 0)}, // a negative size is kept but drawn as none
    };
    for (const auto& c : cases) {
        label.move(c.left, c.top, c.width, c.height);
        EXPECT_EQ(label.left(), c.left);
        EXPECT_EQ(label.width(), c.width);
        EXPECT_EQ(label.height(), c.height);
        EXPECT_EQ(label.widget()->geometry(), c.pixels);
    }
    label.setWidth(7420);
    EXPECT_EQ(label.width(), 7420);
    EXPECT_EQ(label.left(), -150);
}

// AutoSize refits the width to each new caption while keeping left and top; the stored width is
// always the pixel width times 15. With AutoSize off, a new caption leaves the stored 600-twip
// width as it is.
TEST(Label, AutoSizeFollowsTheCaptionKeepingLeftAndTop)
{
    WindowHolder w;
    auto& label = w->add<forms::Label>(w->clientArea(), "Label6", std::nullopt);
    label.setFont({"MS Sans Serif", 12, false, false});
    label.move(120, 1320, 4830, 300);
    label.setAutoSize(true);
    label.setCaption("Click on the name of the worksheet to open it.");
    const int longWidth = label.width();
    EXPECT_GT(longWidth, 3000);
    EXPECT_LE(label.height(), 300) << "a 12 pt line fits the stored 300 twips";
    label.setCaption("Q1: One word");
    EXPECT_LT(label.width(), longWidth);
    EXPECT_EQ(label.left(), 120);
    EXPECT_EQ(label.top(), 1320);
    EXPECT_EQ(label.widget()->width() * 15, label.width());

    label.setAutoSize(false);
    label.move(120, 1320, 600, 900);
    label.setCaption("Click on the name of the worksheet to open it.");
    EXPECT_EQ(label.width(), 600) << "without AutoSize the text wraps within the stored box";
}

TEST(Fonts, StoredSizesAreDrawnAtNinetySixToTheInchAndFitTheirBoxes)
{
    const struct {
        double points;
        int pixels;
    } sizes[] = {{8.25, 11}, {9.75, 13}, {12, 16}};
    for (const auto& s : sizes)
        EXPECT_EQ(forms::toQFont({"MS Sans Serif", s.points, false, false}).pixelSize(), s.pixels);

    const QFont font = forms::toQFont({"MS Sans Serif", 9.75, true, false});
    EXPECT_TRUE(font.bold());
    const QString instruction = "Key in answer in each box and press 'Enter' key to submit the answer.";
    const QRect wrapped = QFontMetrics(font).boundingRect(QRect(0, 0, 3375 / 15, 855 / 15),
                                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, instruction);
    EXPECT_LE(wrapped.width(), 3375 / 15);
    EXPECT_LE(wrapped.height(), 855 / 15);
    EXPECT_LE(QFontMetrics(forms::toQFont({"MS Sans Serif", 9.75, false, false})).height(), 240 / 15);
}

// Elements are looked up by name and index. find with the name alone returns null for the box,
// which has index 4; the Timer is added with no container. A wrong index, or an element of another
// type, throws out_of_range naming the element, as in "Text1(5)".
TEST(Lookup, ElementsByNameAndIndexOrAClearError)
{
    WindowHolder w;
    auto& box = w->add<forms::TextBox>(w->clientArea(), "Text1", 4);
    w->add<forms::Timer>("Timer1", std::nullopt);
    EXPECT_EQ(&w->textBox("Text1", 4), &box);
    EXPECT_EQ(w->find("Text1"), nullptr);
    EXPECT_NO_THROW(w->timer("Timer1"));
    try {
        w->textBox("Text1", 5);
        FAIL() << "found";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("Text1(5)"), std::string::npos);
    }
    EXPECT_THROW(w->label("Text1", 4), std::out_of_range) << "a text box is no label";
}

} // namespace
