// Windows of the program: building, lookup, lifecycle events, first focus
// and tab order.
#include "forms/form.h"

#include "forms/services.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFontDatabase>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace forms {

// ---- Colours and fonts -----------------------------------------------------

namespace {

// The palette role that stands for a system colour index.
std::pair<QPalette::ColorGroup, QPalette::ColorRole> systemColourRole(int index)
{
    switch (index) {
    case 1: return {QPalette::Active, QPalette::Window};         // desktop
    case 2: return {QPalette::Active, QPalette::Highlight};      // active caption
    case 3: return {QPalette::Active, QPalette::Mid};            // inactive caption
    case 4: return {QPalette::Active, QPalette::Window};         // menu
    case 5: return {QPalette::Active, QPalette::Base};           // window background
    case 6: return {QPalette::Active, QPalette::Shadow};         // window frame
    case 7: return {QPalette::Active, QPalette::WindowText};     // menu text
    case 8: return {QPalette::Active, QPalette::WindowText};     // window text
    case 9: return {QPalette::Active, QPalette::HighlightedText}; // caption text
    case 12: return {QPalette::Active, QPalette::Dark};          // application workspace
    case 13: return {QPalette::Active, QPalette::Highlight};
    case 14: return {QPalette::Active, QPalette::HighlightedText};
    case 15: return {QPalette::Active, QPalette::Button};         // button face
    case 16: return {QPalette::Active, QPalette::Dark};           // button shadow
    case 17: return {QPalette::Disabled, QPalette::Text};         // grey text
    case 18: return {QPalette::Active, QPalette::ButtonText};
    case 19: return {QPalette::Inactive, QPalette::HighlightedText}; // inactive caption text
    case 20: return {QPalette::Active, QPalette::Light};          // button highlight
    case 21: return {QPalette::Active, QPalette::Shadow};         // 3D dark shadow
    case 22: return {QPalette::Active, QPalette::Midlight};       // 3D light
    case 23: return {QPalette::Active, QPalette::ToolTipText};
    case 24: return {QPalette::Active, QPalette::ToolTipBase};
    default: return {QPalette::Active, QPalette::Mid};            // borders and the rest
    }
}

} // namespace

