#pragma once
// PaddingLabel: a standard label that keeps its text inside an inner margin and grows by it when sized.

#include "app/viewkit/StandardLabel.h"

#include "platform/graphics/EdgeInsets.h"

namespace orv {

/// The margin is 10 points on every side unless changed; a change shows at the next layout or redraw. Sizing to fit
/// adds the margin and 5 more points each way; the intrinsic size adds the margin only. Main thread only.
class PaddingLabel : public StandardLabel {
public:
    static std::shared_ptr<PaddingLabel> create(gfx::Rect frame);
    /// Centred text in the regular face at the size.
    static std::shared_ptr<PaddingLabel> create(gfx::Rect frame, double fontSize, const std::string& title);

    const gfx::EdgeInsets& padding() const { return m_padding; }
    void setPadding(gfx::EdgeInsets padding) { m_padding = padding; }
    /// 5 points above and below, 10 left and right.
    void leftAndRightOnly();

    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit PaddingLabel(gfx::Rect frame);
    void drawText(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::EdgeInsets m_padding { 10, 10, 10, 10 };
};

}
