// The type-in worksheet pages by class name.
#pragma once

#include "pages/worksheet_page.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pages {

// The checking mode of a type-in page class; nullopt for a name that is not
// one of the 53 type-in pages (exact, case-sensitive match).
std::optional<CheckingMode> typeInCheckingMode(const QString& className);

// The 53 type-in page classes, in catalogue order.
QStringList typeInClassNames();

// A new, unbuilt page of the named class, or nullptr for any other name.
// The caller then runs buildAndLoad() and, when it succeeds, showWindow().
std::unique_ptr<WorksheetPage> makeTypeInPage(const QString& className);

} // namespace pages
