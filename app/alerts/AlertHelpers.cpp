/*
 * Wraps platform views into pieces for the alert card. The size capture passes a measurement
 * through a preference into a binding, while the hosted blur keeps its first style in the
 * context's state.
 */
#include "app/alerts/AlertHelpers.h"

#include "app/controls/PickerPlus.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Preferences.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

decl::AnyView BlurView::body(decl::Context& context) const
{
    auto kept = context.state(style);
    ui::BlurStyle shown = *kept;
    return decl::ViewRepresentable(
        [shown] {
            auto container = ui::View::create(gfx::Rect {});
            container->setBackgroundColor(gfx::Color::clear());
            auto blur = ui::BlurView::create(gfx::Rect {}, shown);
            // Container and blur both start with an empty frame; the flexible mask makes the blur
            // grow with the container once layout gives that a size.
            blur->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
            container->insertSubview(blur, 0);
            return container;
        },
        {}, typeid(BlurView));
}

decl::AnyView captureSize(const decl::AnyView& view, decl::Binding<gfx::Size> size)
{
    // A background is offered the size of the view it stands behind, so the reader measures that
    // view without influencing its layout.
    return view.background(decl::GeometryReader([size](const decl::GeometryProxy& proxy) {
        return decl::ColorView(gfx::Color::clear())
            .preference<IntrinsicContentSizePreferenceKey>(proxy.size)
            .onPreferenceChange<IntrinsicContentSizePreferenceKey>([size](const gfx::Size& next) { size.set(next); });
    }));
}

gfx::Color almostClear()
{
    return gfx::Color::black().withAlpha(0.0001);
}

decl::AnyView cornerRadiusWithBorder(
    const decl::AnyView& view, double radius, double borderLineWidth, gfx::Color borderColor, bool)
{
    return view.cornerRadius(radius).overlay(roundedStrokeBorder(radius, borderColor, borderLineWidth));
}

}
