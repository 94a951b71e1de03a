// Write: an element tree to description bytes.
#include "designs/codec_internal.h"

namespace desc {

Bytes write(const Description&)
{
    throw std::logic_error("write: not yet available");
}

} // namespace desc
