// The companion PDF: the whole worksheet collection printed from the
// built-in window table, one A4 page per worksheet: its caption as the
// heading, then its worksheet pictures (Image1 to Image4) scaled to fit.
#pragma once

#include "designs/description.h"

#include <QString>

#include <stdexcept>

namespace companion {

class CompanionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the PDF of every window of the table but the index window; returns
// the number of pages written. Throws CompanionError naming the window or
// the file at a fault (a description or picture that cannot be read, a file
// that cannot be written).
int writeCompanionPdf(const desc::WindowTable& table, const QString& pdfPath);

} // namespace companion
