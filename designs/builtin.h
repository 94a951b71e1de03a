// The built-in window table: the stored descriptions of the index window
// and of every worksheet page, built into the program.
#pragma once

#include "designs/description.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

namespace designs {

// The whole table, unpacked on first use and kept for the program's life.
// Throws std::runtime_error when the program carries no table.
std::span<const std::uint8_t> builtInTable();

// The description of a window, found by its class name and read. Throws
// std::runtime_error naming the window when it is absent or unreadable.
desc::Description builtInDescription(const QString& className);

// The class names of the windows in the table, in table order.
QStringList builtInWindowNames();

} // namespace designs
