// The controls of a window: labels, text boxes, images, buttons, option
// buttons, frames, list boxes and timers.
#include "forms/form.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <functional>

namespace forms {

namespace {

int nearestPixel(int twips) { return int(std::lround(double(twips) / kTwipsPerPixel)); }

Qt::Alignment horizontal(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Centre: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour); // every colour group: active, inactive and disabled
    widget->setPalette(palette);
}

// Is the widget, or a container between it and its window, hidden by the
// program? (Widgets of a window not yet shown count as shown.)
bool hiddenByProgram(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden))
            return true;
    return false;
}

// Passes each key that types a character to the text box's key-press
// event before the box sees it.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QObject* parent, std::function<void(int&)> raise) : QObject(parent), raise_(std::move(raise)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyAscii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keyAscii = 13;
        else if (!key->text().isEmpty())
            keyAscii = key->text().at(0).unicode();
        else
            return false; // keys that type nothing (arrows, Shift...) raise no key press
        const QPointer<QObject> box(watched);
        raise_(keyAscii);
        // The handler may have closed the window; a key cancelled with 0
        // does not reach the box.
        return !box || keyAscii == 0;
    }

private:
    std::function<void(int&)> raise_;
};

// An image: its picture at its own size from the top-left corner, or scaled
// to the whole element when stretched; nothing at all without a picture.
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

    void setPicture(const QPixmap& picture, bool stretch)
    {
        picture_ = picture;
        stretch_ = stretch;
        scaled_ = QPixmap();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture_.isNull())
            return;
        QPainter painter(this);
        if (!stretch_) {
            painter.drawPixmap(0, 0, picture_);
            return;
        }
        // Smooth scaling, kept until the size or the picture changes.
        const qreal ratio = devicePixelRatioF();
        const QSize target = (QSizeF(size()) * ratio).toSize();
        if (target.isEmpty())
            return;
        if (scaled_.size() != target) {
            scaled_ = picture_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled_.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(0, 0, scaled_);
    }

private:
    QPixmap picture_;
    QPixmap scaled_;
    bool stretch_ = false;
};

// A frame: its background, and unless it has none its border with the
// caption in it. Its children stand from its top-left corner.
class FrameWidget : public QGroupBox {
public:
    explicit FrameWidget(QWidget* parent) : QGroupBox(parent)
    {
        setAutoFillBackground(true);
        setFocusPolicy(Qt::NoFocus);
    }
    void setBorder(bool border)
    {
        border_ = border;
        update();
    }

protected:
    // A plain frame: the background in the frame's own colour, a one-pixel
    // line around it, and the caption standing in the top line. (A group
    // box of the widget style would tint its inside and set the caption
    // above the line.)
    void paintEvent(QPaintEvent*) override
    {
        if (!border_)
            return;
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const bool hasCaption = !title().isEmpty();
        const int lineTop = hasCaption ? metrics.height() / 2 : 0;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(QRect(0, lineTop, width() - 1, height() - 1 - lineTop));
        if (!hasCaption)
            return;
        const QRect textRect(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(textRect, palette().color(QPalette::Window));
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }

private:
    bool border_ = true;
};

// A list box whose chosen entry changes only by the learner's choice or by
// code: taking the focus chooses nothing (a list view would otherwise make
// its first entry current, which counts as a choice here).
class ListWidget : public QListWidget {
public:
    explicit ListWidget(QWidget* parent) : QListWidget(parent) {}

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event); // the frame's own focus handling, without the view's
        viewport()->update();
    }
};

} // namespace

// ---- Element -------------------------------------------------------------------

Element::Element(Form& form, ElementKind kind, QString name, std::optional<int> index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index)
{
}

Element::~Element()
{
    delete widget_.data();
}

void Element::setWidget(QWidget* widget)
{
    widget_ = widget;
    widget->lower(); // the first element of a container is the frontmost
    placeWidget();
}

void Element::placeWidget()
{
    if (!widget_)
        return;
    widget_->setGeometry(nearestPixel(left_), nearestPixel(top_), std::max(0, nearestPixel(width_)),
                         std::max(0, nearestPixel(height_)));
}

void Element::move(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    placeWidget();
}

int Element::left() const { return left_; }
int Element::top() const { return top_; }
int Element::width() const { return width_; }
int Element::height() const { return height_; }
void Element::setLeft(int twips) { move(twips, top_, width_, height_); }
void Element::setTop(int twips) { move(left_, twips, width_, height_); }
void Element::setWidth(int twips) { move(left_, top_, twips, height_); }
void Element::setHeight(int twips) { move(left_, top_, width_, twips); }

bool Element::visible() const { return visible_; }

void Element::setVisible(bool visible)
{
    visible_ = visible;
    if (widget_)
        widget_->setVisible(visible);
}

bool Element::enabled() const { return widget_ ? widget_->isEnabled() : true; }

void Element::setEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}