QColor toQColor(Colour colour)
{
    if (colour & 0x80000000u) {
        const auto [group, role] = systemColourRole(int(colour & 0xFF));
        const QPalette palette = qApp ? QApplication::palette() : QPalette();
        return palette.color(group, role);
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QFont toQFont(const FontSpec& spec)
{
    // "MS Sans Serif" is not found on Linux: Liberation Sans keeps its
    // widths close, DejaVu Sans stands in when that is missing. Sizes are
    // pixels at 96 to the inch, as every place and size is in logical pixels.
    QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    if (!spec.face.isEmpty() && spec.face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) != 0)
        families.prepend(spec.face); // any other face is used where it is installed
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(spec.points * 96.0 / 72.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// ---- The program's active window ---------------------------------------------

namespace {
// The window of the program that was last activated: a return to it from
// another program, or from a message box, is no switch between windows.
QPointer<Form>& lastActiveForm()
{
    static QPointer<Form> form;
    return form;
}
} // namespace

// ---- Form --------------------------------------------------------------------

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(toQFont(FontSpec{}));
    // Disabled text stays readable on any background, the light red of a
    // wrong answer's box among them; every element inherits it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    setPalette(palette);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setAutoFillBackground(true);
}

Form::~Form()
{
    destroying_ = true;
    // Elements go first, while the widgets they refer to still exist; the
    // vector is emptied before they go so that no lookup meets a half-gone one.
    auto doomed = std::move(elements_);
    elements_.clear();
    doomed.clear();
}

QWidget* Form::clientArea() const { return client_; }

void Form::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(caption);
}

QString Form::caption() const { return caption_; }

void Form::setClientSize(int widthTwips, int heightTwips)
{
    resize(std::max(1, toPixels(widthTwips)), std::max(1, toPixels(heightTwips)));
}

void Form::setBackColor(Colour colour)
{
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    client_->setPalette(palette);
}

void Form::setOpenMaximised(bool maximised) { openMaximised_ = maximised; }

Element* Form::find(const QString& name, std::optional<int> index) const
{
    for (const auto& element : elements_)
        if (element->name() == name && element->index() == index)
            return element.get();
    return nullptr;
}

namespace {
template <class T>
T& typed(const Form& form, const QString& name, std::optional<int> index, const char* kind)
{
    if (auto* element = dynamic_cast<T*>(form.find(name, index)))
        return *element;
    QString what = name;
    if (index)
        what += QStringLiteral("(%1)").arg(*index);
    throw std::out_of_range(QStringLiteral("window %1 has no %2 %3")
                                .arg(form.objectName().isEmpty() ? form.caption() : form.objectName(),
                                     QLatin1String(kind), what)
                                .toStdString());
}
} // namespace

Label& Form::label(const QString& n, std::optional<int> i) const { return typed<Label>(*this, n, i, "label"); }
TextBox& Form::textBox(const QString& n, std::optional<int> i) const { return typed<TextBox>(*this, n, i, "text box"); }
Image& Form::image(const QString& n, std::optional<int> i) const { return typed<Image>(*this, n, i, "image"); }
CommandButton& Form::commandButton(const QString& n, std::optional<int> i) const
{
    return typed<CommandButton>(*this, n, i, "command button");
}
OptionButton& Form::optionButton(const QString& n, std::optional<int> i) const
{
    return typed<OptionButton>(*this, n, i, "option button");
}
Frame& Form::frame(const QString& n, std::optional<int> i) const { return typed<Frame>(*this, n, i, "frame"); }
ListBox& Form::listBox(const QString& n, std::optional<int> i) const { return typed<ListBox>(*this, n, i, "list box"); }
Timer& Form::timer(const QString& n, std::optional<int> i) const { return typed<Timer>(*this, n, i, "timer"); }
MediaPlayer& Form::mediaPlayer(const QString& n, std::optional<int> i) const
{
    return typed<MediaPlayer>(*this, n, i, "media player");
}

int Form::outerWidth() const { return toTwips(frameGeometry().width()); }
int Form::outerHeight() const { return toTwips(frameGeometry().height()); }
int Form::outerLeft() const { return toTwips(frameGeometry().x()); }
int Form::outerTop() const { return toTwips(frameGeometry().y()); }

void Form::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void Form::showWindow()
{
    load();
    applyTabOrder();
    if (Element* first = firstFocusElement())
        first->setFocus();
    if (openMaximised_)
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
}

void Form::repaintNow() { repaint(); }

Element* Form::firstFocusElement() const
{
    Element* best = nullptr;
    for (const auto& element : elements_) {
        if (element->tabIndex() < 0 || !element->canTakeFocus())
            continue;
        if (!best || element->tabIndex() < best->tabIndex())
            best = element.get();
    }
    return best;
}

void Form::applyTabOrder()
{
    std::vector<Element*> stops;
    for (const auto& element : elements_)
        if (element->tabIndex() >= 0 && !element->focusWidgets().empty())
            stops.push_back(element.get());
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Element* a, const Element* b) { return a->tabIndex() < b->tabIndex(); });
    QWidget* previous = nullptr;
    for (Element* element : stops) {
        for (QWidget* widget : element->focusWidgets()) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && shownOnce_ && !destroying_) {
        if (!activatedOnce_) {
            raiseFirstActivate();
        } else if (lastActiveForm() != this) {
            lastActiveForm() = this;
            dispatch([this] { Form_Activate(); });
        }
    }
    return QWidget::event(event);
}

void Form::resizeEvent(QResizeEvent* event)
{
    client_->setGeometry(rect());
    QWidget::resizeEvent(event);
    if (shownOnce_ && !destroying_)
        dispatch([this] { Form_Resize(); });
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous())
        return;
    shownOnce_ = true;
    client_->setGeometry(rect());
    dispatch([this] { Form_Resize(); });
    // The first activation follows once the window is on the screen: either
    // the system activates it, or the event loop comes round to it.
    QTimer::singleShot(0, this, [this] {
        if (!activatedOnce_)
            raiseFirstActivate();
    });
}

void Form::raiseFirstActivate()
{
    activatedOnce_ = true;
    lastActiveForm() = this;
    dispatch([this] { Form_Activate(); });
}

void Form::adopt(std::unique_ptr<Element> element)
{
    elements_.push_back(std::move(element));
}

QButtonGroup* Form::optionGroup(QWidget* container)
{
    // One group per container, owned by the container.
    if (auto* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly))
        return group;
    auto* group = new QButtonGroup(container);
    group->setExclusive(true);
    return group;
}

void Form::raiseClick(Element& element)
{
    if (!destroying_)
        dispatch([&] { elementClick(element); });
}

void Form::raiseKeyPress(Element& element, int& keyAscii)
{
    if (!destroying_)
        dispatch([&] { elementKeyPress(element, keyAscii); });
}

void Form::raiseTimer(Timer& timer)
{
    if (!destroying_)
        dispatch([&] { elementTimer(timer); });
}

void Form::dispatch(const std::function<void()>& handler)
{
    // An error that a handler leaves unhandled is reported, and the program
    // carries on: nothing may leave an event handler of Qt's.
    try {
        handler();
    } catch (const RuntimeError& error) {
        reportRuntimeError(this, error);
    } catch (const std::exception& error) {
        reportRuntimeError(this, kErrInternal, QStringLiteral("Internal error"), QString::fromUtf8(error.what()));
    }
}

} // namespace forms
