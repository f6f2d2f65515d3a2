// PaletteView: building the boxes, the tap and the layout for a selection.

#include "app/looks/PaletteView.h"

#include "app/viewkit/ArkUI.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/GestureRecognizer.h"

namespace orv {

PaletteView::PaletteView(gfx::Rect frame)
    : View(frame)
{
}

std::shared_ptr<PaletteView> PaletteView::create(gfx::Rect frame)
{
    return std::shared_ptr<PaletteView>(new PaletteView(frame));
}

// The frame's width lasts until the first box is placed, when the strip is resized to fit; with no
// colours it stays as given. Three boxes of 40 start at 5, 50 and 95, the last ends at 135, so the
// strip is 155 wide.
std::shared_ptr<PaletteView> PaletteView::create(gfx::Rect frame, const std::vector<gfx::Color>& colors)
{
    auto strip = create(frame);
    // The strip owns its boxes and they own their recognizers, so a strong pointer in the tap
    // action would keep the strip alive for ever.
    std::weak_ptr<PaletteView> weak = strip;
    for (size_t i = 0; i < colors.size(); ++i) {
        double side = strip->m_closedSize;
        auto box = ui::View::create({ 0, 0, side, side });
        box->setBackgroundColor(colors[i]);
        makeCircle(*box);
        setX(*box, spacing + double(i) * (side + spacing));
        strip->addSubview(box);
        verticallyCenterInSuperView(*box);
        box->addGestureRecognizer(gestureRecognizer<ui::TapGestureRecognizer>([weak, i](ui::TapGestureRecognizer&) {
            if (auto owner = weak.lock())
                owner->boxTapped(i);
        }));
        strip->m_boxes.push_back(box);
        setWidth(*strip, rightX(*box) + 20);
    }
    return strip;
}

std::vector<gfx::Color> PaletteView::colors() const
{
    std::vector<gfx::Color> result;
    for (auto& box : m_boxes)
        result.push_back(box->backgroundColor().value_or(gfx::Color::clear()));
    return result;
}

// A second tap on the open box does not close it: the delegate is called again and the layout
// stays.
void PaletteView::boxTapped(size_t index)
{
    if (m_delegate)
        m_delegate->boxTouched(m_boxes[index]);
    m_currentSelected = int(index);
    reposition();
}

void PaletteView::reposition()
{
    double h = height(*this);
    int s = m_currentSelected;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        int index = int(i);
        double x = spacing + double(i) * (m_closedSize + spacing);
        double y = (h - m_closedSize) / 2;
        double side = m_closedSize;
        if (index == s) {
            y = 0;
            side = h;
        }
        // The boxes after the open one move by the height it gained. In a strip 60 high with box 1
        // open, that box covers 50 to 110 and box 2 moves from 95 to 115, keeping the gap of 5.
        if (index > s)
            x += h - m_closedSize;
        auto box = m_boxes[i];
        ui::View::animateWithSpring(0.5, 0, 0.7, 1, [box, x, y, side] {
            box->setFrame({ x, y, side, side });
            makeCircle(*box);
        });
    }
}

}
