// The page catalogue: every worksheet page of the program, creatable by its
// class name ("Form1", "Form2", "Form4" ... "Form64").
#pragma once

#include "forms/form.h"

#include <QString>

#include <functional>
#include <memory>

namespace app {

struct CreatedPage {
    std::unique_ptr<forms::Form> page; // built and loaded, not yet shown; null when none
    bool known = false;                // the class name names a page of the program
};

// Creates a new, independent page by class name. The index window takes one
// of these, so that it can be given another catalogue.
using PageCatalogue = std::function<CreatedPage(const QString& className)>;

// The program's catalogue: the type-in pages and the reading pages, matched
// by exact class name. A new page is built from its description and loaded
// (it reads its answer key); a page whose load fails has reported why and is
// discarded, so the result then holds no page.
CreatedPage createPage(const QString& className);

} // namespace app
