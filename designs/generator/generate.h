// From design sources to stored descriptions and the window table: making
// the pictures, the checks that need them, and the final write-and-read-back.
#pragma once

#include "source.h"

#include <functional>
#include <optional>

namespace designgen {

struct PictureContext {
    QString designsDir; // the designs/ folder: `file` paths and drawers' content files
    QString dataDir;    // the program's data folder, where drawers write txt/ files
    // Gives the stored BMP of a dumped `bitmap` picture; without it such a
    // picture is a fault (a dump names its pictures, it does not hold them).
    std::function<std::optional<desc::Bytes>(const PictureSpec&)> bitmaps;
};

// Makes every picture of a parsed source as a 24-bit BMP and checks that an
// image without Stretch has a Rect of 15 x the picture's pixel size.
void makePictures(SourceDesign& design, const PictureContext& context);

// Writes the description and reads it back, which must give the same tree.
desc::Bytes seal(const SourceDesign& design);

struct Generated {
    SourceDesign design;
    desc::Bytes bytes;
};

// Parses, draws and seals the source text of one window.
Generated generate(const QString& file, const QByteArray& text, const PictureContext& context);
// As generate, reading the file; a file that cannot be read is a fault at line 0.
Generated generateFile(const QString& path, const PictureContext& context);

// The window table of the windows named in the list file, in list order,
// each from designsDir/windows/NAME.design where that file exists. The
// start-up window Form3 must stand first in the list. `built` receives the
// names of the windows in the table.
desc::Bytes buildTable(const QString& listPath, const PictureContext& context, QStringList* built = nullptr);

inline constexpr const char* kStartUpWindow = "Form3";

} // namespace designgen
