// The media player's stored settings: the exact bytes of the stored values,
// the extent from twips, round trips and malformed settings.
#include "codec_samples.h"

#include "designs/description.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {

using namespace codec_samples;

// A text value is tag 8, a u32 byte count that includes the two-byte terminator, the UTF-16 units,
// then 0. For u"full" the count is 10.
ByteWriter& text(ByteWriter& w, std::u16string_view s)
{
    w.u16(8).u32(static_cast<std::uint32_t>((s.size() + 1) * 2));
    for (char16_t c : s)
        w.u16(c);
    return w.u16(0);
}

// A real is tag 5 followed by the double's 64 bits, low half first.
ByteWriter& real(ByteWriter& w, double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return w.u16(5).u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
}

ByteWriter& int32(ByteWriter& w, std::int32_t v)
{
    return w.u16(3).u32(static_cast<std::uint32_t>(v));
}

// A flag is tag 11 followed by 0xFFFF for true or 0 for false.
ByteWriter& flag(ByteWriter& w, bool v)
{
    return w.u16(11).u16(v ? 0xFFFF : 0);
}

TEST(MediaSettings, StoredValuesEncodeToTheirBytes)
{
    ByteWriter w;
    // The header 0x300 is followed by the 23 values in storage order, then the extent.
    w.u32(0x300);
    text(w, u"");           // URL
    real(w, 1);             // rate
    int32(w, 0);            // balance
    real(w, 0);             // currentPosition
    text(w, u"");           // defaultFrame
    int32(w, 1);            // playCount
    flag(w, false);         // autoStart
    int32(w, 0);            // currentMarker
    flag(w, true);          // invokeURLs
    text(w, u"");           // baseURL
    int32(w, 51);           // volume
    flag(w, false);         // mute
    text(w, u"full");       // uiMode
    flag(w, false);         // stretchToFit
    flag(w, false);         // windowlessVideo
    flag(w, true);          // enabled
    flag(w, true);          // enableContextMenu
    flag(w, false);         // fullScreen
    text(w, u"");           // SAMIStyle
    text(w, u"");           // SAMILang
    text(w, u"");           // SAMIFilename
    text(w, u"");           // captioningID
    flag(w, false);         // enableErrorDialogs
    w.u32(5953).u32(873);   // extent of 3375 x 495 twips

    const Bytes stored = desc::mediaPlayerSettings(3375, 495);
    // The total is 164 bytes: a 4-byte header, 72 for eight texts, 20 for two reals, 24 for four
    // integers, 36 for nine flags and 8 for the extent.
    EXPECT_EQ(stored.size(), 164u);
    EXPECT_EQ(stored, w.bytes);

    desc::MediaSettings expected;
    expected.extentWidth = 5953;
    expected.extentHeight = 873;
    // A default MediaSettings with only the extent set must equal the decoded value, so the
    // defaults are the values written above.
    EXPECT_EQ(desc::decodeMediaSettings(stored), expected);

    const char* names[] = {"URL", "rate", "balance", "currentPosition", "defaultFrame", "playCount", "autoStart",
                           "currentMarker", "invokeURLs", "baseURL", "volume", "mute", "uiMode", "stretchToFit",
                           "windowlessVideo", "enabled", "enableContextMenu", "fullScreen", "SAMIStyle", "SAMILang",
                           "SAMIFilename", "captioningID", "enableErrorDialogs"};
    // mediaSettingInfo lists the settings in storage order, and mediaSettingIndex maps each name
    // back to its position.
    ASSERT_EQ(desc::mediaSettingInfo().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_STREQ(desc::mediaSettingInfo()[i].name, names[i]);
        EXPECT_EQ(desc::mediaSettingIndex(names[i]), i);
    }
}

TEST(MediaSettings, ExtentIsTwipsTimes127Over72ToTheNearest)
{
    // 3375 * 127 / 72 = 5953.125, which gives 5953. 36 gives 63.5, rounded up to 64. Negative
    // inputs mirror the positive ones.
    const std::pair<int, int> cases[] = {
        {3375, 5953}, {495, 873}, {4215, 7435}, {3255, 5741}, {735, 1296}, {0, 0}, {1, 2}, {36, 64}, {-3375, -5953},
    };
    for (auto [twips, himetric] : cases)
        EXPECT_EQ(desc::twipsToHimetric(twips), himetric) << twips;
    // The exact product would exceed INT32_MAX, and the result is held at INT32_MAX.
    EXPECT_EQ(desc::twipsToHimetric(INT32_MAX), INT32_MAX);
}

