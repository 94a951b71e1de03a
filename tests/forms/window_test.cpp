// Windows: load, resize and activation events, first focus and tab order,
// and timers that tick on while a modal box is open.
#include "forms/services.h"
#include "fakes.h"
#include "forms_test_support.h"

#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using forms_testing::RecordingForm;
using forms_testing::WindowHolder;
using forms_testing::waitUntil;

// Load runs once however often it is called. Showing a loaded window adds a resize and then the
// first activation.
TEST(Window, LoadOnceThenResizeBeforeTheFirstActivation)
{
    WindowHolder w;
    // Sizes are given at 15 units per pixel: 11880 / 15 = 792 and 8085 / 15 = 539, which the
    // client area shows after showing.
    w->setClientSize(11880, 8085);
    w->load();
    w->load();
    EXPECT_EQ(w->events, QStringList({"load"}));
    w->showWindow(); // a window already loaded is not loaded again
    ASSERT_TRUE(waitUntil([&] { return w->count("activate") == 1; }));
    EXPECT_EQ(w->events, QStringList({"load", "resize", "activate"}));
    EXPECT_EQ(w->clientArea()->size(), QSize(792, 539));
    // The outer width is the frame's pixel width times 15, in the same units.
    EXPECT_EQ(w->outerWidth(), w->frameGeometry().width() * 15);

    // resize sets the client area in pixels, and a change raises one resize event.
    w->resize(800, 600);
    EXPECT_EQ(w->count("resize"), 2);
    w->resize(800, 600);
    EXPECT_EQ(w->count("resize"), 2) << "no change of size, no event";
    EXPECT_EQ(w->clientArea()->size(), QSize(800, 600));
    QTest::qWait(50);
    // Resizing never raises an activation.
    EXPECT_EQ(w->count("activate"), 1);
}

// Activate fires only when focus moves to this window from another window of the same program.
// Coming back from another program or from one of its own boxes does not count.
TEST(Window, ActivationOnlyForSwitchesBetweenTheProgramsWindows)
{
    WindowHolder index, page;
    ASSERT_TRUE(forms_testing::showAndActivate(*index));
    ASSERT_TRUE(waitUntil([&] { return index->count("activate") == 1; }));
    ASSERT_TRUE(forms_testing::showAndActivate(*page));
    ASSERT_TRUE(waitUntil([&] { return page->count("activate") == 1; }));

    // The learner clicks the index window while the page is active.
    QApplication::setActiveWindow(index.form.data());
    // Switching from the page to the index window is the index window's second activation.
    ASSERT_TRUE(waitUntil([&] { return index->count("activate") == 2; }));

    // Away to another program and back: no activation.
    QApplication::setActiveWindow(nullptr);
    // Deactivating to nothing stands for leaving to another program. Coming back from there adds
    // no activation.
    QApplication::setActiveWindow(index.form.data());
    QTest::qWait(50);
    EXPECT_EQ(index->count("activate"), 2);

    // A message box of the index window opens and closes: no activation.
    {
        // The box is owned by the index window. Going back to its owner from the box does not
        // count as a switch.
        QMessageBox box(index.form.data());
        box.show();
        QApplication::setActiveWindow(&box);
        box.hide();
    }
    QApplication::setActiveWindow(index.form.data());
    QTest::qWait(50);
    EXPECT_EQ(index->count("activate"), 2);

    // Closing the page and coming back to the index window is a switch.
    QApplication::setActiveWindow(page.form.data());
    ASSERT_TRUE(waitUntil([&] { return page->count("activate") == 2; }));
    // The page closes and deletes itself, and the holder's pointer goes null. Coming back to the
    // index window from a closed window still counts as a switch.
    page->close();
    QApplication::setActiveWindow(index.form.data());
    EXPECT_TRUE(waitUntil([&] { return index->count("activate") == 3; }));
}

// An error thrown in an event handler is caught, shown in an OK box owned by the window, and the
// next event still runs.
TEST(Window, AnErrorLeftUnhandledIsReportedAndTheProgramCarriesOn)
{
    testing_support::FakeMessageBoxes boxes;
    WindowHolder w;
    auto& button = w->add<forms::CommandButton>(w->clientArea(), "Command1", std::nullopt);
    w->onClick = [](forms::Element&) { forms::SequentialInput input("/nonexistent-wordhoard/txt/index.txt"); };
    button.click();
    // Looking up an element that was never added throws error 51, "Internal error", naming the
    // element.
    w->onClick = [&](forms::Element&) { w->textBox("Text9"); };
    button.click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].prompt, "Run-time error '76':\n\nPath not found: /nonexistent-wordhoard/txt/index.txt");
    EXPECT_EQ(boxes.shown[0].owner, w.form.data());
    EXPECT_TRUE(boxes.shown[1].prompt.startsWith("Run-time error '51':\n\nInternal error: "));
    EXPECT_TRUE(boxes.shown[1].prompt.contains("Text9"));

    w->events.clear();
    // Errors from load are not caught and reported, so the code that creates the window must
    // handle them.
    EXPECT_THROW(
        {
            struct Failing : RecordingForm {
                // Takes the error number, message and file, in that order.
                void Form_Load() override { throw forms::RuntimeError(53, "File not found", "Pg1.txt"); }
            };
            Failing failing;
            failing.load();
        },
        forms::RuntimeError)
        << "load lets its errors through to the window's creator";
}

