#include "platform/decl/ColorView.h"
#include "platform/decl/Element.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <gtest/gtest.h>

namespace {

gfx::Rect frameOf(const decl::Element& element)
{
    return element.uiView()->frame();
}

TEST(LayoutTest, Smoke)
{
    auto root = decl::Element::createRoot(decl::HStack({ decl::ColorView(gfx::Color::black()).frame(20, 30), decl::Spacer(), decl::Text("Hi") }));
    decl::Element::beginLayoutPass();
    auto size = root->sizeThatFits(decl::ProposedSize::of({ 200, 100 }));
    EXPECT_EQ(size.width, 200);
    root->place(gfx::Rect({ 0, 0 }, size));
    EXPECT_EQ(frameOf(*root->children()[0]).width(), 20);
}

}
