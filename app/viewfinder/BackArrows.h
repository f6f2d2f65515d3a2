#pragma once
// BackArrows: the field around a picture shrunk inside its frame, a faint burst of white back arrows on black with a
// hole cut where the picture shows.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace orv {

/// Twenty rays of ten arrows each, growing away from the centre, at one fifth opacity over black. The centred hole
/// covers the device picture (4:3) as the frame chain shrinks it by the lens scale: the view's width times the scale
/// wide. The scale is `remoteScale` when set, else the lens scale of the program's model. Every layout pass rebuilds
/// the burst and the hole. Main thread only.
class BackArrows : public ui::View {
public:
    using ScaleSource = std::function<double()>;

    /// The aspect ratio of the device camera's picture, width to height.
    static constexpr double devicePictureAspectRatio = 4.0 / 3.0;

    static std::shared_ptr<BackArrows> create(gfx::Rect frame);
    /// Reads the lens scale from the source instead of the model.
    static std::shared_ptr<BackArrows> create(gfx::Rect frame, ScaleSource);

    const std::optional<double>& remoteScale() const { return m_remoteScale; }
    /// Replaces the lens scale for the hole, or gives it back with none; the hole follows at once.
    void setRemoteScale(std::optional<double>);

    /// Rebuilds the twenty rays.
    void addArrows();
    /// Cuts the hole for the current scale.
    void updateMask();
    /// The hole of the current scale, in the view's bounds.
    gfx::Rect holeRect() const;

protected:
    BackArrows(gfx::Rect frame, ScaleSource);
    void layoutSubviews() override;

private:
    ScaleSource m_scale;
    std::optional<double> m_remoteScale;
};

/// One ray of the burst: a column of ten arrows from the middle outwards, a tenth to the whole of its width wide,
/// 10 points apart. Main thread only.
class ArrowStripe : public ui::View {
public:
    static std::shared_ptr<ArrowStripe> create(gfx::Rect frame);

protected:
    explicit ArrowStripe(gfx::Rect frame);
};

/// One white back arrow filling its bounds. Main thread only.
class BackArrow : public ui::View {
public:
    static std::shared_ptr<BackArrow> create(gfx::Rect frame);

protected:
    explicit BackArrow(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;
};

}
