// Builds a window from its stored page description: the window first, then
// each container's children in stream order, each with its stored
// properties; the kinds' own defaults stand for the properties not stored.
#include "designs/build.h"

#include "forms/form.h"
#include "forms/services.h"

#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace designs {

namespace {

using desc::Kind;

// The one outside control that buildOutside accepts, matched by its exact identifier.
constexpr const char* kMediaPlayerProgId = "WMPLibCtl.WindowsMediaPlayer";

// Reads the stored properties of one element, naming it in every fault.
class Reader {
public:
    // Keeps references only, so the element and the window name must outlive the reader.
    Reader(const desc::Element& element, const QString& window) : element_(element), window_(window) {}

    // The message names the window and the element, with any array index. Element 2 of Label1 in
    // Form3 gives "window Form3, element Label1(2): " followed by what went wrong.
    [[noreturn]] void fail(const std::string& what) const
    {
        std::string name = element_.name;
        if (element_.index)
            name += "(" + std::to_string(*element_.index) + ")";
        throw std::runtime_error("window " + window_.toStdString() + ", element " + name + ": " + what);
    }

    // The stored value of a property by its name, or nullptr when absent.
    template <class T>
    const T* get(std::string_view name) const
    {
        // Asking for a name the kind does not have is a builder error, not bad data, and so it
        // throws logic_error rather than failing through fail.
        if (!desc::codeOf(element_.kind, name))
            throw std::logic_error("the builder asks for " + std::string(name) + ", a property its kind lacks");
        const desc::Property* property = element_.find(name);
        if (!property)
            return nullptr;
        // The property exists but holds another alternative of the value variant; that is a fault
        // of the stored data.
        if (const T* value = std::get_if<T>(&property->value))
            return value;
        fail("property " + std::string(name) + " has another encoding than its kind gives it");
    }

    std::optional<QString> text(std::string_view code) const
    {
        const auto* value = get<desc::Text>(code);
        if (!value)
            return std::nullopt;
        // Stored text is decoded from code page 1252.
        return forms::decodeCp1252(QByteArray(value->bytes.data(), qsizetype(value->bytes.size())));
    }
    std::optional<bool> flag(std::string_view code) const
    {
        const auto* value = get<bool>(code);
        return value ? std::optional<bool>(*value) : std::nullopt;
    }
    std::optional<int> byte(std::string_view code) const
    {
        const auto* value = get<std::uint8_t>(code);
        return value ? std::optional<int>(*value) : std::nullopt;
    }
    std::optional<int> word(std::string_view code) const
    {
        const auto* value = get<std::uint16_t>(code);
        return value ? std::optional<int>(*value) : std::nullopt;
    }
    std::optional<std::uint32_t> dword(std::string_view code) const
    {
        const auto* value = get<std::uint32_t>(code);
        return value ? std::optional<std::uint32_t>(*value) : std::nullopt;
    }
    // Colours and 4-byte numbers share one stored form.
    std::optional<forms::Colour> colour(std::string_view code) const { return dword(code); }

    std::optional<forms::Alignment> alignment(std::string_view code) const
    {
        const auto value = byte(code);
        if (!value)
            return std::nullopt;
        // Only the three stored alignments are accepted; any other byte stops the build.
        if (*value > 2)
            fail("alignment " + std::to_string(*value) + " is none of 0 (left), 1 (right), 2 (centred)");
        return forms::Alignment(*value);
    }

    std::optional<forms::FontSpec> font(std::string_view code) const
    {
        const auto* value = get<desc::Font>(code);
        if (!value)
            return std::nullopt;
        forms::FontSpec spec;
        spec.face = forms::decodeCp1252(QByteArray(value->name.data(), qsizetype(value->name.size())));
        // The stored size is in ten-thousandths of a point, so 120000 gives 12 pt.
        spec.points = double(value->size) / 10000.0;
        // A weight of 600 or more counts as bold, so 700 is bold and 400 is not.
        spec.bold = value->weight >= 600;
        spec.italic = (value->style & 0x02) != 0;
        // Sizes of zero or less, or above 200 pt, are refused.
        if (spec.points <= 0 || spec.points > 200)
            fail("font size " + std::to_string(spec.points) + " pt is out of range");
        return spec;
    }

