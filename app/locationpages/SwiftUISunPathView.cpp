// The sun path drawing's bridge.
#include "app/locationpages/SwiftUISunPathView.h"

#include "app/locationviews/SunpathView.h"
#include "platform/decl/ViewRepresentable.h"

namespace orv {

// Wraps the sun path drawing for the declarative layout: the view is made without data, and an
// update passes in its copied day only when present.
decl::AnyView SwiftUISunPathView::body(decl::Context&) const
{
    auto day = daysData;
    return decl::ViewRepresentable::of<SunpathView>([] { return SunpathView::create({}, SunpathStyle::screen); },
        [day](SunpathView& view, const decl::EnvironmentValues&) {
            if (day)
                view.setDaysData(day);
        });
}

}
