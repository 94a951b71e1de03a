// The media player's stored settings: a 4-byte 0x300, the 23 settings each
// as a 2-byte type tag and its value, then the extent (width and height in
// hundredths of a millimetre). Tag 8: text, a 4-byte byte count that
// includes a two-byte terminator, then UTF-16 and the terminator; tag 5: an
// 8-byte floating-point number; tag 3: a signed 4-byte number; tag 11: a
// 2-byte flag, 0xFFFF true and 0 false.
#include "designs/codec_internal.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace desc {

using namespace detail;

namespace {

// The 4-byte value every stored settings block begins with; encode writes it and decode refuses
// anything else.
constexpr std::uint32_t kSettingsHeader = 0x300;

using Member = std::variant<std::string MediaSettings::*, double MediaSettings::*,
                            std::int32_t MediaSettings::*, bool MediaSettings::*>;

// Binds a setting's name and type to the MediaSettings field it fills; the order of the table
// below is both the stream order and the index order used by mediaSetting.
struct Setting {
    MediaSettingInfo info;
    Member member;
};

using S = MediaSettings;
using T = MediaType;

// Each member pointer's type must agree with its MediaType, because readValue and putSetting are
// chosen by the field's C++ type while the stream tag comes from the MediaType.
const Setting kSettings[kMediaSettingCount] = {
    {{"URL", T::Text}, &S::URL},
    {{"rate", T::Real}, &S::rate},
    {{"balance", T::Int32}, &S::balance},
    {{"currentPosition", T::Real}, &S::currentPosition},
    {{"defaultFrame", T::Text}, &S::defaultFrame},
    {{"playCount", T::Int32}, &S::playCount},
    {{"autoStart", T::Boolean}, &S::autoStart},
    {{"currentMarker", T::Int32}, &S::currentMarker},
    {{"invokeURLs", T::Boolean}, &S::invokeURLs},
    {{"baseURL", T::Text}, &S::baseURL},
    {{"volume", T::Int32}, &S::volume},
    {{"mute", T::Boolean}, &S::mute},
    {{"uiMode", T::Text}, &S::uiMode},
    {{"stretchToFit", T::Boolean}, &S::stretchToFit},
    {{"windowlessVideo", T::Boolean}, &S::windowlessVideo},
    {{"enabled", T::Boolean}, &S::enabled},
    {{"enableContextMenu", T::Boolean}, &S::enableContextMenu},
    {{"fullScreen", T::Boolean}, &S::fullScreen},
    {{"SAMIStyle", T::Text}, &S::SAMIStyle},
    {{"SAMILang", T::Text}, &S::SAMILang},
    {{"SAMIFilename", T::Text}, &S::SAMIFilename},
    {{"captioningID", T::Text}, &S::captioningID},
    {{"enableErrorDialogs", T::Boolean}, &S::enableErrorDialogs},
};

// A plain copy of the names and types, so mediaSettingInfo can hand out a span without exposing
// the member pointers.
const std::array<MediaSettingInfo, kMediaSettingCount> kInfo = [] {
    std::array<MediaSettingInfo, kMediaSettingCount> info{};
    for (std::size_t i = 0; i < kMediaSettingCount; ++i)
        info[i] = kSettings[i].info;
    return info;
}();

// UTF-8 to UTF-16 code units; nullopt on bytes that are not UTF-8.
std::optional<std::u16string> toUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        std::uint32_t c;
        std::size_t n;
        // The lead byte sets the sequence length and its payload bits; bytes 80 to C1 and F5 and
        // above cannot start a sequence and are refused at once.
        if (b < 0x80) { c = b; n = 1; }
        else if (b >= 0xC2 && b < 0xE0) { c = b & 0x1Fu; n = 2; }
        else if (b >= 0xE0 && b < 0xF0) { c = b & 0x0Fu; n = 3; }
        else if (b >= 0xF0 && b < 0xF5) { c = b & 0x07u; n = 4; }
        else return std::nullopt;
        // Guards the continuation reads against a sequence cut off by the end of the text.
        if (s.size() - i < n)
            return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            const auto cont = static_cast<std::uint8_t>(s[i + k]);
            if ((cont & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (cont & 0x3Fu);
        }
        // Refuses overlong three- and four-byte forms, encoded surrogates and code points past
        // U+10FFFF; two-byte overlongs were already refused by the C2 lower bound.
        if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
            return std::nullopt;
        // Code points above U+FFFF become a surrogate pair, e.g. U+1F600 leaves 0xF600 after the
        // subtraction, giving D83D then DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return out;
}

// Appends one code point as 1 to 4 UTF-8 bytes; readValue passes only values up to U+10FFFF that
// are not surrogates.
void putUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Every decode fault becomes a ReadError for "control data" carrying the offset inside the
// settings bytes.
[[noreturn]] void malformed(std::size_t at, const std::string& detail)
{
    throw ReadError("control data", at, detail);
}

// Reads the stored settings, each read checked against the end first.
class SettingsReader {
public:
    explicit SettingsReader(std::span<const std::uint8_t> bytes) : p_(bytes.data()), size_(bytes.size()) {}

