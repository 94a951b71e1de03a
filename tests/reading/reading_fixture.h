// A small reading page built by hand, with a data folder of its own, for
// tests that drive the page through its views, boxes and ticks.
#pragma once

#include "reading/reading_page.h"

#include "data_folder.h"
#include "fakes.h"
#include "pictures.h"
#include "forms/services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace reading_testing {

// A reading page whose clock the test moves and whose flip count it may set.
class ProbePage : public reading::ReadingPage {
public:
    using ReadingPage::ReadingPage;

    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Timer1_Timer();
    }
    void setFlipCount(qint16 count) { flipCount_ = count; }

    forms::TextBox& box(int i) const { return answerBox(i); }
    forms::Image& markOf(int i) const { return mark(i); }
    forms::Frame& passage() const { return frame(QStringLiteral("Frame1")); }
    forms::Frame& questions() const { return frame(QStringLiteral("Frame2")); }
    forms::Frame& firstQuestionPage() const { return frame(QStringLiteral("Frame5")); }
    forms::Frame& secondQuestionPage() const { return frame(QStringLiteral("Frame4")); }
    forms::CommandButton& pageButton(int i) const { return commandButton(QStringLiteral("Command2"), i); }
    QString hint() const { return label(QStringLiteral("Label6")).caption(); }
    QString flipLine() const { return label(QStringLiteral("Label8")).caption(); }

    // The learner's choice of view, through the option's own click.
    void choose(int option) const
    {
        static_cast<QAbstractButton*>(optionButton(QStringLiteral("Option1"), option).widget())->click();
    }
    void chooseParagraph() const { choose(0); }
    void chooseQuestions() const { choose(1); }

    // Enter in box i, through the box's own key events.
    void pressEnterIn(int i) const { QTest::keyClick(answerBox(i).widget(), Qt::Key_Return); }
    // Enter in the current box, n times over.
    void answerInTurn(int n)
    {
        for (int i = 0; i < n; ++i)
            pressEnterIn(currentBox());
    }
};

using testing_support::samePicture;
using testing_support::solidPixmap;

