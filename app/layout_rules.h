// The index window's layout rules: they keep the worksheet list, the button
// frame, the title picture and the credits picture fitted to the window on
// every resize and activation.
//
// Positions and sizes are twips held as single-precision numbers, the way
// the window's elements report them. Each new value is worked out in double
// precision from the values the rule reads and converted once to single
// precision when it is set.
#pragma once

namespace app {

// The elements that the rules move or size.
enum class LayoutElement { Image1, Image2, List1, Frame1, Command1, Command2, Command3 };

// Read and set access to the elements. A read gives what the element reports
// at that moment: a list box that shows only whole lines may report a height
// below the one it was just given, and the rules use what it reports.
class LayoutElements {
public:
    virtual ~LayoutElements() = default;
    virtual float left(LayoutElement element) const = 0;
    virtual float top(LayoutElement element) const = 0;
    virtual float width(LayoutElement element) const = 0;
    virtual float height(LayoutElement element) const = 0;
    virtual void setLeft(LayoutElement element, float twips) = 0;
    virtual void setTop(LayoutElement element, float twips) = 0;
    virtual void setWidth(LayoutElement element, float twips) = 0;
    virtual void setHeight(LayoutElement element, float twips) = 0;
};

// A window's outer size and its place on the screen, frame and caption bar
// included, in twips.
struct OuterGeometry {
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;
};

// Applies the ten rules in their order:
//    1  Image1 left   = W + L - Image1 width - 50
//    2  Image1 top    = H + T - Image1 height - 500
//    3  Image2 left   = W + L - Image2 width - 50
//    4  List1 height  = H' - List1 top - Frame1 height - 800
//    5  List1 width   = W' - Image2 width - 800
//    6  Frame1 width  = List1 width
//  7-9  Command1, Command2, Command3 width = List1 width
//   10  Frame1 top    = List1 height + List1 top + 50
// `window` is the window whose event runs (W, H, L, T); `indexWindow` is the
// program's index window (W', H'), in the running program the same window.
//
// A window too small for the list to have a size (rule 4 or 5 below zero:
// under 4580 x 3695 twips at the stored sizes) keeps its last layout: nothing
// is set and the result is false.
bool applyLayoutRules(const OuterGeometry& window, const OuterGeometry& indexWindow,
                      LayoutElements& elements);

} // namespace app
