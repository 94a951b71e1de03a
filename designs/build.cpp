// Builds a window from its stored page description.
#include "designs/build.h"

#include "forms/form.h"

namespace designs {

void build(const desc::Description& description, forms::Form& form)
{
    (void)description;
    (void)form;
}

} // namespace designs
