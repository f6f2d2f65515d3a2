#pragma once
// BackArrows: the field around a picture shrunk inside its frame, a faint burst of white back arrows on black with a
// hole cut where the picture shows.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

/// Twenty rays of ten arrows each, growing away from the centre, at one fifth opacity over black. The centred hole
/// covers the device picture (4:3) as the frame chain shrinks it by the lens scale: the view's width times the scale
/// wide. The scale is `remoteScale` when set, else the lens scale of the program's model. The view draws the burst
/// and the hole itself, in one picture: two hundred arrow views, each ray a translucent group turned about the
/// centre, took the window's first frame the better part of a hundred milliseconds. Every layout pass draws them
/// again. Main thread only.
class BackArrows : public ui::View {
public:
    using ScaleSource = std::function<double()>;

    /// The aspect ratio of the device camera's picture, width to height.
    static constexpr double devicePictureAspectRatio = 4.0 / 3.0;
    /// The rays of the burst, each turned a twentieth of a turn from the one before.
    static constexpr int rays = 20;
    /// The arrows of a ray, from the middle outwards, a tenth to the whole of the ray's width wide, 10 points apart.
    static constexpr int arrowsPerRay = 10;

    static std::shared_ptr<BackArrows> create(gfx::Rect frame);
    /// Reads the lens scale from the source instead of the model.
    static std::shared_ptr<BackArrows> create(gfx::Rect frame, ScaleSource);

    const std::optional<double>& remoteScale() const { return m_remoteScale; }
    /// Replaces the lens scale for the hole, or gives it back with none; the hole follows at once.
    void setRemoteScale(std::optional<double>);

    /// Draws the burst again.
    void addArrows();
    /// Cuts the hole for the current scale.
    void updateMask();
    /// The hole of the current scale, in the view's bounds.
    gfx::Rect holeRect() const;
    /// Where the arrows of one ray lie before it is turned: a column as wide as a tenth of the view is wide and as
    /// tall as the view is wide, centred on the view's centre, the arrows from the middle downwards.
    std::vector<gfx::Rect> rayArrows() const;

protected:
    BackArrows(gfx::Rect frame, ScaleSource);
    void layoutSubviews() override;
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    ScaleSource m_scale;
    std::optional<double> m_remoteScale;
};

}
