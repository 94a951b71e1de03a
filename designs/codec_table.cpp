// The window table file and Find.
#include "designs/codec_internal.h"

namespace desc {

Bytes writeTable(const WindowTable&)
{
    throw std::logic_error("writeTable: not yet available");
}

WindowTable readTable(std::span<const std::uint8_t>)
{
    throw std::logic_error("readTable: not yet available");
}

std::span<const std::uint8_t> find(std::span<const std::uint8_t>, std::string_view)
{
    throw std::logic_error("find: not yet available");
}

} // namespace desc
