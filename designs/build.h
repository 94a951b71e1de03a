// Builds a window from its stored page description.
#pragma once

#include "designs/description.h"

namespace forms {
class Form;
}

namespace designs {

// Creates every element of the description in the form, sets every stored
// property (an absent one keeps the default that the forms runtime gives
// each kind), stacks the elements of each container front to back as stored
// and starts the timers. It does not raise Form_Load: the window's creator
// calls form.load() afterwards. Throws std::runtime_error naming the window,
// the element and the fault for something it cannot build (an unknown
// outside control, a picture that is no readable bitmap, a value of the
// wrong encoding, children under an element that holds none).
void build(const desc::Description& description, forms::Form& form);

} // namespace designs
