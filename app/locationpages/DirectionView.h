#pragma once
// DirectionView: the wedge of a shot's horizontal angle of view, turned to the shot's compass direction.

#include "platform/graphics/BezierPath.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// A sector with its apex at the middle of the (square) view, radius half the width less 2, spanning the shot's
/// angle of view: drawn pointing up, filled white at 40 % and outlined in the accent colour, and the view turned
/// clockwise by the compass direction, so on a north-up map it points where the camera looked. The shot is held
/// weakly (the shot keeps the map this view is part of); without one the view draws nothing. Takes no touches.
/// Main thread only.
class DirectionView : public ui::View {
public:
    static std::shared_ptr<DirectionView> create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metaData);
    std::shared_ptr<PhotoMetadata> meta() const { return m_meta.lock(); }
    void setMeta(std::shared_ptr<PhotoMetadata>);

    /// The sector, pointing up, for a view width and an angle of view in degrees.
    static gfx::BezierPath wedgePath(double width, double angleOfView);

protected:
    DirectionView(gfx::Rect frame, std::shared_ptr<PhotoMetadata>);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void applyDirection();

    std::weak_ptr<PhotoMetadata> m_meta;
};

}