// Closing deletes the window even with a text box and a running timer. The deletion is deferred,
// so the QPointer is polled until it becomes null.
TEST(Window, ClosingDiscardsIt)
{
    QPointer<RecordingForm> form = new RecordingForm;
    // The index 0 makes this element "Text1(0)" of a control array.
    form->add<forms::TextBox>(form->clientArea(), "Text1", 0);
    form->add<forms::Timer>("Timer1", std::nullopt).setInterval(1000);
    form->showWindow();
    form->close();
    EXPECT_TRUE(waitUntil([&] { return form.isNull(); }));
}

// First focus: the lowest tab index that can take it, whatever the order of creation.
struct FocusCase {
    // The case name becomes the test name.
    const char* name;
    // Whether the lowest text box is disabled.
    bool lowestDisabled;
    // Whether the frame holding the next text box is hidden.
    bool secondInHiddenFrame;
    // The element key expected to get first focus.
    const char* expected;
};

class FirstFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FirstFocus, GoesByTabIndex)
{
    // Tab indexes: the label and the hidden button have 0 and 1, but neither can take focus.
    // Text1(0) has 2, Text1(1) in the frame 3, and Text1(2) 5. They are created out of order, so
    // only the tab index decides.
    const FocusCase& c = GetParam();
    WindowHolder w;
    auto& label = w->add<forms::Label>(w->clientArea(), "Label14", std::nullopt);
    label.setTabIndex(0); // labels never take the focus
    auto& late = w->add<forms::TextBox>(w->clientArea(), "Text1", 2);
    late.setTabIndex(5);
    auto& frame = w->add<forms::Frame>(w->clientArea(), "Frame2", std::nullopt);
    // Gives the frame a size, so its text box can show.
    frame.move(0, 1000, 3000, 1000);
    frame.setTabIndex(1);
    auto& inFrame = w->add<forms::TextBox>(frame.content(), "Text1", 1);
    inFrame.setTabIndex(3);
    auto& lowest = w->add<forms::TextBox>(w->clientArea(), "Text1", 0);
    lowest.setTabIndex(2);
    auto& hiddenButton = w->add<forms::CommandButton>(w->clientArea(), "Command1", std::nullopt);
    hiddenButton.setTabIndex(1);
    hiddenButton.setVisible(false);

    lowest.setEnabled(!c.lowestDisabled);
    frame.setVisible(!c.secondInHiddenFrame);
    // With Text1(0) disabled, Text1(1) at tab index 3 is next. With its frame hidden as well,
    // Text1(2) at 5 remains.
    EXPECT_EQ(forms_testing::elementKey(*w->firstFocusElement()), c.expected);
    ASSERT_TRUE(forms_testing::showAndActivate(*w));
    // The element picked before showing is the widget that really holds focus once the window is
    // active.
    EXPECT_EQ(QApplication::focusWidget(), w->firstFocusElement()->widget());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstFocus,
                         ::testing::Values(FocusCase{"LowestTakesIt", false, false, "Text1(0)"},
                                           FocusCase{"DisabledSkipped", true, false, "Text1(1)"},
                                           FocusCase{"HiddenFrameSkipped", true, true, "Text1(2)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tab goes by tab index across the window and into the frame, then wraps back to the first
// element.
TEST(Window, TabFollowsTabIndexAcrossContainersAndWraps)
{
    WindowHolder w;
    auto& frame = w->add<forms::Frame>(w->clientArea(), "Frame5", std::nullopt);
    frame.move(0, 1000, 3000, 1500);
    auto& b = w->add<forms::TextBox>(frame.content(), "Text1", 1);
    auto& c = w->add<forms::CommandButton>(w->clientArea(), "Command1", std::nullopt);
    auto& a = w->add<forms::TextBox>(w->clientArea(), "Text1", 0);
    // Tab indexes a=0, frame=1, b=2, c=3. The frame itself takes no focus, so Tab goes from a to b
    // inside it.
    a.setTabIndex(0);
    frame.setTabIndex(1);
    b.setTabIndex(2);
    c.setTabIndex(3);
    // Placing c far to the right, and creating it before a, shows that neither position nor
    // creation order sets the tab order.
    c.move(9000, 0, 1000, 400);
    ASSERT_TRUE(forms_testing::showAndActivate(*w));
    // The first entry is the focus given on activation, so three Tabs give four entries.
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, std::vector<QWidget*>({a.widget(), b.widget(), c.widget(), a.widget()}));
}

TEST(Timer, TicksFromCreationAndWhileAModalBoxIsOpen)
{
    WindowHolder w;
    auto& timer = w->add<forms::Timer>("Timer1", std::nullopt);
    timer.setInterval(20);
    EXPECT_EQ(timer.interval(), 20);
    // The timer runs from the moment it is created, before the window is shown.
    ASSERT_TRUE(waitUntil([&] { return w->count("timer Timer1") >= 1; })) << "ticks before the window shows";
    w->showWindow();

    int ticksWhileOpen = 0;
    // Counts ticks that arrive while a modal box is open, and on the third closes the box, which
    // lets the ok call return.
    w->onTimer = [&](forms::Timer&) {
        if (QApplication::activeModalWidget())
            ++ticksWhileOpen;
        if (ticksWhileOpen == 3)
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
    };
    // The real box runs its own modal loop, and the timer keeps firing inside it.
    forms::messageBoxes().ok(w.form.data(), "Wrong!", "Wordhoard : Quillmoor"); // the real, modal box
    EXPECT_EQ(ticksWhileOpen, 3);

    timer.setInterval(0);
    const int ticks = w->count("timer Timer1");
    // Sixty milliseconds would hold three ticks at the old 20 ms interval.
    QTest::qWait(60);
    EXPECT_EQ(w->count("timer Timer1"), ticks) << "an interval of 0 stops it";
}

} // namespace
