#include "app/layout_rules.h"

namespace app {

namespace {

// A rule's value is worked out in double precision and stored once as a
// single-precision number, as the elements hold their places.
float single(double value)
{
    return static_cast<float>(value);
}

} // namespace

bool applyLayoutRules(const OuterGeometry& window, const OuterGeometry& indexWindow,
                      LayoutElements& elements)
{
    using E = LayoutElement;
    const double W = window.width, H = window.height, L = window.left, T = window.top;
    const double indexW = indexWindow.width, indexH = indexWindow.height;

    // Rules 1 to 3 do not change what rules 4 and 5 read, so their values
    // can be tried first: a negative size is no size for a list box.
    const double listHeight = indexH - elements.top(E::List1) - elements.height(E::Frame1) - 800;
    const double listWidth = indexW - elements.width(E::Image2) - 800;
    if (listHeight < 0 || listWidth < 0)
        return false;

    elements.setLeft(E::Image1, single(W + L - elements.width(E::Image1) - 50));   // 1
    elements.setTop(E::Image1, single(H + T - elements.height(E::Image1) - 500));  // 2
    elements.setLeft(E::Image2, single(W + L - elements.width(E::Image2) - 50));   // 3
    elements.setHeight(E::List1, single(indexH - elements.top(E::List1)
                                        - elements.height(E::Frame1) - 800));      // 4
    elements.setWidth(E::List1, single(indexW - elements.width(E::Image2) - 800)); // 5
    elements.setWidth(E::Frame1, elements.width(E::List1));                        // 6
    elements.setWidth(E::Command1, elements.width(E::List1));                      // 7
    elements.setWidth(E::Command2, elements.width(E::List1));                      // 8
    elements.setWidth(E::Command3, elements.width(E::List1));                      // 9
    elements.setTop(E::Frame1, single(double(elements.height(E::List1))
                                      + elements.top(E::List1) + 50));             // 10
    return true;
}

} // namespace app
