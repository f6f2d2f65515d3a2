/*
 * Draws one picture from two pairs of state, one for the zoom and one for the position. In each
 * pair one value follows the gesture in progress and the other holds the total of the finished
 * ones. When a gesture ends, its value is folded into the total and the live one goes back to
 * neutral: 1 for the zoom, no offset for the drag.
 */
#include "app/galleryscreens/ZoomableImageView.h"

#include "app/controls/IconView.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Image.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"

#include <algorithm>
#include <cmath>

namespace orv {

double ZoomableImageView::zoomed(double scale, double magnification)
{
    double product = scale * magnification;
    // An infinite or NaN product keeps the scale as it was; std::clamp does not stop a NaN.
    if (!std::isfinite(product))
        return scale;
    return std::clamp(product, minimumScale, maximumScale);
}

decl::AnyView ZoomableImageView::body(decl::Context& context) const
{
    auto picture = context.state(uiimage);
    auto scaleState = context.state(1.0);
    auto offsetState = context.state(gfx::Point {});
    auto offset = context.state(gfx::Point {});
    auto scale = context.state(1.0);

    decl::MagnificationGesture magnification;
    magnification.minimumScaleDelta = 0.01;
    magnification.onChanged = [scaleState](double value) { scaleState.set(value); };
    magnification.onEnded = [scale, scaleState](double value) {
        // The stored total is limited too: at 4, a pinch of 3 stores 10 and not 12, so a following
        // pinch of 0.5 shows 5.
        scale.set(zoomed(*scale, value));
        scaleState.set(1);
    };
    decl::DragGesture drag;
    drag.minimumDistance = 10;
    drag.onChanged = [offsetState](const decl::DragGestureValue& value) { offsetState.set(value.translation); };
    drag.onEnded = [offset, offsetState](const decl::DragGestureValue& value) {
        offset.set({ offset->x + value.translation.x, offset->y + value.translation.y });
        offsetState.set({});
    };

    // The button's closure takes this copy of the binding, so it does not need the view value
    // itself at the tap.
    auto show = this->show;
    decl::AnyView closeButton
        = decl::Button(decl::AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(30, 30),
            [show] { decl::withAnimation([&] { show.set(false); }); })
              .frame(50, 50)
              .background(gfx::Color::black())
              .cornerRadius(25)
              .padding(20);

    return decl::ZStack({ decl::ColorView(gfx::Color::black()),
        decl::Image(*picture)
            .resizable()
            .scaledToFit()
            .scaleEffect(zoomed(*scale, *scaleState))
            .offset(offset->x + offsetState->x, offset->y + offsetState->y)
            .gesture(std::move(magnification))
            .gesture(std::move(drag)),
        decl::VStack({ decl::HStack({ decl::Spacer(), closeButton }), decl::Spacer() }) });
}

}
