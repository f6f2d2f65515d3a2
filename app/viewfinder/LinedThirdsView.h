#pragma once
// LinedThirdsView: the rule-of-thirds guide, a box 5 points inside the view with two lines across each way.

#include "app/viewfinder/GuideShadow.h"

#include "platform/ui/View.h"

#include <optional>

namespace orv {

/// Made afresh by the guide view on each of its layout passes, never resized. Main thread only.
class LinedThirdsView : public ui::View {
public:
    static std::shared_ptr<LinedThirdsView> create(gfx::Rect frame, gfx::Color color, bool dotted);

    const gfx::Color& color() const { return m_color; }
    void setColor(gfx::Color);
    bool isDotted() const { return m_dotted; }
    const std::optional<GuideShadow>& lineShadow() const { return m_lineShadow; }
    /// The shadow the lines cast, stroked with them; none by default.
    void setLineShadow(std::optional<GuideShadow>);

    /// The box and the four lines, in the view's coordinates.
    gfx::BezierPath guidePath() const;

protected:
    LinedThirdsView(gfx::Rect frame, gfx::Color color, bool dotted);
    bool drawsContent() const override { return true; }
    bool drawsStrokes() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::Color m_color;
    bool m_dotted { false };
    std::optional<GuideShadow> m_lineShadow;
};

}
