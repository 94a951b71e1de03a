/*
 * Tries the type-in pages first, then the reading pages. An unknown name gives known false; a
 * failed load gives known true with no page.
 */
#include "app/page_catalogue.h"

#include "pages/typein_catalogue.h"
#include "reading/reading_catalogue.h"

namespace app {

CreatedPage createPage(const QString& className)
{
    std::unique_ptr<pages::WorksheetPage> page = pages::makeTypeInPage(className);
    if (!page)
        page = reading::makeReadingPage(className);
    if (!page)
        return {nullptr, false};
    if (!page->buildAndLoad())
        return {nullptr, true};
    return {std::move(page), true};
}

} // namespace app
