#pragma once
// CoverageView: the shot-size calculator, which shows how a standing figure is framed at eight shot sizes, how far
// the camera stands for each, and how tall and wide the framed area is there.

#include "platform/graphics/Point.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class ImageView;
class ViewController;
}

namespace orv {

class AnimationView;
class FOVFUllView;
class GestureAnimation;
class PlainIcon;
class StandardButton;
class StandardLabel;
class WidthHeightView;

/// A full-screen view laid over the angle-of-view diagram. Lengths are inches, angles degrees; the angles of the
/// set-up are read once, when it is built. The figure is placed in "figure units": the picture's own points with
/// its width taken as 3674 units, so its centre line lies at x = 1837 whatever the picture's resolution. The only
/// value it stores is the unit choice (the synced setting "metric"). Main thread only.
class CoverageView : public ui::View {
public:
    enum class ShotCoverage { ecu = 0, bcu = 1, cu = 2, mcu = 3, mid = 4, cowboy = 5, full = 6, wide = 7 };
    static constexpr std::array<ShotCoverage, 8> allCases { ShotCoverage::ecu, ShotCoverage::bcu, ShotCoverage::cu,
        ShotCoverage::mcu, ShotCoverage::mid, ShotCoverage::cowboy, ShotCoverage::full, ShotCoverage::wide };

    /// A framing box in figure units: its centre and its height.
    struct CoverageAmount {
        gfx::Point point;
        double height { 0 };
    };
    /// A placement of the figure in the picture frame.
    struct ImageMovement {
        gfx::Point offset;
        double scale { 1 };
    };
    /// The set-up's angles of view in degrees.
    struct Angles {
        double vertical { 50 };
        double horizontal { 50 };
    };

    /// The button text; on a small screen the four closest sizes are abbreviated.
    static std::string title(ShotCoverage, bool smallScreen);
    /// The height of the world, in inches, that the size frames.
    static double coverageHeightInches(ShotCoverage);
    /// The framing box's height in figure units.
    static double height(ShotCoverage);
    static gfx::Point point(ShotCoverage);
    static CoverageAmount coverage(ShotCoverage);
    /// The width of the figure picture in figure units.
    static constexpr double figureWidth = 3674;

    /// Built over the top-most screen, which must be a base screen (else the view stays empty), with the angles of
    /// the set-up in use; `videoView`'s frame becomes the picture frame.
    static std::shared_ptr<CoverageView> create(gfx::Rect frame, std::shared_ptr<ui::View> videoView);
    /// The same over a given screen with given angles.
    static std::shared_ptr<CoverageView> create(
        gfx::Rect frame, std::shared_ptr<ui::View> videoView, const std::shared_ptr<ui::ViewController>& host, Angles);
    /// The set-up's angles; the defaults when no set-up is loaded.
    static Angles currentAngles();

    /// The distance, in inches, at which the vertical angle frames `height` inches.
    double distanceToCoverHeight(double height) const;
    /// The extent framed at `distance` by an angle of `fieldOfView` degrees.
    static double coverageWidth(double distance, double fieldOfView);
    /// The distance of a shot size.
    double distance(ShotCoverage) const;
    /// The placement that fills the picture frame with the box.
    ImageMovement calculate(const CoverageAmount&) const;
    void scaleImage(const ImageMovement&, bool animated = false);
    /// Makes the distance current and frames the figure for it, blending between the two sizes around it.
    void scaleImageForDistance(double distance);
    void jumpToCoverage(ShotCoverage, bool animate = true);
    /// Rewrites the three readouts from the current distance.
    void updateLabels();
    /// The units control's press: 1 is metric, 0 feet and inches.
    void unitsSegmentSelected(int segment);
    /// The small screens' "UNITS" button: flips the units.
    void flipUnits();

    double vfov() const { return m_vfov; }
    double fov() const { return m_fov; }
    double minDistance() const { return m_minDistance; }
    double maxDistance() const { return m_maxDistance; }
    double currentDistance() const { return m_currentDistance; }
    void setCurrentDistance(double);

    const std::shared_ptr<ui::View>& croppingView() const { return m_croppingView; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<ui::View>& everythingHolder() const { return m_everythingHolder; }
    const std::shared_ptr<ui::View>& bottomMenu() const { return m_bottomMenu; }
    const std::shared_ptr<AnimationView>& animationView() const { return m_animationView; }
    const std::vector<std::shared_ptr<StandardButton>>& buttons() const { return m_buttons; }
    const std::shared_ptr<StandardLabel>& distanceLabel() const { return m_distanceLabel; }
    const std::shared_ptr<WidthHeightView>& heightLabel() const { return m_heightLabel; }
    const std::shared_ptr<WidthHeightView>& widthLabel() const { return m_widthLabel; }
    const std::shared_ptr<PlainIcon>& littleLine() const { return m_littleLine; }
    const std::shared_ptr<GestureAnimation>& pinch() const { return m_pinch; }
    const std::shared_ptr<ui::View>& closeButton() const { return m_closeButton; }
    /// The segmented control, or the "UNITS" button on a small screen.
    const std::shared_ptr<ui::View>& unitsControl() const { return m_unitsControl; }

protected:
    explicit CoverageView(gfx::Rect frame);
    void build(const std::shared_ptr<ui::View>& videoView, const std::shared_ptr<ui::ViewController>& host, Angles);

private:
    void addButtons();
    void addCloseAndUnits();
    void addPinch();
    void removePinchHint();
    double buttonCenterX(int index) const;

    std::shared_ptr<ui::View> m_croppingView;
    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<ui::View> m_everythingHolder;
    std::shared_ptr<ui::View> m_bottomMenu;
    double m_vfov { 50 };
    double m_fov { 50 };
    double m_minDistance { 0 };
    double m_maxDistance { 100 };
    double m_currentDistance { 50 };
    double m_pinchStartDistance { 50 };
    std::shared_ptr<AnimationView> m_animationView;
    std::vector<std::shared_ptr<StandardButton>> m_buttons;
    std::shared_ptr<StandardLabel> m_distanceLabel;
    std::shared_ptr<WidthHeightView> m_heightLabel;
    std::shared_ptr<WidthHeightView> m_widthLabel;
    std::shared_ptr<PlainIcon> m_littleLine;
    std::shared_ptr<GestureAnimation> m_pinch;
    std::shared_ptr<ui::View> m_closeButton;
    std::shared_ptr<ui::View> m_unitsControl;
};

/// The diagram's way into the calculator: lays a calculator over the diagram, built over the top-most screen with
/// the diagram's video view; nothing without a top-most screen.
void openShotSizeCalculator(FOVFUllView& diagram);

}
