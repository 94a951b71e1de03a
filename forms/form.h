// The forms runtime: windows and controls addressed by name, with the
// properties and events that the program's windows use, over Qt Widgets.
//
// Positions and sizes are twips (1440 to the inch, 15 twips to a logical
// pixel); colours are 0x00BBGGRR values, or a system colour when bit 31 is
// set. A window's code finds its elements by name, or by name and index for
// the members of a control array, and receives their events through the
// virtual handlers of Form.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QTimer;

namespace forms {

constexpr int kTwipsPerPixel = 15;
inline int toPixels(int twips) { return twips / kTwipsPerPixel; }
inline int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

using Colour = std::uint32_t; // 0x00BBGGRR, or 0x800000nn for system colour nn
QColor toQColor(Colour colour);

enum class ElementKind { Label, TextBox, Frame, CommandButton, OptionButton, ListBox, Timer, Image, MediaPlayer };

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

struct FontSpec {
    QString face = QStringLiteral("MS Sans Serif"); // not on Linux: Liberation Sans stands in
    double points = 8.25;
    bool bold = false;
    bool italic = false;
};
QFont toQFont(const FontSpec& spec);

class Form;

// One element of a window. Each kind below adds its own properties.
class Element {
public:
    Element(Form& form, ElementKind kind, QString name, std::optional<int> index);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    std::optional<int> index() const { return index_; }
    Form& form() const { return form_; }

    // Place in the container, twips.
    virtual void move(int left, int top, int width, int height);
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    bool visible() const;   // the element's own Visible property
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    int tabIndex() const { return tabIndex_; } // -1: none
    void setTabIndex(int tabIndex) { tabIndex_ = tabIndex; }

    // Can this element take the focus now (visible, enabled, in visible
    // containers)? Labels, frames, images and timers never take it.
    bool canTakeFocus() const;
    void setFocus(); // does nothing when the element cannot take the focus

    QWidget* widget() const { return widget_; }
    // The widgets that stand in the window's tab order at this element's
    // place, in order (the player's controls; the widget itself for the others).
    virtual std::vector<QWidget*> focusWidgets() const;

protected:
    void setWidget(QWidget* widget);
    void placeWidget(); // puts the widget at the element's place, in pixels

private:
    Form& form_;
    ElementKind kind_;
    QString name_;
    std::optional<int> index_;
    QPointer<QWidget> widget_;
    bool visible_ = true;
    int tabIndex_ = -1;
    // The place as set, in twips; the widget stands at the nearest whole
    // pixels. A negative width or height is kept but drawn as zero.
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// A label: its text wraps within its box unless it sizes itself to one
// line (AutoSize). Without a background colour of its own it shows its
// container's background.
class Label : public Element {
public:
    Label(Form& form, QWidget* container, QString name, std::optional<int> index);
    QString caption() const;              // as set, with its "&" markers
    void setCaption(const QString& caption); // "&&" shows "&", a lone "&" is not shown
    void setAlignment(Alignment alignment);
    void setBorder(bool singleLine);
    void setAutoSize(bool autoSize);      // one line as large as the text, keeping left and top
    void setBackColor(Colour colour);
    void setForeColor(Colour colour);
    void setFont(const FontSpec& font);
    void move(int left, int top, int width, int height) override;
    bool autoSize() const { return autoSize_; }

private:
    void fitToCaption();
    QString caption_;
    bool autoSize_ = false;
};

// The text shown for a label caption: "&&" becomes "&", a single "&" is dropped.
QString labelDisplayText(const QString& caption);

// A single-line text box without a length limit. Its key-press event is
// raised with the character code of each key that types a character (Enter
// is 13) before the key reaches the box; a handler that sets the code to 0
// keeps the key from the box.
class TextBox : public Element {
public:
    TextBox(Form& form, QWidget* container, QString name, std::optional<int> index);
    QString text() const;
    void setText(const QString& text);
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    bool locked() const;
    void setLocked(bool locked);          // read-only, still focusable
    Colour backColor() const { return backColor_; }
    void setBackColor(Colour colour);
    void setAlignment(Alignment alignment);
    void setFont(const FontSpec& font);

private:
    QString tag_;
    Colour backColor_ = 0x80000005; // the system's window background
};

class Image : public Element {
public:
    Image(Form& form, QWidget* container, QString name, std::optional<int> index);
    const QPixmap& picture() const;
    void setPicture(const QPixmap& picture); // unstretched images take the picture's size
    bool stretch() const;
    void setStretch(bool stretch);

private:
    void fitToPicture();
    QPixmap picture_;
    bool stretch_ = false;
};

class CommandButton : public Element {
public:
    CommandButton(Form& form, QWidget* container, QString name, std::optional<int> index);
    QString caption() const;
    void setCaption(const QString& caption); // "&" marks the access key
    void setFont(const FontSpec& font);
    void click(); // raises the click event as a press of the button would
};

// An option button. The option buttons of one container form one group of
// which at most one is chosen. Choosing an option with the mouse or the
// keyboard raises its click event; choosing the option already chosen raises
// nothing, and neither does setValue() from code.
class OptionButton : public Element {
public:
    OptionButton(Form& form, QWidget* container, QString name, std::optional<int> index);
    QString caption() const;
    void setCaption(const QString& caption);
    bool value() const;
    void setValue(bool value); // choosing one clears the others of its container
    void setBackColor(Colour colour);
    void setFont(const FontSpec& font);

private:
    bool settingValue_ = false;
};

class Frame : public Element {
public:
    Frame(Form& form, QWidget* container, QString name, std::optional<int> index);
    QString caption() const;
    void setCaption(const QString& caption);
    void setBorder(bool border);
    void setBackColor(Colour colour);
    QWidget* content() const; // the widget that holds the frame's children
};

// A list box. Its click event is raised whenever the chosen entry changes to
// an entry, by the mouse, the keyboard or setListIndex(); emptying it raises
// nothing.
class ListBox : public Element {
public:
    ListBox(Form& form, QWidget* container, QString name, std::optional<int> index);
    void clear();
    void addItem(const QString& text);
    int listCount() const;
    QString list(int i) const;
    int listIndex() const;          // -1 when no entry is chosen
    void setListIndex(int index);   // raises click when the chosen entry changes
    void setFont(const FontSpec& font);

private:
    bool clearing_ = false;
};

// A timer: it ticks through the window's event loop, also while a modal
// message box is open.
class Timer : public Element {
public:
    Timer(Form& form, QString name, std::optional<int> index);
    ~Timer() override;
    int interval() const;
    void setInterval(int milliseconds); // starts ticking when above 0, stops at 0
    QTimer* qtimer() const;

private:
    std::unique_ptr<QTimer> timer_;
};

// The media player: hidden until shown; setting URL loads the file without
// playing it; the learner's controls play, pause, stop, seek, set volume and mute.
class MediaPlayer : public Element {
public:
    MediaPlayer(Form& form, QWidget* container, QString name, std::optional<int> index);
    ~MediaPlayer() override;
    QString url() const;
    void setUrl(const QString& path);
    void setStoredSettings(int volume, bool mute, bool autoStart); // from its control data
    // Test hooks: whether the engine exists, is playing, and has loaded its media.
    bool engineCreated() const;
    bool playing() const;
    bool mediaLoaded() const;
    bool waitForLoaded(int milliseconds); // processes events until loaded or timed out
    std::vector<QWidget*> focusWidgets() const override;

private:
    struct Engine;
    void createEngine();
    std::unique_ptr<Engine> engine_;
    QString url_;
    int volume_ = 50;
    bool mute_ = false;
    bool autoStart_ = false;
};

// A window of the program. A window's class overrides the handlers it uses;
// the builder fills it with its elements, then calls load().
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Building.
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto element = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *element;
        adopt(std::move(element));
        return ref;
    }
    QWidget* clientArea() const; // the container of the window's own elements
    void setCaption(const QString& caption); // shown as it is, "&" included
    QString caption() const;
    void setClientSize(int widthTwips, int heightTwips);
    void setBackColor(Colour colour);
    void setOpenMaximised(bool maximised);

