// The media player's stored settings.
#include "designs/codec_internal.h"

namespace desc {

Bytes encodeMediaSettings(const MediaSettings&)
{
    throw std::logic_error("encodeMediaSettings: not yet available");
}

MediaSettings decodeMediaSettings(std::span<const std::uint8_t>)
{
    throw std::logic_error("decodeMediaSettings: not yet available");
}

Bytes mediaPlayerSettings(std::int32_t, std::int32_t)
{
    throw std::logic_error("mediaPlayerSettings: not yet available");
}

std::int32_t twipsToHimetric(std::int32_t twips)
{
    const std::int64_t scaled = std::int64_t{twips} * 127;
    const std::int64_t rounded = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
    return static_cast<std::int32_t>(rounded);
}

} // namespace desc
