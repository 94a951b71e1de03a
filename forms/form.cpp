// Windows of the program.
#include "forms/form.h"

#include <QEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include <stdexcept>

namespace forms {

QColor toQColor(Colour colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

QFont toQFont(const FontSpec& spec)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(int(spec.points * 96.0 / 72.0 + 0.5));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    client_ = new QWidget(this);
}

Form::~Form()
{
    elements_.clear();
}

QWidget* Form::clientArea() const { return client_; }
void Form::setCaption(const QString& caption) { caption_ = caption; setWindowTitle(caption); }
QString Form::caption() const { return caption_; }
void Form::setClientSize(int widthTwips, int heightTwips) { resize(toPixels(widthTwips), toPixels(heightTwips)); }
void Form::setBackColor(Colour) {}
void Form::setOpenMaximised(bool maximised) { openMaximised_ = maximised; }

Element* Form::find(const QString& name, std::optional<int> index) const
{
    for (const auto& e : elements_)
        if (e->name() == name && e->index() == index)
            return e.get();
    return nullptr;
}

namespace {
template <class T>
T& typed(const Form& form, const QString& name, std::optional<int> index)
{
    auto* e = dynamic_cast<T*>(form.find(name, index));
    if (!e)
        throw std::out_of_range(("no element " + name + (index ? QStringLiteral("(%1)").arg(*index) : QString())).toStdString());
    return *e;
}
} // namespace

Label& Form::label(const QString& n, std::optional<int> i) const { return typed<Label>(*this, n, i); }
TextBox& Form::textBox(const QString& n, std::optional<int> i) const { return typed<TextBox>(*this, n, i); }
Image& Form::image(const QString& n, std::optional<int> i) const { return typed<Image>(*this, n, i); }
CommandButton& Form::commandButton(const QString& n, std::optional<int> i) const { return typed<CommandButton>(*this, n, i); }
OptionButton& Form::optionButton(const QString& n, std::optional<int> i) const { return typed<OptionButton>(*this, n, i); }
Frame& Form::frame(const QString& n, std::optional<int> i) const { return typed<Frame>(*this, n, i); }
ListBox& Form::listBox(const QString& n, std::optional<int> i) const { return typed<ListBox>(*this, n, i); }
Timer& Form::timer(const QString& n, std::optional<int> i) const { return typed<Timer>(*this, n, i); }
MediaPlayer& Form::mediaPlayer(const QString& n, std::optional<int> i) const { return typed<MediaPlayer>(*this, n, i); }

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
    if (openMaximised_)
        showMaximized();
    else
        show();
}

void Form::repaintNow() { repaint(); }

Element* Form::firstFocusElement() const { return nullptr; }

bool Form::event(QEvent* event) { return QWidget::event(event); }
void Form::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }
void Form::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

void Form::adopt(std::unique_ptr<Element> element) { elements_.push_back(std::move(element)); }
void Form::raiseClick(Element& element) { elementClick(element); }
void Form::raiseKeyPress(Element& element, int& keyAscii) { elementKeyPress(element, keyAscii); }
void Form::raiseTimer(Timer& timer) { elementTimer(timer); }

} // namespace forms
