// A stored description written back in the design-source form, so a built
// table can be read and compared. Pictures are named by size and content
// hash (`bitmap 143 x 132 sha1:...`), since how they were made is not stored.
#pragma once

#include "designs/description.h"

#include <QString>

#include <span>

namespace designgen {

// Throws std::runtime_error for a value the source form cannot hold.
QString dumpDescription(const desc::Description& description);

// The short content hash that names a picture in a dump: "sha1:" and the
// first twelve hex digits of the SHA-1 of the BMP file.
QString pictureHash(std::span<const std::uint8_t> bmp);

} // namespace designgen
