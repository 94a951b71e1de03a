// Builds a window from its stored page description.
#pragma once

#include "designs/description.h"

namespace forms {
class Form;
}

namespace designs {

// Creates every element of the description in the form, sets every stored
// property and the default of every absent one, stacks the elements front to
// back as stored and starts the timers. Does not raise Form_Load: the
// window's creator calls form.load() afterwards. Throws std::runtime_error
// naming the element and the fault for something it cannot build.
void build(const desc::Description& description, forms::Form& form);

} // namespace designs
