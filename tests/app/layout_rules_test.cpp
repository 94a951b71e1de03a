// The index window's layout rules, run on plain numbers without a window.
#include "app/layout_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <map>
#include <string>

namespace {

using app::LayoutElement;

struct Geometry {
    float left = 0, top = 0, width = 0, height = 0;
};

// The index window's elements as laid out in its description. A list box
// may be made to report only whole lines of its height.
class FakeElements : public app::LayoutElements {
public:
    FakeElements()
    {
        at[LayoutElement::Image1] = {9000, 3960, 2715, 4140};
        at[LayoutElement::Image2] = {8040, 120, 3780, 1470};
        at[LayoutElement::List1] = {120, 1680, 4935, 4860};
        at[LayoutElement::Frame1] = {120, 6840, 8775, 1215};
        at[LayoutElement::Command3] = {0, 0, 8775, 315};
        at[LayoutElement::Command2] = {0, 360, 8775, 315};
        at[LayoutElement::Command1] = {0, 720, 8775, 315};
    }

    float left(LayoutElement e) const override { return at.at(e).left; }
    float top(LayoutElement e) const override { return at.at(e).top; }
    float width(LayoutElement e) const override { return at.at(e).width; }
    float height(LayoutElement e) const override
    {
        const float h = at.at(e).height;
        if (e == LayoutElement::List1 && listLineHeight > 0)
            return std::floor(h / listLineHeight) * listLineHeight;
        return h;
    }
    void setLeft(LayoutElement e, float v) override { at[e].left = v; ++sets; }
    void setTop(LayoutElement e, float v) override { at[e].top = v; ++sets; }
    void setWidth(LayoutElement e, float v) override { at[e].width = v; ++sets; }
    void setHeight(LayoutElement e, float v) override { at[e].height = v; ++sets; }

    std::map<LayoutElement, Geometry> at;
    float listLineHeight = 0;
    int sets = 0;
};

struct LayoutCase {
    const char* name;
    float W, H, L, T;
    float image1Left, image1Top, image2Left, listWidth, listHeight, frameTop;
};

// Names the case in test output (rather than dumping its bytes).
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name << " (outer " << c.W << " x " << c.H << " at " << c.L << ", " << c.T << ")";
}

class LayoutRulesTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutRulesTest, PlacesPicturesListFrameAndButtons)
{
    const LayoutCase c = GetParam();
    FakeElements elements;
    const app::OuterGeometry outer{c.W, c.H, c.L, c.T};
    ASSERT_TRUE(app::applyLayoutRules(outer, outer, elements));

    const auto& at = elements.at;
    EXPECT_EQ(at.at(LayoutElement::Image1).left, c.image1Left);
    EXPECT_EQ(at.at(LayoutElement::Image1).top, c.image1Top);
    EXPECT_EQ(at.at(LayoutElement::Image2).left, c.image2Left);
    EXPECT_EQ(at.at(LayoutElement::List1).width, c.listWidth);
    EXPECT_EQ(at.at(LayoutElement::List1).height, c.listHeight);
    EXPECT_EQ(at.at(LayoutElement::Frame1).top, c.frameTop);
    for (LayoutElement e : {LayoutElement::Frame1, LayoutElement::Command1, LayoutElement::Command2,
                            LayoutElement::Command3})
        EXPECT_EQ(at.at(e).width, c.listWidth);

    // What the rules do not set stays as laid out.
    EXPECT_EQ(at.at(LayoutElement::List1).left, 120);
    EXPECT_EQ(at.at(LayoutElement::List1).top, 1680);
    EXPECT_EQ(at.at(LayoutElement::Image2).top, 120);
    EXPECT_EQ(at.at(LayoutElement::Frame1).left, 120);
    EXPECT_EQ(at.at(LayoutElement::Frame1).height, 1215);
    EXPECT_EQ(at.at(LayoutElement::Command3).top, 0);
    EXPECT_EQ(at.at(LayoutElement::Command2).top, 360);
    EXPECT_EQ(at.at(LayoutElement::Command1).top, 720);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LayoutRulesTest,
    ::testing::Values(
        // The worked example, at the screen's corner and moved: the pictures
        // follow the window's place, the list and the frame do not.
        LayoutCase{"AtTheCorner", 12000, 8595, 0, 0, 9235, 3955, 8170, 7420, 4900, 6630},
        LayoutCase{"Moved", 12000, 8595, 1500, 300, 10735, 4255, 9670, 7420, 4900, 6630},
        // The smallest window the rules take: a list of no size.
        LayoutCase{"Smallest", 4580, 3695, 0, 0, 1815, -945, 750, 0, 0, 1730},
        // Maximised on a 1920 x 1080 screen (frame included, 15 twips a pixel).
        LayoutCase{"Maximised", 28920, 15960, -60, -60, 26095, 11260, 25030, 24340, 12265, 13995}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(LayoutRules, FrameFollowsTheHeightTheListReports)
{
    FakeElements elements;
    elements.listLineHeight = 300; // the list shows whole lines only: 4900 reports 4800
    const app::OuterGeometry outer{12000, 8595, 0, 0};
    ASSERT_TRUE(app::applyLayoutRules(outer, outer, elements));
    EXPECT_EQ(elements.at[LayoutElement::Frame1].top, 4800 + 1680 + 50);
}

TEST(LayoutRules, ListSizeComesFromTheIndexWindow)
{
    // W and H place the pictures; the list and the frame take the index
    // window's W' and H'.
    FakeElements elements;
    ASSERT_TRUE(app::applyLayoutRules({12000, 8595, 0, 0}, {10000, 7595, 0, 0}, elements));
    EXPECT_EQ(elements.at[LayoutElement::Image1].left, 9235);
    EXPECT_EQ(elements.at[LayoutElement::List1].width, 10000 - 3780 - 800);
    EXPECT_EQ(elements.at[LayoutElement::List1].height, 7595 - 1680 - 1215 - 800);
}

TEST(LayoutRules, TooSmallAWindowKeepsTheLastLayout)
{
    struct Size {
        float W, H;
    };
    for (Size size : {Size{4579, 3695}, Size{4580, 3694}, Size{2400, 600}, Size{0, 0}}) {
        FakeElements elements;
        ASSERT_TRUE(app::applyLayoutRules({12000, 8595, 0, 0}, {12000, 8595, 0, 0}, elements));
        const auto laidOut = elements.at;
        elements.sets = 0;
        const app::OuterGeometry small{size.W, size.H, 0, 0};
        EXPECT_FALSE(app::applyLayoutRules(small, small, elements)) << size.W << " x " << size.H;
        EXPECT_EQ(elements.sets, 0) << size.W << " x " << size.H;
        EXPECT_EQ(elements.at[LayoutElement::List1].width, laidOut.at(LayoutElement::List1).width);
    }
}

} // namespace