    QPixmap picture(std::string_view code) const;

    const desc::Element& element() const { return element_; }

private:
    const desc::Element& element_;
    const QString& window_;
};

// A 24-bit bottom-up bitmap, the stored picture format, is turned into an
// image straight from its rows; any other bitmap goes through Qt's reader.
QImage imageFromBmp(const desc::Bytes& bmp)
{
    // The bitmap header fields are little-endian.
    auto u16 = [&](std::size_t at) { return std::uint32_t(bmp[at]) | std::uint32_t(bmp[at + 1]) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The fast path needs a full 54-byte header, the "BM" signature, an info header of at least 40
    // bytes, one plane, 24 bits per pixel and compression 0, meaning uncompressed.
    if (bmp.size() >= 54 && bmp[0] == 'B' && bmp[1] == 'M' && u32(14) >= 40 && u16(26) == 1 && u16(28) == 24 &&
        u32(30) == 0) {
        const std::uint32_t offset = u32(10);
        const auto width = std::int32_t(u32(18));
        const auto height = std::int32_t(u32(22));
        // A negative height marks a top-down bitmap, which this path does not handle; such a
        // bitmap falls through to Qt's reader.
        if (width > 0 && height > 0 && width <= 32767 && height <= 32767) {
            // Each stored row is padded to a multiple of 4 bytes. A width of 209 needs 627 bytes
            // and is stored in 628; a width of 700 needs 2100 and has no padding.
            const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
            // The pixel rows must fit between the offset and the end. The offset is tested first,
            // so the subtraction cannot go below zero.
            if (offset <= bmp.size() && stride * std::size_t(height) <= bmp.size() - offset) {
                // One pass: rows turned top first, pixels into the form the screen uses.
                QImage image(width, height, QImage::Format_RGB32);
                if (image.isNull())
                    return {};
                for (std::int32_t y = 0; y < height; ++y) {
                    // Stored rows run bottom first, so image row y comes from stored row
                    // height-1-y.
                    const std::uint8_t* in = bmp.data() + offset + std::size_t(height - 1 - y) * stride;
                    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                    for (std::int32_t x = 0; x < width; ++x, in += 3)
                        out[x] = qRgb(in[2], in[1], in[0]);
                }
                return image;
            }
        }
    }
    // Returns a null image when Qt cannot read the data either, and picture() then fails.
    return QImage::fromData(bmp.data(), int(bmp.size()), "BMP");
}

QPixmap Reader::picture(std::string_view code) const
{
    const auto* value = get<desc::Picture>(code);
    if (!value)
        return {};
    QImage image = imageFromBmp(value->bmp);
    // A stored picture that cannot be read stops the build; an absent picture gives a null pixmap.
    if (image.isNull())
        fail("its picture is not a readable bitmap");
    return QPixmap::fromImage(std::move(image));
}

std::optional<int> arrayIndex(const desc::Element& element)
{
    return element.index ? std::optional<int>(*element.index) : std::nullopt;
}

QString nameOf(const desc::Element& element) { return QString::fromLatin1(element.name.data(), qsizetype(element.name.size())); }

// Without a stored rectangle the element keeps the position and size it was created with.
void place(forms::Element& element, const Reader& reader, std::string_view rectCode)
{
    if (const auto* rect = reader.get<desc::Rect>(rectCode))
        element.move(rect->left, rect->top, rect->width, rect->height);
}

void setTabIndex(forms::Element& element, const Reader& reader, std::string_view code)
{
    if (const auto tabIndex = reader.word(code))
        element.setTabIndex(*tabIndex);
}

void setVisible(forms::Element& element, const Reader& reader, std::string_view code)
{
    if (const auto visible = reader.flag(code))
        element.setVisible(*visible);
}

// Declared ahead because a frame builds its own children through it.
void buildChildren(forms::Form& form, QWidget* container, const std::vector<desc::Element>& children,
                   const QString& window);

void buildLabel(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& label = form.add<forms::Label>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(label, r, "Rect");
    if (const auto font = r.font("Font"))
        label.setFont(*font);
    if (const auto border = r.byte("BorderStyle"))
        label.setBorder(*border == 1);
    if (const auto alignment = r.alignment("Alignment"))
        label.setAlignment(*alignment);
    if (const auto colour = r.colour("BackColor"))
        label.setBackColor(*colour);
    if (const auto colour = r.colour("ForeColor"))
        label.setForeColor(*colour);
    if (const auto caption = r.text("Caption"))
        label.setCaption(*caption);
    setTabIndex(label, r, "TabIndex");
    // Applied after the caption and font, because the automatic size is measured from them.
    if (const auto autoSize = r.flag("AutoSize"))
        label.setAutoSize(*autoSize); // last: the size follows the caption in its font
}

void buildTextBox(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& box = form.add<forms::TextBox>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(box, r, "Rect");
    if (const auto font = r.font("Font"))
        box.setFont(*font);
    if (const auto alignment = r.alignment("Alignment"))
        box.setAlignment(*alignment);
    setTabIndex(box, r, "TabIndex");
}

void buildFrame(forms::Form& form, QWidget* container, const Reader& r, const QString& window)
{
    auto& frame = form.add<forms::Frame>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(frame, r, "Rect");
    if (const auto caption = r.text("Caption"))
        frame.setCaption(*caption);
    if (const auto colour = r.colour("BackColor"))
        frame.setBackColor(*colour);
    // Unlike a label, which has a border only for style 1, a frame has a border for any nonzero
    // style.
    if (const auto border = r.byte("BorderStyle"))
        frame.setBorder(*border != 0);
    setTabIndex(frame, r, "TabIndex");
    setVisible(frame, r, "Visible");
    // The frame's children go into its content area, recursively, with the same window name for
    // faults.
    buildChildren(form, frame.content(), r.element().children, window);
}

void buildCommandButton(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& button = form.add<forms::CommandButton>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(button, r, "Rect");
    if (const auto font = r.font("Font"))
        button.setFont(*font);
    if (const auto caption = r.text("Caption"))
        button.setCaption(*caption);
    setTabIndex(button, r, "TabIndex");
    setVisible(button, r, "Visible");
}

void buildOptionButton(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& option = form.add<forms::OptionButton>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(option, r, "Rect");
    if (const auto caption = r.text("Caption"))
        option.setCaption(*caption);
    if (const auto colour = r.colour("BackColor"))
        option.setBackColor(*colour);
    setTabIndex(option, r, "TabIndex");
    if (const auto value = r.flag("Value"))
        option.setValue(*value);
}

void buildListBox(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& list = form.add<forms::ListBox>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(list, r, "Rect");
    if (const auto font = r.font("Font"))
        list.setFont(*font);
    setTabIndex(list, r, "TabIndex");
}

void buildTimer(forms::Form& form, const Reader& r)
{
    // A timer has no container; only its stored Left and Top are kept, as a zero-size place.
    auto& timer = form.add<forms::Timer>(nameOf(r.element()), arrayIndex(r.element()));
    timer.move(int(r.dword("Left").value_or(0)), int(r.dword("Top").value_or(0)), 0, 0);
    if (const auto interval = r.dword("Interval")) {
        // An interval above the largest int would not fit setInterval's argument.
        if (*interval > 0x7FFFFFFFu)
            r.fail("timer interval " + std::to_string(*interval) + " ms is out of range");
        timer.setInterval(int(*interval)); // ticks from now on
    }
}

void buildImage(forms::Form& form, QWidget* container, const Reader& r)
{
    auto& image = form.add<forms::Image>(container, nameOf(r.element()), arrayIndex(r.element()));
    place(image, r, "Rect");
    if (const auto stretch = r.flag("Stretch"))
        image.setStretch(*stretch);
    const QPixmap picture = r.picture("Picture");
    if (!picture.isNull())
        image.setPicture(picture); // unstretched, the image takes the picture's size
    setVisible(image, r, "Visible");
}

void buildOutside(forms::Form& form, QWidget* container, const Reader& r)
{
    if (r.element().progId != kMediaPlayerProgId)
        r.fail("unknown outside control \"" + r.element().progId + "\"");
    auto& player = form.add<forms::MediaPlayer>(container, nameOf(r.element()), arrayIndex(r.element()));
    // The stored settings; without any, nothing plays by itself.
    desc::MediaSettings settings;
    // Settings with nothing stored never start playing by themselves. Decoded data replaces all
    // the settings, auto-start included.
    settings.autoStart = false;
    if (const auto* data = r.get<desc::ControlData>("ControlData")) {
        try {
            settings = desc::decodeMediaSettings(data->settings);
        } catch (const std::runtime_error& error) {
            // A decoding fault is reported through fail, so the message names the window and the
            // element.
            r.fail(std::string("its control data cannot be read: ") + error.what());
        }
    }
    player.setStoredSettings(settings.volume, settings.mute, settings.autoStart);
    place(player, r, "Rect");
    setVisible(player, r, "Visible");
    setTabIndex(player, r, "TabIndex");
}

void buildChildren(forms::Form& form, QWidget* container, const std::vector<desc::Element>& children,
                   const QString& window)
{
    for (const desc::Element& child : children) {
        const Reader r(child, window);
        // A non-frame element that holds children is refused before it is built.
        if (!child.children.empty() && child.kind != Kind::Frame)
            r.fail("only a frame holds elements");
        switch (child.kind) {
        case Kind::Label: buildLabel(form, container, r); break;
        case Kind::TextBox: buildTextBox(form, container, r); break;
        case Kind::Frame: buildFrame(form, container, r, window); break;
        case Kind::CommandButton: buildCommandButton(form, container, r); break;
        case Kind::OptionButton: buildOptionButton(form, container, r); break;
        case Kind::ListBox: buildListBox(form, container, r); break;
        case Kind::Timer: buildTimer(form, r); break;
        case Kind::Image: buildImage(form, container, r); break;
        case Kind::Outside: buildOutside(form, container, r); break;
        // A nested window, or an unknown kind, stops the build; fail never returns, so these cases
        // do not fall through.
        case Kind::Window: r.fail("a window cannot stand inside a window");
        default: r.fail("unknown element kind " + std::to_string(int(child.kind)));
        }
    }
}

} // namespace

void build(const desc::Description& description, forms::Form& form)
{
    const desc::Element& window = description.window;
    const QString name = nameOf(window);
    const Reader r(window, name);
    // The description must begin with a window, whose name becomes the form's object name.
    if (window.kind != Kind::Window)
        r.fail("the first element is not a window");
    form.setObjectName(name);

    // A window with no stored caption gets an empty one.
    form.setCaption(r.text("Caption").value_or(QString()));
    if (const auto colour = r.colour("BackColor"))
        form.setBackColor(*colour);
    // A stored state of 2 opens maximised; a missing state compares unequal and so does not.
    form.setOpenMaximised(r.byte("WindowState") == 2);
    if (const auto* client = r.get<desc::ClientRect>("ClientRect"))
        form.setClientSize(client->width, client->height);

    // The window's children are placed in its client area, whose size was set just before.
    buildChildren(form, form.clientArea(), window.children, name);
}

} // namespace designs
