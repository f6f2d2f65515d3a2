#pragma once
// MarchingAntsView: an animated dashed border that crawls along the edges of its bounds.

#include "platform/ui/View.h"

namespace orv {

/// Dashes of 4 points on and 4 off, one point wide in `dotColor`, moving one dash period every 1.75 s for as long
/// as the view lives. Takes no touches. Main thread only.
class MarchingAntsView : public ui::View {
public:
    static std::shared_ptr<MarchingAntsView> create(gfx::Rect frame);

    const gfx::Color& dotColor() const { return m_dotColor; }
    void setDotColor(gfx::Color);
    /// (Re)starts the crawl for the current bounds; runs at every layout.
    void setup();

protected:
    explicit MarchingAntsView(gfx::Rect frame);
    void layoutSubviews() override { setup(); }
    void drawPresentation(gfx::GraphicsContext&) override;
    bool drawsStrokes() const override { return true; }

private:
    gfx::Color m_dotColor;
};

}
