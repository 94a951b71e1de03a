#include "reading/reading_page.h"

#include "forms/services.h"

#include <optional>
#include <utility>

namespace reading {

namespace {

const QString kOptionPair = QStringLiteral("Option1");
const QString kPageButtons = QStringLiteral("Command2");
const QString kPassageFrame = QStringLiteral("Frame1");
const QString kQuestionsFrame = QStringLiteral("Frame2");
const QString kFirstQuestionPage = QStringLiteral("Frame5");
const QString kSecondQuestionPage = QStringLiteral("Frame4");
const QString kHint = QStringLiteral("Label6");
const QString kFlipCount = QStringLiteral("Label8");
const QString kAnswerBoxes = QStringLiteral("Text1");

constexpr int kParagraph = 0;
constexpr int kQuestions = 1;
constexpr int kQuestionsPage1 = 0;
constexpr int kQuestionsPage2 = 1;

} // namespace

ReadingPage::ReadingPage(QString className, NumberWordSlots numberWordSlots)
    : WorksheetPage(std::move(className), pages::CheckingMode::SelfEvaluation)
    , numberWordSlots_(numberWordSlots)
{
}

ReadingPage::~ReadingPage() = default;

// ---- Load -------------------------------------------------------------------

QString ReadingPage::missingElement() const
{
    if (QString missing = WorksheetPage::missingElement(); !missing.isEmpty())
        return missing;
    using forms::ElementKind;
    struct Needed {
        const QString& name;
        std::optional<int> index;
        ElementKind kind;
    };
    const Needed needed[] = {
        {kPassageFrame, std::nullopt, ElementKind::Frame},       {kQuestionsFrame, std::nullopt, ElementKind::Frame},
        {kFirstQuestionPage, std::nullopt, ElementKind::Frame},  {kSecondQuestionPage, std::nullopt, ElementKind::Frame},
        {kOptionPair, kParagraph, ElementKind::OptionButton},    {kOptionPair, kQuestions, ElementKind::OptionButton},
        {kPageButtons, kQuestionsPage1, ElementKind::CommandButton},
        {kPageButtons, kQuestionsPage2, ElementKind::CommandButton},
        {kHint, std::nullopt, ElementKind::Label},               {kFlipCount, std::nullopt, ElementKind::Label},
    };
    for (const Needed& element : needed) {
        const forms::Element* found = find(element.name, element.index);
        if (!found || found->kind() != element.kind)
            return element.index ? QStringLiteral("%1(%2)").arg(element.name).arg(*element.index) : element.name;
    }
    return {};
}

void ReadingPage::Form_Load()
{
    // 1. The number-word table.
    numberWords_ = fillNumberWordTable(numberWordSlots_);
    // 2. The answer key, its count and the current box 0.
    readAnswerKey();
    // 3. The hint for question 1.
    hintStep();
    // 4. Disable the boxes that have an expected answer, enable box 0. No
    // focus is set and the view stays on the passage.
    enableFirstBox();
}

// ---- The views ----------------------------------------------------------------

void ReadingPage::Option1_Click(int Index)
{
    if (Index == kParagraph) {
        // 1. The passage view, one more flip.
        frame(kPassageFrame).setVisible(true);
        frame(kQuestionsFrame).setVisible(false);
        if (flipCount_ < kMaxFlipCount)
            ++flipCount_;
        label(kFlipCount).setCaption(QString::number(flipCount_) + QStringLiteral(" flip(s)"));
    } else if (Index == kQuestions) {
        // 2. The questions view, with the question page last shown.
        frame(kPassageFrame).setVisible(false);
        frame(kQuestionsFrame).setVisible(true);
        // The focus goes to the current box. Once the current box names no
        // box, or a box on the question page not shown, it stays where it is.
        auto* box = dynamic_cast<forms::TextBox*>(find(kAnswerBoxes, currentBox_));
        if (box && box->canTakeFocus())
            box->setFocus();
    }
}

void ReadingPage::Command2_Click(int Index)
{
    if (Index == kQuestionsPage1) {
        frame(kFirstQuestionPage).setVisible(true);
        frame(kSecondQuestionPage).setVisible(false);
    } else if (Index == kQuestionsPage2) {
        frame(kSecondQuestionPage).setVisible(true);
        frame(kFirstQuestionPage).setVisible(false);
    }
}

void ReadingPage::elementClick(forms::Element& element)
{
    if (element.name() == kOptionPair)
        Option1_Click(element.index().value_or(0));
    else if (element.name() == kPageButtons)
        Command2_Click(element.index().value_or(0));
    else
        WorksheetPage::elementClick(element);
}

// ---- The answer road ------------------------------------------------------------

void ReadingPage::Text1_KeyPress(int index, int& keyAscii)
{
    (void)index; // every step acts on the current box, whichever box the key was typed in

    // 0. Guard: Enter, with a box still to judge. The key always reaches the box.
    if (!roadIsOpen(keyAscii))
        return;

    // 1. Lock the current box.
    lockCurrentBox();

    // 2. The text typed in it.
    const QString typed = currentAnswerBox().text();

    // 3. The learner judges it against the expected answer as loaded.
    const int choice = selfEvaluationBox(answerKey_[currentBox_], typed);

    // 4. Yes: the right path. No: the wrong path, without the message.
    if (choice == forms::kResultYes)
        rightPath();
    else
        wrongPathWithoutMessage();
    showCurrentMark();

    // 5. Advance.
    ++currentBox_;

    // 6. After the last answer, the completion step; the box judged last
    // keeps its state, the hint its text.
    if (currentBox_ == answerCount_) {
        completionStep();
        return;
    }

    // 7. The next box.
    disableAnswerBoxes();
    if (currentBox_ == kFirstBoxOfSecondPage)
        turnToSecondQuestionPage();
    enableCurrentBox();
    hintStep();
    focusCurrentBox();
}

void ReadingPage::Timer1_Timer()
{
    // 1. One more second.
    WorksheetPage::Timer1_Timer();
    // 2. The first tick after the last answer shows the page buttons, once.
    if (currentBox_ == answerCount_) {
        commandButton(kPageButtons, kQuestionsPage1).setVisible(true);
        commandButton(kPageButtons, kQuestionsPage2).setVisible(true);
        currentBox_ = static_cast<qint16>(answerCount_ + 1);
    }
}

// ---- Steps ----------------------------------------------------------------------

void ReadingPage::hintStep()
{
    // A box that is not laid out has no expected answer: its Tag is empty.
    const auto* box = dynamic_cast<const forms::TextBox*>(find(kAnswerBoxes, currentBox_));
    label(kHint).setCaption(wordCountHint(currentBox_, box ? box->tag() : QString(), numberWords_));
}

void ReadingPage::turnToSecondQuestionPage()
{
    frame(kFirstQuestionPage).setVisible(false);
    frame(kSecondQuestionPage).setVisible(true);
}

void ReadingPage::showCurrentMark()
{
    mark(currentBox_).setVisible(true);
}

} // namespace reading
