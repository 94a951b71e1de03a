// The controls of a window.
#include "forms/form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace forms {

Element::Element(Form& form, ElementKind kind, QString name, std::optional<int> index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index)
{
}
Element::~Element() { delete widget_.data(); }

void Element::move(int left, int top, int width, int height)
{
    if (widget_)
        widget_->setGeometry(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
int Element::left() const { return widget_ ? toTwips(widget_->x()) : 0; }
int Element::top() const { return widget_ ? toTwips(widget_->y()) : 0; }
int Element::width() const { return widget_ ? toTwips(widget_->width()) : 0; }
int Element::height() const { return widget_ ? toTwips(widget_->height()) : 0; }
void Element::setLeft(int t) { move(t, top(), width(), height()); }
void Element::setTop(int t) { move(left(), t, width(), height()); }
void Element::setWidth(int t) { move(left(), top(), t, height()); }
void Element::setHeight(int t) { move(left(), top(), width(), t); }
bool Element::visible() const { return visible_; }
void Element::setVisible(bool v) { visible_ = v; if (widget_) widget_->setVisible(v); }
bool Element::enabled() const { return widget_ ? widget_->isEnabled() : true; }
void Element::setEnabled(bool e) { if (widget_) widget_->setEnabled(e); }
bool Element::canTakeFocus() const { return widget_ && visible_ && widget_->isEnabled(); }
void Element::setFocus() { if (widget_) widget_->setFocus(); }
void Element::setWidget(QWidget* widget) { widget_ = widget; }

QString labelDisplayText(const QString& caption) { return caption; }

Label::Label(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Label, std::move(name), index)
{
    setWidget(new QLabel(container));
}
QString Label::caption() const { return static_cast<QLabel*>(widget())->text(); }
void Label::setCaption(const QString& c) { static_cast<QLabel*>(widget())->setText(c); }
void Label::setAlignment(Alignment) {}
void Label::setBorder(bool) {}
void Label::setAutoSize(bool) {}
void Label::setBackColor(Colour) {}
void Label::setForeColor(Colour) {}
void Label::setFont(const FontSpec&) {}
void Label::move(int l, int t, int w, int h) { Element::move(l, t, w, h); }

TextBox::TextBox(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::TextBox, std::move(name), index)
{
    setWidget(new QLineEdit(container));
}
QString TextBox::text() const { return static_cast<QLineEdit*>(widget())->text(); }
void TextBox::setText(const QString& t) { static_cast<QLineEdit*>(widget())->setText(t); }
bool TextBox::locked() const { return static_cast<QLineEdit*>(widget())->isReadOnly(); }
void TextBox::setLocked(bool l) { static_cast<QLineEdit*>(widget())->setReadOnly(l); }
void TextBox::setBackColor(Colour c) { backColor_ = c; }
void TextBox::setAlignment(Alignment) {}
void TextBox::setFont(const FontSpec&) {}

Image::Image(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Image, std::move(name), index)
{
    setWidget(new QLabel(container));
}
const QPixmap& Image::picture() const { static QPixmap none; return none; }
void Image::setPicture(const QPixmap&) {}
bool Image::stretch() const { return false; }
void Image::setStretch(bool) {}

CommandButton::CommandButton(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::CommandButton, std::move(name), index)
{
    setWidget(new QPushButton(container));
}
QString CommandButton::caption() const { return static_cast<QPushButton*>(widget())->text(); }
void CommandButton::setCaption(const QString& c) { static_cast<QPushButton*>(widget())->setText(c); }
void CommandButton::setFont(const FontSpec&) {}
void CommandButton::click() { form().raiseClick(*this); }

OptionButton::OptionButton(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::OptionButton, std::move(name), index)
{
    setWidget(new QRadioButton(container));
}
QString OptionButton::caption() const { return static_cast<QRadioButton*>(widget())->text(); }
void OptionButton::setCaption(const QString& c) { static_cast<QRadioButton*>(widget())->setText(c); }
bool OptionButton::value() const { return static_cast<QRadioButton*>(widget())->isChecked(); }
void OptionButton::setValue(bool v) { static_cast<QRadioButton*>(widget())->setChecked(v); }
void OptionButton::setBackColor(Colour) {}
void OptionButton::setFont(const FontSpec&) {}

Frame::Frame(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::Frame, std::move(name), index)
{
    setWidget(new QGroupBox(container));
}
QString Frame::caption() const { return static_cast<QGroupBox*>(widget())->title(); }
void Frame::setCaption(const QString& c) { static_cast<QGroupBox*>(widget())->setTitle(c); }
void Frame::setBorder(bool) {}
void Frame::setBackColor(Colour) {}
QWidget* Frame::content() const { return widget(); }

ListBox::ListBox(Form& form, QWidget* container, QString name, std::optional<int> index)
    : Element(form, ElementKind::ListBox, std::move(name), index)
{
    setWidget(new QListWidget(container));
}
void ListBox::clear() { static_cast<QListWidget*>(widget())->clear(); }
void ListBox::addItem(const QString& t) { static_cast<QListWidget*>(widget())->addItem(t); }
int ListBox::listCount() const { return static_cast<QListWidget*>(widget())->count(); }
QString ListBox::list(int i) const
{
    auto* item = static_cast<QListWidget*>(widget())->item(i);
    return item ? item->text() : QString();
}
int ListBox::listIndex() const { return static_cast<QListWidget*>(widget())->currentRow(); }
void ListBox::setListIndex(int i) { static_cast<QListWidget*>(widget())->setCurrentRow(i); }
void ListBox::setFont(const FontSpec&) {}

Timer::Timer(Form& form, QString name, std::optional<int> index)
    : Element(form, ElementKind::Timer, std::move(name), index)
{
}
int Timer::interval() const { return 0; }
void Timer::setInterval(int) {}
QTimer* Timer::qtimer() const { return nullptr; }

} // namespace forms
