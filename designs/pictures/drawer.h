// Drawers: the code that makes the built-in pictures. A design source names
// one with `Picture = draw NAME ARG...`; the generator calls it with the
// image element and the whole window, so a worksheet picture can put its
// blanks exactly under the window's answer boxes. A drawer that draws a
// worksheet from its content may also write that worksheet's data files
// (its answer key) into the data folder, so picture and key come from one
// source.
#pragma once

#include "../description.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace designgen {

struct DrawRequest {
    QStringList args;            // the words after the drawer's name
    const desc::Element& image;  // the image element being drawn
    const desc::Element& window; // the whole window, every element in it
    QString designsDir;          // the designs/ source folder (content files)
    QString dataDir;             // the program's data folder: write txt/ files here
};

// Draws the picture; throws DrawError with a clear message on a fault.
using Drawer = QImage (*)(const DrawRequest& request);

class DrawError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DrawerRegistration {
    DrawerRegistration(const char* name, Drawer drawer);
};

// Registers a drawer under a name, at start-up of the generator.
#define WORDHOARD_DRAWER(NAME, FUNCTION) \
    static const ::designgen::DrawerRegistration wordhoardDrawer_##FUNCTION{NAME, FUNCTION}

Drawer findDrawer(const QString& name); // nullptr when none has that name
QStringList drawerNames();              // every registered name, sorted

// Looks an element up anywhere in the window, by name and array index.
const desc::Element* findElement(const desc::Element& window, std::string_view name,
                                 std::optional<std::uint16_t> index = std::nullopt);
// An element's rectangle in twips relative to the window's client area
// (frames' offsets added); throws DrawError when the element has none.
desc::Rect windowRect(const desc::Element& window, const desc::Element& element);

} // namespace designgen