bool Element::canTakeFocus() const
{
    switch (kind_) {
    case ElementKind::TextBox:
    case ElementKind::CommandButton:
    case ElementKind::OptionButton:
    case ElementKind::ListBox:
    case ElementKind::MediaPlayer:
        break;
    default:
        return false;
    }
    return widget_ && visible_ && widget_->isEnabled() && !hiddenByProgram(widget_);
}

void Element::setFocus()
{
    if (!canTakeFocus())
        return;
    const auto widgets = focusWidgets();
    if (!widgets.empty())
        widgets.front()->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> Element::focusWidgets() const
{
    if (widget_ && widget_->focusPolicy() != Qt::NoFocus)
        return {widget_.data()};
    return {};
}

// ---- Label ---------------------------------------------------------------------

QString labelDisplayText(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            ++i;
        }
    }
    return shown;
}

namespace {
QLabel* asLabel(QWidget* widget) { return static_cast<QLabel*>(widget); }
} // namespace

Label::Label(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Label, std::move(name), index)
{
    auto* label = new QLabel(container);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFocusPolicy(Qt::NoFocus);
    // Without a colour of its own a label shows its container's background.
    label->setAutoFillBackground(false);
    setWidget(label);
}

QString Label::caption() const { return caption_; }

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    asLabel(widget())->setText(labelDisplayText(caption));
    fitToCaption();
}

void Label::setAlignment(Alignment alignment)
{
    asLabel(widget())->setAlignment(horizontal(alignment) | Qt::AlignTop);
}

void Label::setBorder(bool singleLine)
{
    auto* label = asLabel(widget());
    label->setFrameStyle(singleLine ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    label->setLineWidth(1);
    fitToCaption();
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    asLabel(widget())->setWordWrap(!autoSize);
    fitToCaption();
}

void Label::setBackColor(Colour colour)
{
    widget()->setAutoFillBackground(true);
    setPaletteColour(widget(), QPalette::Window, toQColor(colour));
}

void Label::setForeColor(Colour colour)
{
    setPaletteColour(widget(), QPalette::WindowText, toQColor(colour));
}

void Label::setFont(const FontSpec& font)
{
    widget()->setFont(toQFont(font));
    fitToCaption();
}

void Label::move(int left, int top, int width, int height)
{
    Element::move(left, top, width, height);
    fitToCaption();
}

void Label::fitToCaption()
{
    if (!autoSize_)
        return;
    // One line as wide and as high as the text, border included, from the same left and top.
    const QSize size = asLabel(widget())->sizeHint();
    Element::move(left(), top(), toTwips(size.width()), toTwips(size.height()));
}

// ---- TextBox -------------------------------------------------------------------

namespace {
QLineEdit* asLineEdit(QWidget* widget) { return static_cast<QLineEdit*>(widget); }
} // namespace

TextBox::TextBox(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::TextBox, std::move(name), index)
{
    auto* edit = new QLineEdit(container);
    edit->setMaxLength(1 << 30); // no length limit worth the name
    edit->setFocusPolicy(Qt::StrongFocus);
    edit->installEventFilter(new KeyPressFilter(edit, [this](int& keyAscii) { this->form().raiseKeyPress(*this, keyAscii); }));
    setWidget(edit);
}

QString TextBox::text() const { return asLineEdit(widget())->text(); }

void TextBox::setText(const QString& text)
{
    asLineEdit(widget())->setText(text);
    asLineEdit(widget())->setCursorPosition(0);
}

bool TextBox::locked() const { return asLineEdit(widget())->isReadOnly(); }
void TextBox::setLocked(bool locked) { asLineEdit(widget())->setReadOnly(locked); }

void TextBox::setBackColor(Colour colour)
{
    backColor_ = colour;
    setPaletteColour(widget(), QPalette::Base, toQColor(colour));
}

void TextBox::setAlignment(Alignment alignment)
{
    asLineEdit(widget())->setAlignment(horizontal(alignment) | Qt::AlignVCenter);
}

void TextBox::setFont(const FontSpec& font) { widget()->setFont(toQFont(font)); }

// ---- Image ---------------------------------------------------------------------

Image::Image(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Image, std::move(name), index)
{
    setWidget(new ImageWidget(container));
}

const QPixmap& Image::picture() const { return picture_; }

void Image::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    static_cast<ImageWidget*>(widget())->setPicture(picture_, stretch_);
    fitToPicture();
}

bool Image::stretch() const { return stretch_; }

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    static_cast<ImageWidget*>(widget())->setPicture(picture_, stretch_);
    fitToPicture();
}

void Image::fitToPicture()
{
    if (stretch_ || picture_.isNull())
        return;
    const QSize size = picture_.deviceIndependentSize().toSize();
    move(left(), top(), toTwips(size.width()), toTwips(size.height()));
}

// ---- CommandButton ---------------------------------------------------------------

namespace {
QPushButton* asButton(QWidget* widget) { return static_cast<QPushButton*>(widget); }
} // namespace

