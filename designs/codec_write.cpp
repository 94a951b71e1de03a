// Write: an element tree to description bytes, the inverse of read.
#include "designs/codec_internal.h"

#include <unordered_map>

namespace desc {

using namespace detail;

namespace {

// Names an element for messages: the bare name, or the name with its array index in brackets for
// an array member, as in Cell(3).
std::string label(const Element& e)
{
    return e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name;
}

// Every refusal in the writer goes through here, so write reports each fault as
// std::invalid_argument with one common prefix and never returns partial bytes.
[[noreturn]] void reject(const std::string& what)
{
    throw std::invalid_argument("page description: " + what);
}

// Holds the state of one run. order_, numbers_ and offsets_ fill in step, so entry i of each
// describes the i-th record of the stream.
class Writer {
public:
    Bytes run(const Description& d)
    {
        const Element& window = d.window;
        // The reader demands a window with number 0 and no array index as the first record, so
        // anything else is refused before a byte is written.
        if (window.kind != Kind::Window || window.index)
            reject("the top element " + label(window) + " must be a window and no array member");
        // With no children, writeLevel would emit nothing and the stream would read window, 0x01,
        // 0x04, which the reader cannot read back, since 0x01 must be followed by a child record.
        if (window.children.empty())
            reject("the window " + window.name + " holds no elements");
        // Only a capacity hint for out_: the header and the trailing codes, and collect adds each
        // element's share. A low guess costs a reallocation, not a fault.
        std::size_t estimate = kHeaderSize + 8;
        // collect must run before numberElements, which reads order_. Both walk the same preorder
        // that writeRecord later follows, so numbers_[i] and offsets_[i] line up with order_[i].
        collect(window, 0, estimate);
        numberElements();

        out_.reserve(estimate);
        // The header holds the signature and a count byte patched at the end. The three 16-byte
        // ids follow, then zero padding up to and including the length field.
        out_.insert(out_.end(), kSignature, kSignature + 4);
        out_.push_back(0); // count, entered below
        putBytes(out_, d.objectId.data(), 16);
        putBytes(out_, d.interfaceId.data(), 16);
        putBytes(out_, d.classId.data(), 16);
        out_.resize(kLengthOffset + 4, 0); // 36 zero bytes and the length, entered below

        // The window record comes first, then 0x01 opens it. writeLevel closes it with 0x02 after
        // its last child, and 0x04 ends the stream, which is the order readTree expects.
        writeRecord(window);
        out_.push_back(kFirstChild);
        writeLevel(window);
        out_.push_back(kEnd);

        // numberElements narrows each name's number to one byte, so more than 255 names are
        // refused here, before checkWhole could see wrapped numbers.
        if (names_ > 255)
            reject(std::to_string(names_) + " element names do not fit the header's count (at most 255)");
        // These are the same whole-tree checks the reader runs after parsing, so write refuses any
        // tree whose names, indexes, duplicates or tab order read would refuse.
        std::vector<RecordRef> refs;
        refs.reserve(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            refs.push_back(RecordRef{order_[i], numbers_[i], offsets_[i]});
        if (auto fault = checkWhole(refs, static_cast<unsigned>(names_)))
            reject(std::string(fault->check) + ": " + fault->detail);

        // Patched last, once the size is known. The length counts the bytes from kLengthOffset to
        // the end, the length field included; readHeader compares it with the description's size
        // minus kLengthOffset.
        out_[kCountOffset] = static_cast<std::uint8_t>(names_);
        store32(out_, kLengthOffset, static_cast<std::uint32_t>(out_.size() - kLengthOffset));
        return std::move(out_);
    }

private:
    Bytes out_;
    std::vector<const Element*> order_;   // every element in stream order
    std::vector<std::uint8_t> numbers_;   // the number each one is written with
    std::vector<std::size_t> offsets_;    // where each record starts
    // The number of distinct element names below the window, set by numberElements. It becomes the
    // header's count byte.
    std::size_t names_ = 0;

    // Walks the tree in preorder, checking the shape rules before anything is written and adding
    // each element's share to estimate.
    void collect(const Element& e, int depth, std::size_t& estimate)
    {
        // order_ is empty only for the top element, so a window anywhere below it is refused.
        if (!order_.empty() && e.kind == Kind::Window)
            reject("only the top element may be a window, not " + label(e));
        if (!e.children.empty() && !isContainer(e.kind))
            reject(label(e) + " is a " + kindName(e.kind) + " and cannot hold children");
        // depth counts the frames between e and the window: the window's children stay at 0, and
        // each frame adds one for its own children.
        if (depth > kMaxContainerDepth)
            reject("containers nest deeper than " + std::to_string(kMaxContainerDepth) + " levels at " + label(e));
        order_.push_back(&e);
        // A flat 64 per record plus the name and identifier; texts, pictures and control data are
        // counted at their full size.
        estimate += 64 + e.name.size() + e.progId.size();
        for (const Property& p : e.properties) {
            if (const auto* picture = std::get_if<Picture>(&p.value))
                estimate += picture->bmp.size();
            else if (const auto* data = std::get_if<ControlData>(&p.value))
                estimate += data->settings.size();
            else if (const auto* text = std::get_if<Text>(&p.value))
                estimate += text->bytes.size();
        }
        for (const Element& child : e.children)
            collect(child, depth + (e.kind == Kind::Window ? 0 : 1), estimate);
    }

    // Keeps the numbers the tree carries when every named element has one,
    // one name keeps one number, and the names hold 1 to N between them;
    // else numbers the names from 1 in stream order.
    void numberElements()
    {
        // byName maps each name to the first number seen for it; used marks the numbers already
        // taken by a name.
        std::unordered_map<std::string_view, std::uint8_t> byName;
        std::vector<bool> used(256, false);
        bool consistent = true;
        // Starts at 1 because order_[0] is the window, which keeps number 0 in numbers_.
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const Element& e = *order_[i];
            // The first element with a name fixes that name's number; later members of the same
            // array must repeat it.
            const auto [it, first] = byName.try_emplace(e.name, e.number);
            if (first) {
                // A number of 0, or a number that another name already holds, makes the tree's own
                // numbers unusable.
                consistent = consistent && e.number != 0 && !used[e.number];
                used[e.number] = true;
            } else {
                consistent = consistent && it->second == e.number;
            }
        }
        names_ = byName.size();
        // Every number from 1 to names_ must be taken; with names_ distinct nonzero numbers this
        // means exactly 1 to N. Example: A numbered 1 and B numbered 3 leave 2 unused, so
        // renumbering gives A 1 and B 2.
        if (consistent)
            for (std::size_t n = 1; n <= names_ && consistent; ++n)
                consistent = n < used.size() && used[n];

        numbers_.assign(order_.size(), 0);
        if (consistent) {
            for (std::size_t i = 1; i < order_.size(); ++i)
                numbers_[i] = order_[i]->number;
            return;
        }
        // Renumbers from 1 in stream order. given.size() + 1 is evaluated before the insert, and
        // members of one array share the number their name got first.
        std::unordered_map<std::string_view, std::size_t> given;
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const auto [it, first] = given.try_emplace(order_[i]->name, given.size() + 1);
            numbers_[i] = static_cast<std::uint8_t>(it->second); // more than 255 names is refused later
        }
    }

