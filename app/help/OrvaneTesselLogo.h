#pragma once
// OrvaneTesselLogo: the other edition's wordmark in white on a dark grey panel, and the base of the edition logos.

#include "platform/ui/View.h"

namespace orv {

/// The wordmark keeps a width-to-height ratio of 2, 10 points below the top and above the bottom, centred across
/// (a panel narrower than that cuts it on both sides). The panel is `universalGreyBack` on a device with a top notch
/// and a little brighter elsewhere. Main thread only.
class OrvaneTesselLogo : public ui::View {
public:
    static std::shared_ptr<OrvaneTesselLogo> create(gfx::Rect frame);
    /// The rectangle the wordmark fills, in the view's own coordinates.
    gfx::Rect wordmarkRect() const;

protected:
    explicit OrvaneTesselLogo(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
    /// The selector of the wordmark's drawing in the logo drawings.
    virtual const char* wordmarkSelector() const;
};

}
