#pragma once
// ThirdsView: one composition guide over the picture, built afresh as a child view on every layout pass.

#include "app/viewfinder/GuideShadow.h"
#include "app/viewfinder/ThirdsType.h"

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Draws nothing itself: it holds at most one child, the rule-of-thirds lines or the golden figure, mirrored for its
/// orientation. A new colour shows from the next layout pass; a new kind rebuilds at once. Main thread only.
class ThirdsView : public ui::View {
public:
    static std::shared_ptr<ThirdsView> create(gfx::Rect frame);

    ThirdsType thirdsType() const { return m_thirdsType; }
    /// Rebuilds the child at once, also when the kind is unchanged.
    void setThirdsType(ThirdsType);
    const gfx::Color& color() const { return m_color; }
    void setColor(gfx::Color color) { m_color = color; }
    const std::optional<GuideShadow>& lineShadow() const { return m_lineShadow; }
    /// The shadow the guide's lines cast (its offset in this view's space), stroked with them by the child: the
    /// guide is drawn straight, never kept as a layer of its own. Shows from the next layout pass.
    void setLineShadow(std::optional<GuideShadow> shadow) { m_lineShadow = shadow; }

protected:
    explicit ThirdsView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    ThirdsType m_thirdsType { ThirdsType::none };
    gfx::Color m_color { gfx::Color::white() };
    std::optional<GuideShadow> m_lineShadow;
};

}
