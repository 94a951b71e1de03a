#include "pages/worksheet_page.h"

#include "pages/judging.h"

#include "designs/build.h"
#include "designs/builtin.h"
#include "forms/services.h"

#include <exception>
#include <utility>

namespace pages {

namespace {

// Reported when an answer key file holds more fields than the page has boxes.
constexpr int kErrNoSuchArrayElement = 340; // "Control array element doesn't exist"
// Reported when the window cannot be built from its description.
constexpr int kErrWindowNotBuilt = 31037; // "Error loading from file"

const QString kAnswerBoxes = QStringLiteral("Text1");
const QString kMarks = QStringLiteral("Image5");
const QString kTickPicture = QStringLiteral("Image6");
const QString kCrossPicture = QStringLiteral("Image7");
const QString kScoreLine = QStringLiteral("Label7");
const QString kTimePerQuestionLine = QStringLiteral("Label9");
const QString kEvaluate = QStringLiteral("Command1");
const QString kTimer = QStringLiteral("Timer1");
const QString kMediaPlayer = QStringLiteral("WindowsMediaPlayer1");

bool usesFullStopRule(CheckingMode mode)
{
    return mode == CheckingMode::FullStopThenExactCheck || mode == CheckingMode::FullStopThenSelfEvaluation;
}

bool selfEvaluates(CheckingMode mode)
{
    return mode == CheckingMode::FullStopThenSelfEvaluation || mode == CheckingMode::SelfEvaluation;
}

template <class T>
T* findAs(const forms::Form& form, const QString& name, std::optional<int> index = std::nullopt)
{
    return dynamic_cast<T*>(form.find(name, index));
}

} // namespace

WorksheetPage::WorksheetPage(QString className, CheckingMode mode)
    : className_(std::move(className))
    , mode_(mode)
{
}

WorksheetPage::~WorksheetPage() = default;

// ---- Creation ---------------------------------------------------------------

bool WorksheetPage::buildAndLoad()
{
    try {
        designs::build(designs::builtInDescription(className_), *this);
    } catch (const std::exception& error) {
        forms::reportRuntimeError(nullptr, kErrWindowNotBuilt,
                                  QStringLiteral("The window cannot be built: %1").arg(QString::fromStdString(error.what())),
                                  className_);
        return false;
    }
    return loadReportingFailure();
}

bool WorksheetPage::loadReportingFailure()
{
    if (const QString missing = missingElement(); !missing.isEmpty()) {
        forms::reportRuntimeError(nullptr, kErrWindowNotBuilt,
                                  QStringLiteral("The window has no %1").arg(missing), className_);
        return false;
    }
    try {
        load();
    } catch (const forms::RuntimeError& error) {
        forms::reportRuntimeError(nullptr, error);
        return false;
    } catch (const std::exception& error) {
        forms::reportRuntimeError(nullptr, kErrWindowNotBuilt,
                                  QStringLiteral("The page cannot be loaded: %1").arg(QString::fromStdString(error.what())),
                                  className_);
        return false;
    }
    return true;
}

QString WorksheetPage::missingElement() const
{
    const std::pair<const QString&, forms::ElementKind> standard[] = {
        {kScoreLine, forms::ElementKind::Label},
        {kTimePerQuestionLine, forms::ElementKind::Label},
        {kTickPicture, forms::ElementKind::Image},
        {kCrossPicture, forms::ElementKind::Image},
        {kEvaluate, forms::ElementKind::CommandButton},
        {kTimer, forms::ElementKind::Timer},
        {kMediaPlayer, forms::ElementKind::MediaPlayer},
    };
    for (const auto& [name, kind] : standard) {
        const forms::Element* element = find(name);
        if (!element || element->kind() != kind)
            return name;
    }
    for (const auto& element : elements()) {
        if (element->name() != kAnswerBoxes || !element->index())
            continue;
        const int i = *element->index();
        if (!findAs<forms::Image>(*this, kMarks, i))
            return QStringLiteral("mark %1(%2) for answer box %3(%2)").arg(kMarks).arg(i).arg(kAnswerBoxes);
    }
    return {};
}

// ---- The page fields --------------------------------------------------------

const QString& WorksheetPage::expectedAnswer(int slot) const
{
    static const QString none;
    return slot >= 0 && slot < kAnswerKeySlots ? answerKey_[static_cast<std::size_t>(slot)] : none;
}

QString WorksheetPage::pageKey() const { return caption().left(3); }

QString WorksheetPage::answerKeyFilePath() const
{
    return forms::dataFolder() + QStringLiteral("/txt/") + pageKey() + QStringLiteral(".txt");
}

QString WorksheetPage::endOfPageSoundPath() const
{
    return forms::dataFolder() + QStringLiteral("/mp3/") + endOfPageSoundName_ + QStringLiteral(".mp3");
}

forms::TextBox& WorksheetPage::answerBox(int i) const { return textBox(kAnswerBoxes, i); }
forms::Image& WorksheetPage::mark(int i) const { return image(kMarks, i); }

// ---- Events -----------------------------------------------------------------

void WorksheetPage::elementKeyPress(forms::Element& element, int& keyAscii)
{
    if (element.name() == kAnswerBoxes)
        Text1_KeyPress(element.index().value_or(0), keyAscii);
}

void WorksheetPage::elementClick(forms::Element& element)
{
    if (element.name() == kEvaluate)
        Command1_Click();
}

void WorksheetPage::elementTimer(forms::Timer& timer)
{
    if (timer.name() == kTimer)
        Timer1_Timer();
}

void WorksheetPage::Form_Load()
{
    readAnswerKey();  // steps 1 to 5
    enableFirstBox(); // steps 6 and 7
}

void WorksheetPage::Timer1_Timer()
{
    if (elapsedSeconds_ < kMaxElapsedSeconds)
        ++elapsedSeconds_;
}

void WorksheetPage::Text1_KeyPress(int index, int& keyAscii)
{
    (void)index; // every step acts on the current box, whichever box the key was typed in

    // 0. Guard: Enter, with a box still to judge. The key always reaches the box.
    if (!roadIsOpen(keyAscii))
        return;

    if (usesFullStopRule(mode_))
        applyFullStopRule();

    // 1. Lock the current box.
    lockCurrentBox();

    // 2. Judge by the page's checking mode, then 3. the right path or 4. the wrong path.
    if (selfEvaluates(mode_)) {
        const QString typed = currentAnswerBox().text();
        if (selfEvaluationBox(answerKey_[currentBox_], typed) == forms::kResultYes)
            rightPath();
        else
            wrongPathWithoutMessage();
    } else {
        if (exactCheck(currentAnswerBox().text(), answerKey_[currentBox_]))
            rightPath();
        else
            wrongPath();
    }

    // 5. and 6. Advance: the next box, or the completion step after the last.
    advance();
}

void WorksheetPage::Command1_Click()
{
    // 1. Lock answer boxes 0 to answer count - 1.
    for (int i = 0; i < answerCount_; ++i)
        answerBox(i).setLocked(true);
    // 2. Disable Evaluate.
    commandButton(kEvaluate).setEnabled(false);
}

// ---- Load -------------------------------------------------------------------

void WorksheetPage::readAnswerKey()
{
    // 1. Page key = the first three characters of the caption; it names the file.
    const QString path = answerKeyFilePath();

    // 2. Open the answer key file for sequential input.
    forms::SequentialInput file(path);

    // 3. One field per answer box, in box order, while the file is not at its end.
    int i = 0;
    while (!file.eof()) {
        if (i >= kAnswerKeySlots || !findAs<forms::TextBox>(*this, kAnswerBoxes, i)) {
            // A field beyond the page's last box: left unread, and said so once.
            int unread = 0;
            for (; !file.eof(); ++unread)
                file.readField();
            forms::reportRuntimeError(
                nullptr, kErrNoSuchArrayElement,
                QStringLiteral("Control array element '%1' doesn't exist; %2 field(s) beyond the page's last "
                               "answer box were left unread in the answer key file")
                    .arg(i)
                    .arg(unread),
                path);
            break;
        }
        answerKey_[static_cast<std::size_t>(i)] = file.readField();
        answerBox(i).setTag(answerKey_[static_cast<std::size_t>(i)]);
        ++i;
    }

    // 4. The answer count is the number of fields read. Close the file.
    answerCount_ = static_cast<qint16>(i);
    file.close();

    // 5. The current box is box 0.
    currentBox_ = 0;
}

void WorksheetPage::enableFirstBox()
{
    // 6. Disable answer boxes 0 to answer count - 1.
    disableAnswerBoxes();
    // 7. Enable the answer box at the current box. No focus is set here: the
    // window gives the first focus by its tab order when it is shown.
    enableCurrentBox();
}

// ---- The answer road ----------------------------------------------------------

bool WorksheetPage::roadIsOpen(int keyAscii) const
{
    return keyAscii == kEnter && currentBox_ < answerCount_;
}

void WorksheetPage::applyFullStopRule()
{
    // 1. One trailing full stop cut from the expected answer, which stays cut.
    QString& expected = answerKey_[currentBox_];
    expected = cutTrailingFullStop(expected);
    // 2. And, on its own account, from the box's text, which shows it at once.
    forms::TextBox& box = currentAnswerBox();
    const QString typed = box.text();
    const QString cut = cutTrailingFullStop(typed);
    if (cut != typed)
        box.setText(cut);
}

void WorksheetPage::lockCurrentBox() { currentAnswerBox().setLocked(true); }

int WorksheetPage::selfEvaluationBox(const QString& expected, const QString& typed)
{
    const int result = forms::messageBoxes().yesNo(this, selfEvaluationPrompt(expected, typed), selfEvaluationTitle());
    // The box offers no way to cancel: anything but Yes counts as No.
    return result == forms::kResultYes ? forms::kResultYes : forms::kResultNo;
}

void WorksheetPage::rightPath()
{
    // a. One more correct answer.
    ++correctCount_;
    // b. The score line.
    writeScoreLine();
    // c. The time-per-question line.
    writeTimePerQuestionLine();
    // d. The mark takes the tick picture.
    mark(currentBox_).setPicture(image(kTickPicture).picture());
}

void WorksheetPage::wrongPath()
{
    // a. The box's text, as typed.
    const QString typed = currentAnswerBox().text();
    // b. The wrong-answer message; the road waits until the learner closes it.
    forms::messageBoxes().ok(this, wrongAnswerMessage(answerKey_[currentBox_], typed), wrongAnswerTitle());
    // c. to g.
    wrongPathWithoutMessage();
}

void WorksheetPage::wrongPathWithoutMessage()
{
    forms::TextBox& box = currentAnswerBox();
    // c. The wrong-answer colour.
    box.setBackColor(kWrongAnswerColour);
    // d. The expected answer, as loaded, in the box.
    box.setText(answerKey_[currentBox_]);
    // e. The score line.
    writeScoreLine();
    // f. The time-per-question line.
    writeTimePerQuestionLine();
    // g. The mark takes the cross picture.
    mark(currentBox_).setPicture(image(kCrossPicture).picture());
}

void WorksheetPage::advance()
{
    // 5. The next box becomes current.
    ++currentBox_;
    // 6. After the last box, the completion step; the box judged last keeps its state.
    if (currentBox_ == answerCount_) {
        completionStep();
        return;
    }
    disableAnswerBoxes(); // a.
    enableCurrentBox();   // b.
    focusCurrentBox();    // c.
}

void WorksheetPage::disableAnswerBoxes()
{
    for (int i = 0; i < answerCount_; ++i)
        answerBox(i).setEnabled(false);
}

void WorksheetPage::enableCurrentBox()
{
    if (auto* box = findAs<forms::TextBox>(*this, kAnswerBoxes, currentBox_))
        box->setEnabled(true);
}

void WorksheetPage::focusCurrentBox()
{
    if (auto* box = findAs<forms::TextBox>(*this, kAnswerBoxes, currentBox_))
        box->setFocus();
}

void WorksheetPage::writeScoreLine()
{
    label(kScoreLine).setCaption(scoreLine(correctCount_, currentBox_ + 1));
}

void WorksheetPage::writeTimePerQuestionLine()
{
    label(kTimePerQuestionLine).setCaption(timePerQuestionLine(elapsedSeconds_, currentBox_ + 1));
}

// ---- The end of the page ------------------------------------------------------

void WorksheetPage::completionStep()
{
    // 1. The end-of-page sound.
    endOfPageSound();
    // 2. Evaluate.
    Command1_Click();
}

void WorksheetPage::endOfPageSound()
{
    // a. The path of the media file.
    const QString path = endOfPageSoundPath();
    // b. Is there an ordinary file?
    if (!forms::fileExists(path))
        return; // d. No: nothing, and nothing is reported.
    // c. Yes: show the player, then give it the file; it loads without playing.
    forms::MediaPlayer& player = mediaPlayer(kMediaPlayer);
    player.setVisible(true);
    player.setUrl(path);
}

} // namespace pages
