#pragma once
// FOVFUllView: the full-screen angle-of-view diagram: the current camera's angle as a white wedge over the outlines
// of six lens classes, with its figure, the focal length, help and the way into the shot-size calculator.

#include "app/cameraviews/FOVOval.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orv {

class StandardLabel;

/// Reads the set-up in use once, when made. Closing it fades it out and removes it. Main thread only.
class FOVFUllView : public ui::View {
public:
    /// The lens classes, from telephoto to fish-eye, with the full angle at which each ends and the one at whose
    /// half its name is written.
    enum class Fovs { telephoto = 0, long_ = 1, normal = 2, mediumWide = 3, wide = 4, fish = 5 };
    static std::string title(Fovs);
    static double upper(Fovs);
    static double center(Fovs);

    /// The filled wedge of the current angle: the one wedge view of the program.
    using FOVOval = orv::FOVOval;

    /// One class's outline, its names inside its ring and its end angle outside it.
    class DescriptiveFOVOval : public ui::View {
    public:
        static std::shared_ptr<DescriptiveFOVOval> create(gfx::Rect frame, Fovs);
        Fovs fov() const { return m_fov; }
        /// One name (inner) or figure (outer) on the ray at `angle` degrees of rotation from the horizontal bar.
        void addLabel(bool inner, const std::string& title, double angle, gfx::TextAlignment alignment);

    protected:
        DescriptiveFOVOval(gfx::Rect frame, Fovs fov)
            : View(frame)
            , m_fov(fov)
        {
        }
        bool drawsContent() const override { return true; }
        void draw(gfx::GraphicsContext&, gfx::Rect) override;

    private:
        Fovs m_fov;
    };

    /// `openCalculator` is asked to open the shot-size calculator over the diagram when its thumbnail is tapped.
    static std::shared_ptr<FOVFUllView> create(
        gfx::Rect frame, std::shared_ptr<ui::View> videoView, std::function<void(FOVFUllView&)> openCalculator = {});

    const std::shared_ptr<StandardLabel>& angleLabel() const { return m_angleLabel; }
    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::shared_ptr<FOVOval>& fovView() const { return m_fovView; }
    const std::shared_ptr<ui::View>& videoView() const { return m_videoView; }
    void showHelp();

protected:
    explicit FOVFUllView(gfx::Rect frame)
        : View(frame)
    {
    }

private:
    void build(std::function<void(FOVFUllView&)> openCalculator);

    std::shared_ptr<StandardLabel> m_angleLabel;
    std::shared_ptr<StandardLabel> m_lensLabel;
    std::shared_ptr<FOVOval> m_fovView;
    std::shared_ptr<ui::View> m_videoView;
};

}