    // Elements by name, or by name and index for array members. The typed
    // lookups throw std::out_of_range naming the element when none exists.
    Element* find(const QString& name, std::optional<int> index = std::nullopt) const;
    Label& label(const QString& name, std::optional<int> index = std::nullopt) const;
    TextBox& textBox(const QString& name, std::optional<int> index = std::nullopt) const;
    Image& image(const QString& name, std::optional<int> index = std::nullopt) const;
    CommandButton& commandButton(const QString& name, std::optional<int> index = std::nullopt) const;
    OptionButton& optionButton(const QString& name, std::optional<int> index = std::nullopt) const;
    Frame& frame(const QString& name, std::optional<int> index = std::nullopt) const;
    ListBox& listBox(const QString& name, std::optional<int> index = std::nullopt) const;
    Timer& timer(const QString& name, std::optional<int> index = std::nullopt) const;
    MediaPlayer& mediaPlayer(const QString& name, std::optional<int> index = std::nullopt) const;
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    // Outer size and place on the screen, twips, frame included.
    int outerWidth() const;
    int outerHeight() const;
    int outerLeft() const;
    int outerTop() const;

    // Lifecycle: load() raises Form_Load once, after all elements exist, and
    // lets its errors through to the window's creator. An error that any
    // other handler leaves unhandled is shown as a run-time error report,
    // and the program carries on. showWindow() gives the first focus by tab order and shows the window
    // (maximised or normal), modeless and without owner.
    void load();
    void showWindow();
    void repaintNow();

    // The element that would take the first focus now, by tab index.
    Element* firstFocusElement() const;

protected:
    // Events, named as the program's handlers are.
    //   Form_Resize: at the first showing, then on every change of size.
    //   Form_Activate: once the window has first shown (after its first
    //     Form_Resize), then whenever it becomes the active window after
    //     another window of the program was; coming back to the program from
    //     another program raises nothing, and neither does closing a message box.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void elementClick(Element& element) { (void)element; }
    virtual void elementKeyPress(Element& element, int& keyAscii) { (void)element; (void)keyAscii; }
    virtual void elementTimer(Timer& timer) { (void)timer; }

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class Element;
    friend class Label;
    friend class CommandButton;
    friend class OptionButton;
    friend class ListBox;
    friend class Timer;
    friend class TextBox;
    void adopt(std::unique_ptr<Element> element);
    void raiseClick(Element& element);
    void raiseKeyPress(Element& element, int& keyAscii);
    void raiseTimer(Timer& timer);
    void raiseFirstActivate();
    void dispatch(const std::function<void()>& handler);
    void applyTabOrder();
    QButtonGroup* optionGroup(QWidget* container);

    std::vector<std::unique_ptr<Element>> elements_;
    QWidget* client_ = nullptr;
    QString caption_;
    bool openMaximised_ = false;
    bool loaded_ = false;
    bool shownOnce_ = false;
    bool activatedOnce_ = false;
    bool destroying_ = false; // no events are raised while the window is taken apart
};

} // namespace forms
