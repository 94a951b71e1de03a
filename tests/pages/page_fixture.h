// A small worksheet page built by hand, with a data folder of its own, for
// tests that drive the page through its boxes.
#pragma once

#include "pages/worksheet_page.h"

#include "data_folder.h"
#include "fakes.h"
#include "pictures.h"
#include "forms/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace page_testing {

// A page whose protected handlers a test may call directly.
class TestPage : public pages::WorksheetPage {
public:
    using WorksheetPage::WorksheetPage;
    using WorksheetPage::Command1_Click;
    using WorksheetPage::Timer1_Timer;

    forms::TextBox& box(int i) const { return answerBox(i); }
    forms::Image& markOf(int i) const { return mark(i); }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            Timer1_Timer();
    }
};

using testing_support::samePicture;
using testing_support::solidPixmap;

// Builds a page with `boxes` answer boxes and every standard element. The
// boxes take tab indexes in the order `boxTabOrder` gives (box numbers, the
// first the lowest), else 0, 1, 2 ...; Evaluate comes after them. The timer
// is left without an interval so that only the test moves the clock. The
// element named `omit` ("Label9", "Image5(1)") is left out.
inline std::unique_ptr<TestPage> makePage(int boxes, pages::CheckingMode mode,
                                          std::vector<int> boxTabOrder = {}, bool evaluateVisible = false,
                                          const QString& omit = {})
{
    auto page = std::make_unique<TestPage>(QStringLiteral("FormT"), mode);
    page->setCaption(QStringLiteral("Tst - A page for tests"));
    page->setClientSize(9000, 2400 + boxes * 420);
    page->setBackColor(0x00FFFFFF);
    QWidget* client = page->clientArea();
    if (boxTabOrder.empty()) {
        for (int i = 0; i < boxes; ++i)
            boxTabOrder.push_back(i);
    }

    const auto wanted = [&](const char* name, std::optional<int> index = std::nullopt) {
        const QString full = QString::fromLatin1(name) + (index ? QStringLiteral("(%1)").arg(*index) : QString());
        return full != omit;
    };
    int tab = 0;
    auto& instruction = page->add<forms::Label>(client, QStringLiteral("Label14"), std::nullopt);
    instruction.move(6000, 0, 3000, 600);
    instruction.setTabIndex(tab++);
    for (int i = 0; i < boxes; ++i) {
        if (!wanted("Text1", i))
            continue;
        auto& box = page->add<forms::TextBox>(client, QStringLiteral("Text1"), i);
        box.move(1200, 600 + i * 420, 1920, 330);
    }
    for (int i : boxTabOrder) {
        if (wanted("Text1", i))
            page->textBox(QStringLiteral("Text1"), i).setTabIndex(tab++);
    }
    auto& evaluate = page->add<forms::CommandButton>(client, QStringLiteral("Command1"), std::nullopt);
    evaluate.setCaption(QStringLiteral("E&valuate"));
    evaluate.move(9000, 600, 2655, 400);
    evaluate.setVisible(evaluateVisible);
    evaluate.setTabIndex(tab++);
    auto& player = page->add<forms::MediaPlayer>(client, QStringLiteral("WindowsMediaPlayer1"), std::nullopt);
    player.move(6000, 600, 3375, 495);
    player.setVisible(false);
    player.setTabIndex(tab++);
    auto& score = page->add<forms::Label>(client, QStringLiteral("Label7"), std::nullopt);
    score.move(0, 1200 + boxes * 420, 4035, 405);
    score.setTabIndex(tab++);
    if (wanted("Label9")) {
        auto& time = page->add<forms::Label>(client, QStringLiteral("Label9"), std::nullopt);
        time.move(4080, 1200 + boxes * 420, 1995, 405);
        time.setTabIndex(tab++);
    }
    page->add<forms::Timer>(QStringLiteral("Timer1"), std::nullopt);
    for (int i = 0; i < boxes; ++i) {
        if (!wanted("Image5", i))
            continue;
        auto& mark = page->add<forms::Image>(client, QStringLiteral("Image5"), i);
        mark.setStretch(true);
        mark.move(600, 600 + i * 420, 375, 375);
    }
    auto& tick = page->add<forms::Image>(client, QStringLiteral("Image6"), std::nullopt);
    tick.setStretch(true);
    tick.setPicture(solidPixmap(Qt::green));
    tick.move(8000, 0, 375, 375);
    tick.setVisible(false);
    auto& cross = page->add<forms::Image>(client, QStringLiteral("Image7"), std::nullopt);
    cross.setStretch(true);
    cross.setPicture(solidPixmap(Qt::red));
    cross.move(8400, 0, 375, 375);
    cross.setVisible(false);
    return page;
}

// A data folder of its own for each test, holding txt/ and, when asked, the
// end-of-page sound.
class DataFolder : public testing_support::TempDataFolder {
public:
    QString addSound() const { return TempDataFolder::addSound(QStringLiteral(WORDHOARD_SOURCE_DIR "/data/mp3/complete.mp3")); }
};

// Types into a box through its own key events, letters beyond ASCII included.
inline void typeInto(forms::TextBox& box, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(box.widget(), ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box.widget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Types into a box and presses Enter there.
inline void answer(forms::TextBox& box, const QString& text)
{
    typeInto(box, text);
    QTest::keyClick(box.widget(), Qt::Key_Return);
}

inline void pressEnter(forms::TextBox& box) { QTest::keyClick(box.widget(), Qt::Key_Return); }

inline bool showAndActivate(QWidget& window)
{
    static_cast<forms::Form&>(window).showWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace page_testing
