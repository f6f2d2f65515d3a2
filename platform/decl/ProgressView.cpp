// ProgressView: the spinner over the ui layer's activity indicator, and the bar drawn from two colours.

#include "platform/decl/ProgressView.h"

#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/ViewNode.h"

#include "platform/ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace {

// Draws progress in two ways: a leaf node wrapping the ui layer's activity indicator, and a bar
// composed of two capsules. The spinner's colour is applied on each update and its size comes from
// the indicator itself. The bar reduces its value to a fraction between 0 and 1 at construction,
// then reads the colour when its body runs and the width at layout.
class SpinnerNode : public ViewNode {
public:
    std::shared_ptr<ui::View> makeView(Element&) const override
    {
        auto spinner = ui::ActivityIndicatorView::create();
        spinner->startAnimating();
        return spinner;
    }
    void update(Element& element) const override
    {
        // The cast relies on makeView having created this element's view as an activity indicator.
        auto& spinner = static_cast<ui::ActivityIndicatorView&>(*element.uiView());
        spinner.setColor(element.environment().get<ForegroundColorKey>().value_or(gfx::Color::gray()));
    }
    bool sizeVaries(const Element&) const override { return true; }
    gfx::Size sizeThatFits(Element& element, ProposedSize) const override
    {
        gfx::Size size = element.uiView()->intrinsicContentSize();
        // The proposal is ignored. If either intrinsic dimension is not positive, both are
        // replaced, so 0 by 30 becomes 20 by 20.
        return size.width > 0 && size.height > 0 ? size : gfx::Size { 20, 20 };
    }
    void placeChildren(Element&, gfx::Size) const override { }
};

}

ProgressView::ProgressView()
    : AnyView(std::make_shared<SpinnerNode>())
{
}

ProgressView::ProgressView(double value, double total)
    : AnyView(Body(
        [fraction = total > 0 && std::isfinite(value) ? std::clamp(value / total, 0.0, 1.0) : 0.0](Context& context) {
            auto fill = context.environment<ForegroundColorKey>().value_or(accentColor());
            return ZStack(Alignment::leading,
                {
                    Capsule().fill(gfx::Color::rgba(0.47, 0.47, 0.5, 0.2)),
                    GeometryReader([fraction, fill](const GeometryProxy& proxy) {
                        // The width is known only during layout, hence the reader: at 200 points
                        // wide, a fraction of 0.25 fills 50.
                        return AnyView(Capsule().fill(fill)).frame(proxy.size.width * fraction, proxy.size.height);
                    }),
                })
                .frame(std::nullopt, 4);
        },
        typeid(ProgressView)))
{
}

}
