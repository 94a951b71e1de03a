// The reading pages by class name.
#pragma once

#include "pages/worksheet_page.h"
#include "reading/word_count_hint.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace reading {

// The size of a reading page class's number-word table; nullopt for a name
// that is not one of the ten reading pages (exact, case-sensitive match).
std::optional<NumberWordSlots> numberWordSlots(const QString& className);

// The ten reading page classes, in catalogue order.
QStringList readingClassNames();

// A new, unbuilt reading page of the named class, or nullptr for any other
// name. The caller then runs buildAndLoad() and, when it succeeds, showWindow().
std::unique_ptr<pages::WorksheetPage> makeReadingPage(const QString& className);

} // namespace reading
