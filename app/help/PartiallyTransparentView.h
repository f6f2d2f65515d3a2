#pragma once
// PartiallyTransparentView: a dimming view with rounded holes through which the screen below shows.

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace orv {

/// One hole: a rectangle in the dimming view's coordinates and the radius of its corners.
struct TransparentPart {
    gfx::Rect rect;
    double cornerRadius { 0 };
};

/// Black at alpha 0.8 everywhere but inside its parts. The holes are cut by an even-odd mask, so where two parts
/// overlap the overlap is dim again. Takes touches over its whole frame, holes included. Main thread only.
class PartiallyTransparentView : public ui::View {
public:
    static std::shared_ptr<PartiallyTransparentView> create(gfx::Rect frame, std::vector<TransparentPart> parts);

    const std::vector<TransparentPart>& transparentParts() const { return m_transparentParts; }
    void setTransparentParts(std::vector<TransparentPart>);

protected:
    explicit PartiallyTransparentView(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void updateMask();

    std::vector<TransparentPart> m_transparentParts;
};

}