// Builds a reading window with `boxes` answer boxes (0 to 9 on the first
// question page, the rest on the second), laid out as a reading page is:
// the passage showing, the questions frame, the second question page and
// the page buttons hidden, "Paragraph" chosen. The marks are laid out hidden
// when asked; the hint, the flip count label or the page buttons are left
// out when named in `lacking`. The timer has no interval: only the test
// moves the clock.
inline std::unique_ptr<ProbePage> makeReadingPage(int boxes, bool marksHidden = false,
                                                  reading::NumberWordSlots numberWords = reading::NumberWordSlots::Eleven,
                                                  const QString& lacking = {})
{
    auto page = std::make_unique<ProbePage>(QStringLiteral("FormR"), numberWords);
    page->setCaption(QStringLiteral("P99 - Reading for tests"));
    page->setClientSize(11880, 8085);
    page->setBackColor(0x00FFFFFF);
    QWidget* client = page->clientArea();
    int tab = 0;

    auto& optionFrame = page->add<forms::Frame>(client, QStringLiteral("Frame3"), std::nullopt);
    optionFrame.move(120, 720, 3495, 495);
    optionFrame.setTabIndex(tab++);
    auto& paragraph = page->add<forms::OptionButton>(optionFrame.content(), QStringLiteral("Option1"), 0);
    paragraph.setCaption(QStringLiteral("Paragraph"));
    paragraph.move(120, 120, 1455, 255);
    paragraph.setValue(true);
    paragraph.setTabIndex(tab++);
    auto& questionsOption = page->add<forms::OptionButton>(optionFrame.content(), QStringLiteral("Option1"), 1);
    questionsOption.setCaption(QStringLiteral("Questions"));
    questionsOption.move(2040, 120, 1215, 255);
    questionsOption.setTabIndex(tab++);

    auto& passage = page->add<forms::Frame>(client, QStringLiteral("Frame1"), std::nullopt);
    passage.setCaption(QStringLiteral("Paragraph"));
    passage.move(120, 1200, 11655, 6255);
    passage.setTabIndex(tab++);
    auto& questions = page->add<forms::Frame>(client, QStringLiteral("Frame2"), std::nullopt);
    questions.setCaption(QStringLiteral("Questions (Page 1)"));
    questions.move(120, 1200, 11655, 6255);
    questions.setVisible(false);
    questions.setTabIndex(tab++);

    if (lacking != QLatin1String("Label6")) {
        auto& hint = page->add<forms::Label>(questions.content(), QStringLiteral("Label6"), std::nullopt);
        hint.setCaption(QStringLiteral("Question Number .. : Lenght of answer = Four words"));
        hint.move(120, 480, 5280, 240);
        hint.setAutoSize(true);
        hint.setTabIndex(tab++);
    }
    for (int i = 0; i < 2 && lacking != QLatin1String("Command2"); ++i) {
        auto& button = page->add<forms::CommandButton>(questions.content(), QStringLiteral("Command2"), i);
        button.setCaption(i == 0 ? QStringLiteral("Questions page 1") : QStringLiteral("Questions page 2"));
        button.move(8160 + i * 1680, 480, 1695, 315);
        button.setVisible(false);
        button.setTabIndex(tab++);
    }
    auto& firstPage = page->add<forms::Frame>(questions.content(), QStringLiteral("Frame5"), std::nullopt);
    firstPage.move(120, 720, 11415, 5295);
    firstPage.setTabIndex(tab++);
    auto& secondPage = page->add<forms::Frame>(questions.content(), QStringLiteral("Frame4"), std::nullopt);
    secondPage.move(120, 720, 11415, 5295);
    secondPage.setVisible(false);
    secondPage.setTabIndex(tab++);
    for (int i = 0; i < boxes; ++i) {
        QWidget* onPage = i < 10 ? firstPage.content() : secondPage.content();
        const int top = 240 + (i % 10) * 480;
        auto& box = page->add<forms::TextBox>(onPage, QStringLiteral("Text1"), i);
        box.move(3000, top, 4000, 360);
        box.setTabIndex(tab++);
        auto& mark = page->add<forms::Image>(onPage, QStringLiteral("Image5"), i);
        mark.move(7080, top, 375, 375);
        mark.setStretch(true);
        mark.setVisible(!marksHidden);
    }

    auto& evaluate = page->add<forms::CommandButton>(client, QStringLiteral("Command1"), std::nullopt);
    evaluate.setCaption(QStringLiteral("E&valuate"));
    evaluate.move(11880, 7680, 2655, 400);
    evaluate.setVisible(false);
    evaluate.setTabIndex(tab++);
    auto& player = page->add<forms::MediaPlayer>(client, QStringLiteral("WindowsMediaPlayer1"), std::nullopt);
    player.move(8640, 720, 3255, 495);
    player.setVisible(false);
    player.setTabIndex(tab++);
    const char* labels[] = {"Label7", "Label9", "Label8"};
    for (int i = 0; i < 3; ++i) {
        if (lacking == QLatin1String(labels[i]))
            continue;
        auto& label = page->add<forms::Label>(client, QString::fromLatin1(labels[i]), std::nullopt);
        label.move(2760 + i * 4080, 7560, 1995, 405);
        label.setTabIndex(tab++);
    }
    page->add<forms::Timer>(QStringLiteral("Timer1"), std::nullopt);
    auto& tick = page->add<forms::Image>(client, QStringLiteral("Image6"), std::nullopt);
    tick.setStretch(true);
    tick.setPicture(solidPixmap(Qt::green));
    tick.setVisible(false);
    auto& cross = page->add<forms::Image>(client, QStringLiteral("Image7"), std::nullopt);
    cross.setStretch(true);
    cross.setPicture(solidPixmap(Qt::red));
    cross.setVisible(false);
    return page;
}

// A data folder of its own for each test; the answer key file is P99's.
class DataFolder : public testing_support::TempDataFolder {
public:
    DataFolder() : TempDataFolder(QStringLiteral("P99")) {}
};

// n fields, one a line: "answer 0", "answer 1", ...
inline QByteArray keyOf(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += "answer " + QByteArray::number(i) + "\r\n";
    return bytes;
}

inline bool showAndActivate(forms::Form& window)
{
    window.showWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline QWidget* focused() { return QApplication::focusWidget(); }

} // namespace reading_testing