TEST(MediaSettings, AnySettingsRoundTrip)
{
    // These values reach the extremes of each stored type, and the round trip must keep every one
    // of them exactly.
    desc::MediaSettings s;
    s.URL = "/home/learner/Wordhoard/mp3/P10.mp3";
    s.rate = -0.125;
    s.balance = -100;
    s.currentPosition = 1e300;
    s.defaultFrame = "caf\xC3\xA9 \xF0\x9F\x98\x80"; // two and four UTF-8 bytes, a surrogate pair stored
    s.autoStart = true;
    s.volume = INT32_MIN;
    s.uiMode = "none";
    s.enableErrorDialogs = true;
    s.extentWidth = -1;
    s.extentHeight = 7435;
    EXPECT_EQ(desc::decodeMediaSettings(desc::encodeMediaSettings(s)), s);

    desc::MediaSettings byIndex;
    // Settings are copied by index through mediaSetting and setMediaSetting. The extent has no
    // index, so it is copied separately.
    for (std::size_t i = 0; i < desc::kMediaSettingCount; ++i)
        desc::setMediaSetting(byIndex, i, desc::mediaSetting(s, i));
    byIndex.extentWidth = s.extentWidth;
    byIndex.extentHeight = s.extentHeight;
    EXPECT_EQ(byIndex, s);
    // Index 0 is URL, a text, so a double is refused for it. Index 23 is one past the last
    // setting.
    EXPECT_THROW(desc::setMediaSetting(byIndex, 0, 1.0), std::invalid_argument);
    EXPECT_THROW(desc::setMediaSetting(byIndex, 23, 1.0), std::invalid_argument);
}

TEST(MediaSettings, EncodeRefusesTextThatIsNotUtf8)
{
    // Each string is malformed UTF-8 in a different way, and encode must refuse it.
    for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        desc::MediaSettings s;
        s.baseURL = bad;
        EXPECT_THROW(desc::encodeMediaSettings(s), std::invalid_argument) << bad;
    }
}

TEST(MediaSettings, MalformedSettingsAreRefused)
{
    const Bytes good = desc::mediaPlayerSettings(3375, 495);
    // URL's tag at 4, its count at 6, its terminator at 10; rate's tag at 12; autoStart's flag at 54.
    const struct {
        const char* what;
        std::function<void(Bytes&)> apply;
        std::size_t offset;
    } cases[] = {
        {"another header", [](Bytes& b) { b[1] = 2; }, 0},
        {"a wrong type tag", [](Bytes& b) { b[12] = 3; }, 12},
        {"an odd text count", [](Bytes& b) { b[6] = 3; }, 6},
        {"a text count past the end", [](Bytes& b) { b[9] = 0x7F; }, 10},
        {"a text without its terminator", [](Bytes& b) { b[10] = 'x'; }, 10},
        {"a flag neither 0 nor 0xFFFF", [](Bytes& b) { b[54] = 1; }, 54},
        {"bytes after the extent", [](Bytes& b) { b.push_back(0); }, 164},
        {"an unpaired surrogate", [](Bytes& b) {
             // This rebuilds the header and a URL holding a lone high surrogate followed by 'x',
             // then reuses the original bytes from rate's tag at 12 onward. The error is reported
             // at 10, where the URL's text begins.
             ByteWriter w;
             w.u32(0x300);
             text(w, u"\xD800x");
             w.raw(Bytes(b.begin() + 12, b.end()));
             b = w.bytes;
         }, 10},
    };
    // Each case must fail with check "control data" at its offset. A count whose top byte is
    // raised to 0x7F runs past the end and is reported at 10, where its text would begin.
    for (const auto& c : cases) {
        Bytes bytes = good;
        c.apply(bytes);
        try {
            desc::decodeMediaSettings(bytes);
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const desc::ReadError& e) {
            EXPECT_EQ(e.check(), "control data") << c.what;
            EXPECT_EQ(e.offset(), c.offset) << c.what << ": " << e.what();
        }
    }
    // Every proper prefix of the good bytes, from empty to one byte short, must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(desc::decodeMediaSettings(std::span(good.data(), n)), desc::ReadError) << n;
}

} // namespace