    // The children of a container, each followed by its structure codes;
    // the level ends with the 0x02 that closes the container.
    void writeLevel(const Element& container)
    {
        const std::size_t count = container.children.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Element& child = container.children[i];
            writeRecord(child);
            // Only a container with children gets 0x01. An empty frame is followed straight by
            // 0x03 or 0x02, because the reader takes 0x01 as opening a child record.
            if (!child.children.empty()) {
                out_.push_back(kFirstChild);
                writeLevel(child);
            }
            // 0x03 goes between siblings and 0x02 after the last one. For the window's level, this
            // 0x02 is what lets the reader accept the final 0x04.
            out_.push_back(i + 1 < count ? kNext : kLevelUp);
        }
    }

    // Writes one record: the size with the array flag, the number, an optional index, the name
    // with its zero byte and the kind. The identifier of an outside control follows, then codes
    // with their values in rising order, and the closing 0xFF.
    void writeRecord(const Element& e)
    {
        // Records are written in the same preorder as order_, so the count of offsets so far is
        // this element's position, and it picks the element's number.
        const std::size_t at = offsets_.size();
        const std::size_t start = out_.size();
        offsets_.push_back(start);
        put32(out_, 0); // size, entered below
        out_.push_back(numbers_[at]);
        if (e.index)
            put16(out_, *e.index);
        // The reader refuses an empty name and reads its length as 16 bits.
        if (e.name.empty() || e.name.size() > 0xFFFF)
            reject("an element name must hold 1 to 65535 bytes (\"" + e.name.substr(0, 40) + "\")");
        put16(out_, static_cast<std::uint16_t>(e.name.size()));
        putBytes(out_, e.name.data(), e.name.size());
        out_.push_back(0);
        // A Kind value outside the tables would be written as a byte the reader refuses.
        if (!isKnownKind(static_cast<std::uint8_t>(e.kind)))
            reject(label(e) + " has an unknown kind " + hexByte(static_cast<std::uint8_t>(e.kind)));
        out_.push_back(static_cast<std::uint8_t>(e.kind));
        if (e.kind == Kind::Outside)
            putText(e, "its programmatic identifier", e.progId);
        else if (!e.progId.empty())
            reject(label(e) + " is no outside control and cannot carry a programmatic identifier");

        // previous starts at -1 so that any first code rises. Codes must rise strictly, which also
        // refuses a code given twice.
        int previous = -1;
        for (const Property& p : e.properties) {
            const PropertyInfo* info = propertyInfo(e.kind, p.code);
            if (info == nullptr)
                reject(label(e) + ": code " + hexByte(p.code) + " is no property of a " + kindName(e.kind));
            if (p.code <= previous)
                reject(label(e) + ": code " + hexByte(p.code) + " does not rise above "
                       + hexByte(static_cast<std::uint8_t>(previous)));
            previous = p.code;
            // The value's alternative must match the encoding; otherwise the std::get in putValue
            // would throw std::bad_variant_access instead of giving this message.
            if (p.value.index() != valueIndexOf(info->encoding))
                reject(label(e) + ": " + info->name + " holds a value of the wrong type");
            out_.push_back(p.code);
            putValue(e, *info, p.value);
        }
        out_.push_back(kRecordEnd);

        // The size runs from the size field through the closing 0xFF, so the reader's limit, start
        // + size - 1, lands on that byte.
        const std::size_t size = out_.size() - start;
        // The size shares its 32-bit field with kArrayFlag, which the reader masks off. A size
        // above 0x7FFFFFFF is refused.
        if (size > 0x7FFFFFFF)
            reject(label(e) + ": the record is too large to store");
        store32(out_, start, static_cast<std::uint32_t>(size) | (e.index ? kArrayFlag : 0));
    }