    MediaSettings run()
    {
        MediaSettings settings;
        need(4, "its header");
        if (load32(p_) != kSettingsHeader)
            malformed(0, "the media settings do not start with 0x300");
        pos_ = 4;
        // Settings are read in table order and each tag must equal the numeric MediaType of its
        // entry, so a reordered or retyped stream fails at the first setting that differs.
        for (const Setting& s : kSettings) {
            need(2, s.info.name);
            const std::uint16_t tag = load16(p_ + pos_);
            if (tag != static_cast<std::uint16_t>(s.info.type))
                malformed(pos_, std::string("setting ") + s.info.name + " has type tag " + std::to_string(tag)
                                    + ", not " + std::to_string(static_cast<int>(s.info.type)));
            pos_ += 2;
            // visit unwraps the member pointer, and overload resolution on the field's type picks
            // the readValue that decodes it.
            std::visit([&](auto member) { readValue(settings.*member, s.info.name); }, s.member);
        }
        need(8, "the extent");
        settings.extentWidth = static_cast<std::int32_t>(load32(p_ + pos_));
        settings.extentHeight = static_cast<std::int32_t>(load32(p_ + pos_ + 4));
        pos_ += 8;
        // The block must end exactly after the extent; trailing bytes are a fault, not ignored.
        if (pos_ != size_)
            malformed(pos_, std::to_string(size_ - pos_) + " bytes follow the extent");
        return settings;
    }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;

    // pos_ never passes size_, since every advance follows a need for its width, so size_ - pos_
    // cannot wrap.
    void need(std::size_t n, const char* what)
    {
        if (size_ - pos_ < n)
            malformed(pos_, std::string("the media settings end inside ") + what);
    }

    void readValue(double& value, const char* name)
    {
        need(8, name);
        value = std::bit_cast<double>(load64(p_ + pos_));
        pos_ += 8;
    }

    void readValue(std::int32_t& value, const char* name)
    {
        need(4, name);
        value = static_cast<std::int32_t>(load32(p_ + pos_));
        pos_ += 4;
    }

    void readValue(bool& value, const char* name)
    {
        need(2, name);
        const std::uint16_t flag = load16(p_ + pos_);
        if (flag != 0xFFFF && flag != 0)
            malformed(pos_, std::string("flag ") + name + " is " + std::to_string(flag) + ", not 0xFFFF or 0");
        value = flag == 0xFFFF;
        pos_ += 2;
    }

    // The count covers the UTF-16 units plus the two-byte terminator: "ab" is stored as 6 followed
    // by 61 00 62 00 00 00, and a count of 2 is empty text.
    void readValue(std::string& value, const char* name)
    {
        need(4, name);
        const std::size_t count = load32(p_ + pos_);
        const std::size_t at = pos_;
        pos_ += 4;
        // An odd count, or one too small for the terminator, cannot hold whole units.
        if (count < 2 || count % 2 != 0)
            malformed(at, std::string("text ") + name + " has a byte count of " + std::to_string(count));
        need(count, name);
        const std::size_t units = count / 2 - 1;
        // Only the last unit inside the count must be zero; zero units before it are kept as
        // characters.
        if (load16(p_ + pos_ + 2 * units) != 0)
            malformed(pos_ + 2 * units, std::string("text ") + name + " is not closed by a zero terminator");
        value.clear();
        value.reserve(units);
        for (std::size_t i = 0; i < units; ++i) {
            std::uint32_t c = load16(p_ + pos_ + 2 * i);
            // A high surrogate is combined only with a low one directly after it; one in the last
            // unit has nothing to pair with.
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
                const std::uint32_t low = load16(p_ + pos_ + 2 * (i + 1));
                if (low >= 0xDC00 && low < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            // Anything still in the surrogate range here is unpaired and refused, so the UTF-8
            // result never encodes a surrogate.
            if (c >= 0xD800 && c < 0xE000)
                malformed(pos_ + 2 * i, std::string("text ") + name + " holds an unpaired surrogate");
            putUtf8(value, c);
        }
        pos_ += count;
    }
};

// Text is converted to UTF-16 first so the byte count can be written before the units; bytes that
// are not UTF-8 throw instead of being stored.
void putSetting(Bytes& out, const std::string& text, const char* name)
{
    const auto units = toUtf16(text);
    if (!units)
        throw std::invalid_argument(std::string("media setting ") + name + " is not UTF-8 text");
    // The cap keeps (units + 1) * 2 within 4 bytes: 0x7FFFFFFE units give a count of 0xFFFFFFFE.
    if (units->size() > 0x7FFFFFFE)
        throw std::invalid_argument(std::string("media setting ") + name + " is too long");
    put32(out, static_cast<std::uint32_t>((units->size() + 1) * 2));
    for (char16_t u : *units)
        put16(out, static_cast<std::uint16_t>(u));
    put16(out, 0);
}

void putSetting(Bytes& out, double value, const char*)
{
    put64(out, std::bit_cast<std::uint64_t>(value));
}

void putSetting(Bytes& out, std::int32_t value, const char*)
{
    put32(out, static_cast<std::uint32_t>(value));
}

void putSetting(Bytes& out, bool value, const char*)
{
    // True is written as 0xFFFF, the only non-zero flag readValue accepts.
    put16(out, value ? 0xFFFF : 0);
}

} // namespace

std::span<const MediaSettingInfo> mediaSettingInfo()
{
    return kInfo;
}

// Linear search on the exact, case-sensitive name; the index it returns is the one mediaSetting
// and setMediaSetting take.
std::optional<std::size_t> mediaSettingIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kMediaSettingCount; ++i)
        if (name == kInfo[i].name)
            return i;
    return std::nullopt;
}

