#pragma once
// SimpleFOVExportView: the compact field-of-view badge, the half disc over one line of focal length and angle.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace orv {

class PhotoMetadata;
class StandardLabel;

/// The frame gives the width; the height follows (170 by 130 for a 170-point frame). Main thread only.
class SimpleFOVExportView : public ui::View {
public:
    /// The half disc with a back colour of its own, dark grey at first.
    class FOVOval : public ui::View {
    public:
        static std::shared_ptr<FOVOval> create(gfx::Rect frame);
        double fov() const { return m_fov; }
        void setFov(double);
        gfx::Color backGroundSweepColor() const { return m_backGroundSweepColor; }
        void setBackGroundSweepColor(gfx::Color);

    protected:
        explicit FOVOval(gfx::Rect frame);
        bool drawsContent() const override { return true; }
        void draw(gfx::GraphicsContext&, gfx::Rect) override;

    private:
        double m_fov { 50 };
        gfx::Color m_backGroundSweepColor;
    };

    /// `lens` and `fontSize` are accepted and leave the badge unchanged.
    static std::shared_ptr<SimpleFOVExportView> create(
        gfx::Rect frame, const PhotoMetadata& meta, bool lens = true, double fontSize = 40);

    const std::shared_ptr<StandardLabel>& fovLabel() const { return m_fovLabel; }
    const std::shared_ptr<FOVOval>& fovOval() const { return m_fovOval; }

protected:
    SimpleFOVExportView(gfx::Rect frame, const PhotoMetadata& meta);

private:
    std::shared_ptr<StandardLabel> m_fovLabel;
    std::shared_ptr<FOVOval> m_fovOval;
};

}