    // The text layout readText expects: a 16-bit length, the bytes, then a zero byte that the
    // length does not count.
    void putText(const Element& e, const char* what, const std::string& text)
    {
        if (text.size() > 0xFFFF)
            reject(label(e) + ": the text of " + what + " is longer than 65535 bytes");
        put16(out_, static_cast<std::uint16_t>(text.size()));
        putBytes(out_, text.data(), text.size());
        out_.push_back(0);
    }

    void putValue(const Element& e, const PropertyInfo& info, const Value& value)
    {
        switch (info.encoding) {
        case Encoding::Text:
            putText(e, info.name, std::get<Text>(value).bytes);
            break;
        case Encoding::Flag:
            // Flags are stored only as 0xFF or 0x00; the reader refuses any other byte.
            out_.push_back(std::get<bool>(value) ? 0xFF : 0x00);
            break;
        case Encoding::Byte:
            out_.push_back(std::get<std::uint8_t>(value));
            break;
        case Encoding::Word:
            put16(out_, std::get<std::uint16_t>(value));
            break;
        case Encoding::DWord:
        case Encoding::Colour:
            put32(out_, std::get<std::uint32_t>(value));
            break;
        case Encoding::Rect: {
            const Rect& r = std::get<Rect>(value);
            // Rect stores four signed 16-bit values and ClientRect four signed 32-bit values, each
            // in the order left, top, width, height.
            for (std::int16_t v : {r.left, r.top, r.width, r.height})
                put16(out_, static_cast<std::uint16_t>(v));
            break;
        }
        case Encoding::ClientRect: {
            const ClientRect& r = std::get<ClientRect>(value);
            for (std::int32_t v : {r.left, r.top, r.width, r.height})
                put32(out_, static_cast<std::uint32_t>(v));
            break;
        }
        case Encoding::Font: {
            const Font& f = std::get<Font>(value);
            if (f.name.size() > 0xFF)
                reject(label(e) + ": the font name is longer than 255 bytes");
            // Eleven fixed bytes come first, the name length last among them. The name follows
            // without a zero byte, so its one-byte length sets the 255-byte limit.
            out_.push_back(f.version);
            put16(out_, f.charset);
            out_.push_back(f.style);
            put16(out_, f.weight);
            put32(out_, f.size);
            out_.push_back(static_cast<std::uint8_t>(f.name.size()));
            putBytes(out_, f.name.data(), f.name.size());
            break;
        }
        case Encoding::Picture: {
            const Bytes& bmp = std::get<Picture>(value).bmp;
            // The outer count covers the four mark bytes and the inner count as well as the
            // bitmap, so bmp.size() + 8 must still fit 32 bits. Example: a 1000-byte bitmap gives
            // an outer count of 1008 and an inner count of 1000, and readValue checks that inner
            // equals outer - 8.
            if (bmp.size() > 0xFFFFFFFFu - 8)
                reject(label(e) + ": the picture is too large to store");
            put32(out_, static_cast<std::uint32_t>(bmp.size() + 8));
            putBytes(out_, "lt\0\0", 4);
            put32(out_, static_cast<std::uint32_t>(bmp.size()));
            putBytes(out_, bmp.data(), bmp.size());
            break;
        }
        case Encoding::ControlData: {
            const Bytes& settings = std::get<ControlData>(value).settings;
            if (settings.size() > 0xFFFFFFFFu)
                reject(label(e) + ": the control data is too large to store");
            // Four mark bytes come first, then a 32-bit count and the settings, as readValue
            // expects.
            static constexpr std::uint8_t kMark[4] = {0x4C, 0x42, 0x09, 0x00};
            putBytes(out_, kMark, 4);
            put32(out_, static_cast<std::uint32_t>(settings.size()));
            putBytes(out_, settings.data(), settings.size());
            break;
        }
        case Encoding::Raw4: {
            const auto& raw = std::get<std::array<std::uint8_t, 4>>(value);
            putBytes(out_, raw.data(), raw.size());
            break;
        }
        }
    }
};

} // namespace

// Builds a fresh Writer for each call, since a Writer's vectors are never cleared. Throws
// std::invalid_argument for a tree it cannot write.
Bytes write(const Description& description)
{
    return Writer().run(description);
}

} // namespace desc
