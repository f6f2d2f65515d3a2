#pragma once
// PaletteView: the interactive palette strip, one round box per colour; a tapped box opens to the strip's height.

#include "app/looks/PaletteProtocol.h"

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

/// The boxes are made once, at construction; their colours are each box's background, which the delegate changes.
/// The delegate is held strongly. Main thread only.
class PaletteView : public ui::View {
public:
    static constexpr double spacing = 5;

    static std::shared_ptr<PaletteView> create(gfx::Rect frame);
    /// Closed boxes at x = 5 + 45 × i, centred vertically; the strip ends 20 points after the last box.
    static std::shared_ptr<PaletteView> create(gfx::Rect frame, const std::vector<gfx::Color>& colors);

    const std::shared_ptr<PaletteProtocol>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<PaletteProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::vector<std::shared_ptr<ui::View>>& boxes() const { return m_boxes; }
    int currentSelected() const { return m_currentSelected; }
    void setCurrentSelected(int index) { m_currentSelected = index; }
    double closedSize() const { return m_closedSize; }
    void setClosedSize(double size) { m_closedSize = size; }

    /// Each box's background colour, in box order.
    std::vector<gfx::Color> colors() const;
    /// Lays the boxes out for the selection with a spring: the selected one as high as the strip, the ones after
    /// it moved aside.
    void reposition();

private:
    explicit PaletteView(gfx::Rect frame);
    void boxTapped(size_t index);

    std::shared_ptr<PaletteProtocol> m_delegate;
    std::vector<std::shared_ptr<ui::View>> m_boxes;
    int m_currentSelected { -1 };
    double m_closedSize { 40 };
};

}
