/*
 * Shows columns of rows as wheels that a pan or a tap turns. `reloadAllComponents` takes the
 * counts from the delegate into `m_wheels`, which touch handling, selection and drawing then read,
 * so it must run again when those counts change. A wheel's `position` is measured in rows and may
 * be fractional during a drag; `settle` rounds it and makes it the selection. Widths and titles
 * are not stored but asked of the delegate whenever they are needed.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/GestureRecognizer.h"

#include "platform/core/Assert.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Gestures are set up after construction because `weak_from_this` is still empty inside the
// constructor, which would leave the handlers without a picker.
std::shared_ptr<PickerView> PickerView::create(gfx::Rect frame)
{
    auto picker = std::shared_ptr<PickerView>(new PickerView(frame));
    picker->setupGestures();
    return picker;
}

PickerView::PickerView(gfx::Rect frame)
    : View(frame)
{
}

void PickerView::setupGestures()
{
    // The view holds the recognizers and they hold these handlers, so a strong reference here
    // would form a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    m_pan = PanGestureRecognizer::create();
    m_pan->addAction([weak](GestureRecognizer& recognizer) {
        auto self = std::static_pointer_cast<PickerView>(weak.lock());
        if (!self)
            return;
        auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        switch (pan.state()) {
        case GestureState::began:
            // Gives -1 when the touch is over no column; the rest of the drag is then ignored.
            self->m_dragged = self->componentAt(pan.location(self.get()).x);
            if (self->m_dragged >= 0)
                self->m_dragStart = self->m_wheels[size_t(self->m_dragged)].position;
            // The first event may already carry some movement, which is applied at once.
            [[fallthrough]];
        case GestureState::changed:
            if (self->m_dragged >= 0) {
                auto& wheel = self->m_wheels[size_t(self->m_dragged)];
                // Worked out from the start position and the whole translation, so nothing
                // accumulates between events. Dragging down by one row height from position 3
                // gives 2.
                double moved = self->m_dragStart - pan.translation(self.get()).y / rowHeight;
                // The inner max keeps the upper bound at 0 for an empty wheel; std::clamp is
                // undefined when the upper bound is below the lower.
                wheel.position = std::clamp(moved, 0.0, double(std::max(0, wheel.rows - 1)));
                self->setNeedsDisplay();
            }
            break;
        case GestureState::ended:
        case GestureState::cancelled:
            // A cancelled drag settles too, so the wheel does not stay between rows.
            if (self->m_dragged >= 0)
                self->settle(self->m_dragged, true);
            self->m_dragged = -1;
            break;
        default:
            break;
        }
    });
    addGestureRecognizer(m_pan);

    auto tap = TapGestureRecognizer::create();
    tap->addAction([weak](GestureRecognizer& recognizer) {
        auto self = std::static_pointer_cast<PickerView>(weak.lock());
        if (!self)
            return;
        gfx::Point at = recognizer.location(self.get());
        int component = self->componentAt(at.x);
        if (component < 0)
            return;
        auto& wheel = self->m_wheels[size_t(component)];
        // Distance from the middle in rows. At position 4, a tap 1.2 rows below the middle rounds
        // 5.2 to row 5, while one 0.4 above rounds 3.6 back to 4.
        double offset = (at.y - self->bounds().midY()) / rowHeight;
        wheel.position = std::clamp(std::round(wheel.position + offset), 0.0, double(std::max(0, wheel.rows - 1)));
        self->settle(component, true);
    });
    addGestureRecognizer(tap);
}

void PickerView::reloadAllComponents()
{
    ORV_ASSERT_MAIN_THREAD();
    auto d = delegate.lock();
    int components = d ? std::max(0, d->numberOfComponents(*this)) : 0;
    // Wheels that remain keep their selection across a reload; without a delegate all of them go.
    m_wheels.resize(size_t(components));
    for (int component = 0; component < components; ++component) {
        auto& wheel = m_wheels[size_t(component)];
        wheel.rows = std::max(0, d->numberOfRows(*this, component));
        if (wheel.rows == 0) {
            wheel.selected = -1;
            wheel.position = 0;
        } else {
            // A selection of 9 becomes 4 when five rows are left, and the -1 of a formerly empty
            // wheel becomes 0. The delegate is not told of either.
            wheel.selected = std::clamp(wheel.selected, 0, wheel.rows - 1);
            wheel.position = wheel.selected;
        }
    }
    setNeedsDisplay();
}

int PickerView::numberOfRows(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_wheels[size_t(component)].rows : 0;
}

int PickerView::selectedRow(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_wheels[size_t(component)].selected : -1;
}

// The wheel jumps straight to the row whatever the last argument says. Rows out of range are
// clamped, an unknown component or empty wheel is ignored, and the delegate is not notified.
void PickerView::selectRow(int row, int component, bool)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    auto& wheel = m_wheels[size_t(component)];
    if (wheel.rows == 0)
        return;
    wheel.position = std::clamp(row, 0, wheel.rows - 1);
    settle(component, false);
}

void PickerView::settle(int component, bool notify)
{
    auto& wheel = m_wheels[size_t(component)];
    if (wheel.rows == 0)
        return;
    int row = std::clamp(int(std::lround(wheel.position)), 0, wheel.rows - 1);
    wheel.position = row;
    // Compared before the selection is overwritten, so a wheel that returns to its old row reports
    // nothing.
    bool changed = row != wheel.selected;
    wheel.selected = row;
    setNeedsDisplay();
    if (notify && changed) {
        // Comes last: the delegate already sees the new selection, and it may reload, which can
        // resize `m_wheels` and invalidate `wheel`.
        if (auto d = delegate.lock())
            d->didSelectRow(*this, row, component);
    }
}

// The delegate's widths count as shares of the view, not as points: widths 1 and 3 in a view 200
// wide give columns of 50 and 150.
gfx::Rect PickerView::rectForComponent(int component) const
{
    gfx::Rect b = bounds();
    int count = numberOfComponents();
    if (component < 0 || component >= count)
        return {};
    auto d = delegate.lock();
    std::vector<double> shares(size_t(count), 0);
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += shares[size_t(i)] = d ? std::max(0.0, d->widthForComponent(const_cast<PickerView&>(*this), i)) : 0;
    // Without a delegate or any positive width the columns are equal, which also avoids dividing
    // by zero.
    if (total <= 0) {
        std::fill(shares.begin(), shares.end(), 1.0);
        total = count;
    }
    double x = b.minX();
    for (int i = 0; i < component; ++i)
        x += b.width() * shares[size_t(i)] / total;
    return { x, b.minY(), b.width() * shares[size_t(component)] / total, b.height() };
}

int PickerView::componentAt(double x) const
{
    for (int component = 0; component < numberOfComponents(); ++component) {
        gfx::Rect r = rectForComponent(component);
        // The right edge is excluded, so a shared border belongs to the column on its right and a
        // column of no width is never hit.
        if (x >= r.minX() && x < r.maxX())
            return component;
    }
    return -1;
}

void PickerView::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    gfx::Rect b = bounds();
    auto d = delegate.lock();
    gfx::Rect band(b.minX() + 8, b.midY() - rowHeight / 2, b.width() - 16, rowHeight);
    context.setFillColor(gfx::Color::gray().withAlpha(0.15));
    context.fillPath(gfx::BezierPath::roundedRect(band, 8));
    if (!d)
        return;
    for (int component = 0; component < numberOfComponents(); ++component) {
        auto& wheel = m_wheels[size_t(component)];
        gfx::Rect column = rectForComponent(component);
        context.saveState();
        context.clipToRect(column);
        // Rows to draw on each side of the centre, with one spare for partly visible rows. A view
        // five rows high gives ceil(2.5) + 1 = 4.
        int visible = int(std::ceil(b.height() / rowHeight / 2)) + 1;
        int centre = int(std::lround(wheel.position));
        for (int row = std::max(0, centre - visible); row < std::min(wheel.rows, centre + visible + 1); ++row) {
            // At position 2.25, row 3 has offset 0.75 and is drawn three quarters of a row below
            // the middle.
            double offset = row - wheel.position;
            double y = b.midY() + offset * rowHeight - rowHeight / 2;
            // Rows fade as they turn away from the band.
            double fade = std::clamp(1 - std::fabs(offset) / (visible + 0.5), 0.15, 1.0);
            gfx::ParagraphStyle style;
            style.alignment = gfx::TextAlignment::center;
            style.lineBreakMode = gfx::LineBreakMode::byTruncatingTail;
            gfx::AttributedString title;
            // An attributed title takes precedence; the plain one is asked for only when there is
            // none.
            if (auto attributed = d->attributedTitleForRow(*this, row, component)) {
                for (auto& run : attributed->runs()) {
                    auto attributes = run.attributes;
                    // Fills in only a missing paragraph style, so alignment chosen by the delegate
                    // survives.
                    if (!attributes.paragraphStyle)
                        attributes.paragraphStyle = style;
                    title.append(attributed->string().substr(run.start, run.length), attributes);
                }
            } else {
                title = gfx::AttributedString(d->titleForRow(*this, row, component),
                    { gfx::Font::systemFont(21), gfx::Color::black(), style, {} });
            }
            context.saveState();
            // With `visible` at 4, a row two away gets 1 - 2 / 4.5, about 0.56; four away would be
            // 0.11 and is raised to 0.15.
            context.setAlpha(fade);
            // Capped at the row's height, then centred: a title 10 shorter than the row starts 5
            // below its top.
            double height = std::min(rowHeight, title.boundingRect({ column.width() - 8, 0 }).height());
            title.draw(context, gfx::Rect(column.minX() + 4, y + (rowHeight - height) / 2, column.width() - 8, height));
            context.restoreState();
        }
        context.restoreState();
    }
}

}