CommandButton::CommandButton(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::CommandButton, std::move(name), index)
{
    auto* button = new QPushButton(container);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, button, [this] { this->form().raiseClick(*this); });
    setWidget(button);
}

QString CommandButton::caption() const { return asButton(widget())->text(); }
void CommandButton::setCaption(const QString& caption) { asButton(widget())->setText(caption); }
void CommandButton::setFont(const FontSpec& font) { widget()->setFont(toQFont(font)); }
void CommandButton::click() { asButton(widget())->click(); }

// ---- OptionButton ----------------------------------------------------------------

namespace {
QRadioButton* asRadio(QWidget* widget) { return static_cast<QRadioButton*>(widget); }
} // namespace

OptionButton::OptionButton(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::OptionButton, std::move(name), index)
{
    auto* radio = new QRadioButton(container);
    radio->setFocusPolicy(Qt::StrongFocus);
    form.optionGroup(container)->addButton(radio);
    QObject::connect(radio, &QRadioButton::toggled, radio, [this](bool on) {
        if (on && !settingValue_)
            this->form().raiseClick(*this);
    });
    setWidget(radio);
}

QString OptionButton::caption() const { return asRadio(widget())->text(); }
void OptionButton::setCaption(const QString& caption) { asRadio(widget())->setText(caption); }
bool OptionButton::value() const { return asRadio(widget())->isChecked(); }

void OptionButton::setValue(bool value)
{
    auto* radio = asRadio(widget());
    if (radio->isChecked() == value)
        return;
    settingValue_ = true;
    if (value) {
        radio->setChecked(true); // the group clears the option chosen before
    } else {
        // An exclusive group keeps its one choice; leaving none chosen needs a pause in it.
        QButtonGroup* group = radio->group();
        if (group)
            group->setExclusive(false);
        radio->setChecked(false);
        if (group)
            group->setExclusive(true);
    }
    settingValue_ = false;
}

void OptionButton::setBackColor(Colour colour)
{
    widget()->setBackgroundRole(QPalette::Window); // a button's own role is the button face
    widget()->setAutoFillBackground(true);
    setPaletteColour(widget(), QPalette::Window, toQColor(colour));
}

void OptionButton::setFont(const FontSpec& font) { widget()->setFont(toQFont(font)); }

// ---- Frame -----------------------------------------------------------------------

namespace {
FrameWidget* asFrame(QWidget* widget) { return static_cast<FrameWidget*>(widget); }
} // namespace

Frame::Frame(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Frame, std::move(name), index)
{
    setWidget(new FrameWidget(container));
}

QString Frame::caption() const { return asFrame(widget())->title(); }
void Frame::setCaption(const QString& caption) { asFrame(widget())->setTitle(caption); }
void Frame::setBorder(bool border) { asFrame(widget())->setBorder(border); }
void Frame::setBackColor(Colour colour) { setPaletteColour(widget(), QPalette::Window, toQColor(colour)); }
QWidget* Frame::content() const { return widget(); }

// ---- ListBox ---------------------------------------------------------------------

namespace {
QListWidget* asList(QWidget* widget) { return static_cast<QListWidget*>(widget); }
} // namespace

ListBox::ListBox(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::ListBox, std::move(name), index)
{
    auto* list = new ListWidget(container);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setUniformItemSizes(true);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
        if (row >= 0 && !clearing_)
            this->form().raiseClick(*this);
    });
    setWidget(list);
}

void ListBox::clear()
{
    auto* list = asList(widget());
    clearing_ = true;
    list->clear();
    clearing_ = false;
    // Entries added from now on show from the first: the view lays itself
    // out late, so its scroll place would otherwise outlive the clearing.
    list->scrollToTop();
}

void ListBox::addItem(const QString& text) { asList(widget())->addItem(text); }
int ListBox::listCount() const { return asList(widget())->count(); }

QString ListBox::list(int i) const
{
    const QListWidgetItem* item = asList(widget())->item(i);
    return item ? item->text() : QString();
}

int ListBox::listIndex() const { return asList(widget())->currentRow(); }

void ListBox::setListIndex(int index)
{
    auto* list = asList(widget());
    if (index < 0 || index >= list->count()) {
        clearing_ = true; // choosing nothing is no choice
        list->setCurrentRow(-1);
        clearing_ = false;
        return;
    }
    list->setCurrentRow(index);
}

void ListBox::setFont(const FontSpec& font) { widget()->setFont(toQFont(font)); }

// ---- Timer -----------------------------------------------------------------------

Timer::Timer(Form& form, QString name, std::optional<int> index)
    : Element(form, ElementKind::Timer, std::move(name), index), timer_(std::make_unique<QTimer>())
{
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { this->form().raiseTimer(*this); });
}

Timer::~Timer() = default;

int Timer::interval() const { return timer_->interval(); }

void Timer::setInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        timer_->stop();
        timer_->setInterval(0);
        return;
    }
    timer_->start(milliseconds);
}

QTimer* Timer::qtimer() const { return timer_.get(); }

} // namespace forms