MediaValue mediaSetting(const MediaSettings& settings, std::size_t i)
{
    if (i >= kMediaSettingCount)
        throw std::invalid_argument("there are 23 media settings, not " + std::to_string(i + 1));
    return std::visit([&](auto member) -> MediaValue { return settings.*member; }, kSettings[i].member);
}

void setMediaSetting(MediaSettings& settings, std::size_t i, const MediaValue& value)
{
    if (i >= kMediaSettingCount)
        throw std::invalid_argument("there are 23 media settings, not " + std::to_string(i + 1));
    std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(settings.*member)>;
            // The value must already hold the field's exact type: an int32 given for a Real
            // setting throws rather than being converted.
            const auto* given = std::get_if<Field>(&value);
            if (given == nullptr)
                throw std::invalid_argument(std::string("media setting ") + kInfo[i].name + " takes another type");
            settings.*member = *given;
        },
        kSettings[i].member);
}

Bytes encodeMediaSettings(const MediaSettings& settings)
{
    Bytes out;
    // Only a capacity hint; text settings make the block longer.
    out.reserve(164);
    put32(out, kSettingsHeader);
    for (const Setting& s : kSettings) {
        put16(out, static_cast<std::uint16_t>(s.info.type));
        // Mirrors run: the tag from the MediaType, then the value by its C++ type, in the same
        // table order, so decode reads back what this writes.
        std::visit([&](auto member) { putSetting(out, settings.*member, s.info.name); }, s.member);
    }
    put32(out, static_cast<std::uint32_t>(settings.extentWidth));
    put32(out, static_cast<std::uint32_t>(settings.extentHeight));
    return out;
}

MediaSettings decodeMediaSettings(std::span<const std::uint8_t> bytes)
{
    return SettingsReader(bytes).run();
}

// Every setting keeps its MediaSettings default; only the extent is set, converted from twips.
Bytes mediaPlayerSettings(std::int32_t widthTwips, std::int32_t heightTwips)
{
    MediaSettings settings;
    settings.extentWidth = twipsToHimetric(widthTwips);
    settings.extentHeight = twipsToHimetric(heightTwips);
    return encodeMediaSettings(settings);
}

// 127/72 is the ratio of hundredths of a millimetre to twips (2540 and 1440 each make an inch), so
// 1440 twips scales to 182880 and (182880 + 36) / 72 = 2540.
std::int32_t twipsToHimetric(std::int32_t twips)
{
    // Rounded to the nearest, a half away from zero; held to the 4-byte range.
    const std::int64_t scaled = std::int64_t{twips} * 127;
    // Adding 36 before dividing by 72 rounds the magnitude, and the sign is put back afterwards,
    // so halves go away from zero: 36 twips scales to 4572, (4572 + 36) / 72 = 64, and -36 gives
    // -64.
    const std::int64_t magnitude = ((scaled < 0 ? -scaled : scaled) + 36) / 72;
    const std::int64_t result = scaled < 0 ? -magnitude : magnitude;
    // Because 127/72 is above 1, large inputs scale past the 4-byte range, so the result is
    // clamped rather than wrapped.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX));
}

} // namespace desc
