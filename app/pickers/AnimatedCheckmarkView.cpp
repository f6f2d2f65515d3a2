/*
 * Wraps a native view, which strokes a ring and a tick, in a declarative tick box bound to a lens
 * row. The box keeps its own ticked state: it is loaded from the row on appearing, flipped by a
 * tap and copied back to the row after a delay. The look reaches the native view in two ways,
 * through the update closure when the body is rebuilt and directly from the tap handler, which
 * also starts the animation.
 */
#include "app/pickers/AnimatedCheckmarkView.h"

#include "app/foundation/Dispatch.h"
#include "app/viewkit/GalleryColors.h"
#include "platform/decl/Context.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ShapeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

gfx::BezierPath checkmarkPath(const gfx::Rect& rect)
{
    gfx::BezierPath path;
    path.moveTo({ rect.minX(), rect.minY() + 0.5 * rect.height() });
    path.lineTo({ rect.minX() + 0.4 * rect.width(), rect.maxY() });
    path.lineTo({ rect.maxX(), rect.minY() });
    return path;
}

namespace {

/// The ring and the tick as two trimmed strokes, in a box the tick box's size.
class CheckmarkBoxView : public ui::View {
public:
    static std::shared_ptr<CheckmarkBoxView> create()
    {
        return std::shared_ptr<CheckmarkBoxView>(new CheckmarkBoxView());
    }

    // Read during layout and does not ask for a new one when changed, so it is set right after
    // creation, before the first layout.
    double ratio { 1.0 / 3 };

    void setLook(gfx::Color color, bool checked, double lineWidth)
    {
        for (auto* shape : { m_ring.get(), m_tick.get() }) {
            shape->setStrokeColor(color);
            shape->setLineWidth(lineWidth);
        }
        // An unticked box hides the tick instead of removing its path, so the tick's stroke
        // animation may run unseen while the ring redraws.
        m_tick->setHidden(!checked);
    }

    /// The ring from the top, then the tick, then a pop of a tenth, over `duration`.
    void animateTap(double duration)
    {
        // All the animations of a tap share one duration, so their key times are fractions of the
        // same span and line up with each other.
        auto trim = [duration](std::vector<ui::AnimationValue> values, std::vector<double> times) {
            auto animation = ui::KeyframeAnimation::create("strokeEnd");
            animation->values = std::move(values);
            animation->keyTimes = std::move(times);
            animation->setDuration(duration);
            return animation;
        };
        // The repeated values are holds: the ring stays complete after 0.4 and the tick stays
        // empty until then. With a duration of 0.75 s the ring closes at 0.3 s, the tick is drawn
        // by 0.525 s, and the pop peaks at 0.675 s.
        m_ring->addAnimation(trim({ 0.0, 1.0, 1.0 }, { 0, 0.4, 1 }), "draw");
        m_tick->addAnimation(trim({ 0.0, 0.0, 1.0, 1.0 }, { 0, 0.4, 0.7, 1 }), "draw");
        auto pop = ui::KeyframeAnimation::create("transform.scale");
        pop->values = { 1.0, 1.0, 1.1, 1.0 };
        pop->keyTimes = { 0, 0.7, 0.9, 1 };
        pop->setDuration(duration);
        addAnimation(pop, "pop");
    }

protected:
    CheckmarkBoxView()
        : View({})
        , m_ring(ui::ShapeView::create())
        , m_tick(ui::ShapeView::create())
    {
        for (auto* shape : { m_ring.get(), m_tick.get() }) {
            shape->setFillColor(std::nullopt);
            shape->setLineCap(gfx::LineCap::round);
            shape->setLineJoin(gfx::LineJoin::round);
            addSubview(shape->shared_from_this());
        }
        // Taps are handled by the declarative wrapper around this view, so the view itself takes
        // none.
        setUserInteractionEnabled(false);
    }

    void layoutSubviews() override
    {
        auto box = bounds();
        for (auto* shape : { m_ring.get(), m_tick.get() })
            shape->setFrame(box);
        // The smaller side gives the diameter, which keeps the ring round and inside a box that is
        // not square.
        double diameter = std::min(box.width(), box.height());
        gfx::Point centre { box.midX(), box.midY() };
        // Starting at the top and growing clockwise.
        m_ring->setPath(
            gfx::BezierPath::arc(centre, diameter / 2, -std::numbers::pi / 2, 1.5 * std::numbers::pi, true));
        // In a 30 by 30 box with a ratio of 1/3 the tick's frame is 10 by 10 with its origin at
        // (10, 10), so the tick runs (10, 15), (14, 20), (20, 10).
        double w = box.width() * ratio;
        double h = box.height() * ratio;
        m_tick->setPath(checkmarkPath({ centre.x - w / 2, centre.y - h / 2, w, h }));
    }

private:
    std::shared_ptr<ui::ShapeView> m_ring;
    std::shared_ptr<ui::ShapeView> m_tick;
};

// Lets the tap handler reach the native view without keeping it alive; the pointer is empty until
// the view is made and again once it is gone.
struct BoxHolder {
    std::weak_ptr<CheckmarkBoxView> view;
};

}

AnimatedCheckmarkView::AnimatedCheckmarkView(decl::Binding<DisplayLens> lens, gfx::Size size)
    : size(size)
    , toColor(galleryAppColor())
    , lens(std::move(lens))
{
}

decl::AnyView AnimatedCheckmarkView::body(decl::Context& context) const
{
    using namespace decl;
    auto checked = context.state(false);
    auto holder = context.state(std::make_shared<BoxHolder>()).get();
    auto row = lens;
    // Every change of state reaches the row half a second later, with the state of that moment.
    auto scheduleWrite = [checked, row] {
        // The state and the row are both read when the delay ends. Taps at 0 s and 0.2 s thus
        // cause writes at 0.5 s and 0.7 s that both carry the second tap's state, and changes made
        // to the row's other fields meanwhile are kept.
        delay(0.5, [checked, row] {
            auto value = row.get();
            value.isincluded = checked.get();
            row.set(value);
        });
    };
    gfx::Color on = toColor;
    gfx::Color off = fromColor;
    double width = lineWidth;
    double ratio = innerShapeSizeRatio;
    bool isChecked = checked.get();
    double duration = animationDuration;
    auto box = ViewRepresentable::of<CheckmarkBoxView>(
        [holder, ratio] {
            auto view = CheckmarkBoxView::create();
            view->ratio = ratio;
            holder->view = view;
            return view;
        },
        [on, off, width, isChecked](CheckmarkBoxView& view, const EnvironmentValues&) {
            view.setLook(isChecked ? on : off, isChecked, width);
        });
    return AnyView(box)
        .frame(size.width, size.height)
        .onAppear([checked, row, scheduleWrite] {
            // The state starts as false whatever the row says, so it has to be loaded before the
            // write is scheduled; otherwise that write could untick an included lens.
            checked.set(row.get().isincluded);
            scheduleWrite();
        })
        .onTapGesture([checked, holder, scheduleWrite, duration, on, off, width] {
            bool now = !checked.get();
            checked.set(now);
            // The look is applied before the animation starts, so that a newly ticked box shows
            // its tick while it is drawn. It uses the new state, because the value captured when
            // the body was built is the old one.
            if (auto view = holder->view.lock()) {
                view->setLook(now ? on : off, now, width);
                view->animateTap(duration);
            }
            scheduleWrite();
        });
}

}
