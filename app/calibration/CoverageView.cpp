/*
 * Lays out the shot-size calculator and turns a distance into a framing of the figure and three
 * readouts. A button goes through jumpToCoverage, which can animate, and a pinch through
 * scaleImageForDistance, which blends neighbouring sizes. Both work out a placement with calculate
 * and apply it with scaleImage, while setCurrentDistance keeps the distance and refreshes the
 * labels. Shot distances follow from the vertical angle, so build settles the angles before the
 * limits and the first jump. Over a host that is not a DefaultViewController nothing is built.
 */
#include "app/calibration/CoverageView.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"
#include "app/animation/ViewMotion.h"
#include "app/calibration/AnimationView.h"
#include "app/calibration/GestureAnimation.h"
#include "app/calibration/WidthHeightView.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/cameraviews/FOVFUllView.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/controls/XMSegmentedControl.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/ScalarHelpers.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/TextFaces.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewfinder/FlippingLensButton.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv {

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;
constexpr double figureCenterX = CoverageView::figureWidth / 2;
// Shared by the distance, the marker and the figure, so the readouts and the picture arrive
// together in an animated jump.
constexpr double jumpSeconds = 0.4;

// A box's height and top edge, with y growing downwards. The top may be negative: wide starts 300
// units above the picture, so its centre lies at -300 + 5000 / 2 = 2200.
struct Box {
    double height;
    double top;
};

// The framing box of each size in figure units, in raw-value order.
constexpr Box boxes[] = {
    { 98, 831 },
    { 195, 831 },
    { 420, 688 },
    { 695, 680 },
    { 1307, 658 },
    { 1886, 658 },
    { 3013, 658 },
    { 5000, -300 },
};

const Box& box(CoverageView::ShotCoverage coverage)
{
    return boxes[static_cast<int>(coverage)];
}

MeasurementSystem units()
{
    return shell::GlobalSettingsiCloud::metric().get() ? MeasurementSystem::metric : MeasurementSystem::imperial;
}

// The units control reports to the calculator without keeping it alive.
class UnitsDelegate final : public XMSegmentedControlDelegate {
public:
    explicit UnitsDelegate(std::weak_ptr<CoverageView> owner)
        : m_owner(std::move(owner))
    {
    }
    void xmSegmentedControl(XMSegmentedControl&, int selectedSegment) override
    {
        if (auto owner = m_owner.lock())
            owner->unitsSegmentSelected(selectedSegment);
    }

private:
    std::weak_ptr<CoverageView> m_owner;
};

}

std::string CoverageView::title(ShotCoverage coverage, bool smallScreen)
{
    switch (coverage) {
    case ShotCoverage::ecu:
        return smallScreen ? "ECU" : "Extreme\nClose Up";
    case ShotCoverage::bcu:
        return smallScreen ? "BCU" : "Big\nClose Up";
    case ShotCoverage::cu:
        return smallScreen ? "CU" : "Close Up";
    case ShotCoverage::mcu:
        return smallScreen ? "MCU" : "Medium\nClose Up";
    case ShotCoverage::mid:
        return "Mid-Shot";
    case ShotCoverage::cowboy:
        return "Cowboy";
    case ShotCoverage::full:
        return "Full";
    case ShotCoverage::wide:
        break;
    }
    return "Wide";
}

// The table ends at full, so wide must branch off before the lookup, or its raw value 7 would
// index past the end. Its height is scaled up from full by the ratio of their boxes: 5000 / 3013 *
// 84 is about 139.4 inches.
double CoverageView::coverageHeightInches(ShotCoverage coverage)
{
    static constexpr double inches[] = { 3, 6, 9, 15, 24, 48, 84 };
    if (coverage == ShotCoverage::wide)
        return height(ShotCoverage::wide) / height(ShotCoverage::full) * coverageHeightInches(ShotCoverage::full);
    return inches[static_cast<int>(coverage)];
}

double CoverageView::height(ShotCoverage coverage)
{
    return box(coverage).height;
}

gfx::Point CoverageView::point(ShotCoverage coverage)
{
    return { figureCenterX, box(coverage).top + box(coverage).height / 2 };
}

CoverageView::CoverageAmount CoverageView::coverage(ShotCoverage coverage)
{
    return { point(coverage), height(coverage) };
}

CoverageView::Angles CoverageView::currentAngles()
{
    Angles angles;
    if (auto package = currentCameraPackage()) {
        angles.vertical = package->currentVFOV();
        angles.horizontal = package->currentHFOV();
    }
    return angles;
}

std::shared_ptr<CoverageView> CoverageView::create(gfx::Rect frame, std::shared_ptr<ui::View> videoView)
{
    return create(frame, std::move(videoView), getTopMostViewController(), currentAngles());
}

std::shared_ptr<CoverageView> CoverageView::create(gfx::Rect frame, std::shared_ptr<ui::View> videoView,
    const std::shared_ptr<ui::ViewController>& host, Angles angles)
{
    // Building is a second step because build takes weak references through shared_from_this,
    // which needs a shared_ptr to own the view already; in the constructor it would fail.
    std::shared_ptr<CoverageView> view(new CoverageView(frame));
    view->build(videoView, host, angles);
    return view;
}

CoverageView::CoverageView(gfx::Rect frame)
    : ui::View(frame)
{
}

void CoverageView::build(
    const std::shared_ptr<ui::View>& videoView, const std::shared_ptr<ui::ViewController>& host, Angles angles)
{
    // A null host fails the cast as well. Returning here leaves the parts null and the angles and
    // limits at their starting values.
    auto screen = std::dynamic_pointer_cast<DefaultViewController>(host);
    if (!screen)
        return;
    std::weak_ptr<CoverageView> weak = std::static_pointer_cast<CoverageView>(shared_from_this());
    if (auto background = screen->view()->backgroundColor())
        setBackgroundColor(*background);

    m_everythingHolder = ui::View::create(screen->everythingHolder() ? screen->everythingHolder()->frame() : bounds());
    addSubview(m_everythingHolder);

    m_bottomMenu = ui::View::create({ 0, 0, width(*m_everythingHolder), 40 });
    m_everythingHolder->addSubview(m_bottomMenu);
    placeAtBottom(*m_bottomMenu);

    m_animationView = AnimationView::create();
    m_animationView->update = [weak](double value) {
        if (auto self = weak.lock())
            self->setCurrentDistance(value);
    };
    addSubview(m_animationView);

    if (videoView) {
        m_croppingView = ui::View::create(videoView->frame());
    } else {
        // Without a live picture to stand on, the frame lies below the title band and above the width readout,
        // in the shape of the set-up's picture.
        double bottom = y(*m_bottomMenu) - 30;
        // The 30 points kept above the menu leave room for the 20-point width readout. The lower
        // bound of 1 keeps the height positive when the holder is too short.
        m_croppingView
            = ui::View::create({ 0, topBarHeight, width(*m_everythingHolder), std::max(bottom - topBarHeight, 1.0) });
        auto package = currentCameraPackage();
        resizeForAspectRatio(
            *m_croppingView, package && package->currentCamera() ? package->sensorAspectRatio() : 16.0 / 9);
    }
    m_croppingView->setBackgroundColor(gfx::Color::fromHex(0x67C2C1));
    m_croppingView->setClipsToBounds(true);
    m_everythingHolder->addSubview(m_croppingView);

    m_imageView = ui::ImageView::create();
    auto path = pf::Bundle::main()->pathForResource("images/coverageDeer.png");
    if (auto picture = gfx::Image::readFile(path); !picture.isError() && picture.value().size().width > 0) {
        // The picture's points are taken as figure units: its width spans the figure's full width.
        auto& image = picture.value();
        // A smaller scale gives more points: a picture 1837 points wide at scale 2 gets 2 * 1837 /
        // 3674 = 1 and becomes 3674 points wide, which is what the box table expects.
        auto units = image.withScale(image.scale() * image.size().width / figureWidth);
        m_imageView->setImage(units);
        m_imageView->setFrame({ 0, 0, units.size().width, units.size().height });
    }
    m_croppingView->addSubview(m_imageView);
    centerInSuperView(*m_imageView);

    m_pinch = GestureAnimation::create(80, GestureAnimation::GestureType::pinch);
    m_croppingView->addSubview(m_pinch);
    setBottomY(*m_pinch, orv::height(*m_croppingView) - 1);
    setX(*m_pinch, 5);

    m_heightLabel = WidthHeightView::create({ 0, 0, 150, 20 });
    m_everythingHolder->addSubview(m_heightLabel);
    rotate(*m_heightLabel, 90);
    setCenterY(*m_heightLabel, centerY(*m_croppingView));
    setCenterX(*m_heightLabel, rightX(*m_croppingView) + 10);
    m_heightLabel->setLength("7\"");

    m_widthLabel = WidthHeightView::create({ 0, 0, 150, 20 });
    m_everythingHolder->addSubview(m_widthLabel);
    horizontallyCenterInSuperView(*m_widthLabel);
    m_widthLabel->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
    makeRounded(*m_widthLabel);
    // Sits 5 points under the picture, but at least 25 above the menu's top. With that top at 350,
    // a picture ending at 300 puts it at 305, while one ending at 345 holds it at 325, over the
    // picture.
    setY(*m_widthLabel, std::min(y(*m_bottomMenu) - 25, bottomY(*m_croppingView) + 5));
    m_widthLabel->setLength("15\"");

    // The picture frame lies in the holder; the caption and the distance stand on its top edge in this view.
    double pictureTop = y(*m_everythingHolder) + y(*m_croppingView);
    double middle = bounds().size.width / 2;
    auto caption = StandardLabel::create({ 0, 0, 150, 40 }, 15, gfx::TextAlignment::right);
    caption->setTextColor(gfx::Color::lightGray());
    caption->setText("Camera to subject");
    addSubview(caption);
    setRightX(*caption, middle - 5);
    setBottomY(*caption, pictureTop);

    m_distanceLabel = StandardLabel::create({ 0, 0, 150, 40 }, 20, gfx::TextAlignment::left);
    m_distanceLabel->setTextColor(hilightBlue());
    addSubview(m_distanceLabel);
    setX(*m_distanceLabel, middle + 5);
    setBottomY(*m_distanceLabel, pictureTop);

    // An angle a lens cannot have (a set-up without a sensor size or focal length) would put every shot size at
    // no distance or none at all; the calculator then keeps its starting angles.
    auto usable = [](double degrees) { return degrees > 0 && degrees < 180; };
    if (usable(angles.vertical))
        m_vfov = angles.vertical;
    if (usable(angles.horizontal))
        m_fov = angles.horizontal;
    // These limits are computed from m_vfov and so must follow it. They bound the pinch: at 50
    // degrees they run from about 3.2 to 149.5 inches.
    m_minDistance = distance(ShotCoverage::ecu);
    m_maxDistance = distance(ShotCoverage::wide);

    m_littleLine = PlainIcon::create({ 0, 0, 8, 8 }, SimpleButtonType::arrowView, gfx::Color::lightGray());
    m_bottomMenu->addSubview(m_littleLine);
    setY(*m_littleLine, orv::height(*m_bottomMenu) - 4);

    addPinch();
    addButtons();
    addCloseAndUnits();

    auto lens = FlippingLensButton::create({ 0, 0, 100, 40 }, FlippingLensButton::Variant::full);
    addSubview(lens);
    setX(*lens, leftInset());
    setY(*lens, 0);

    // Comes last, since it needs the angles for the distance, the buttons for the marker's
    // position and the labels for the readouts. It is not animated, so the view fades in already
    // framed.
    jumpToCoverage(ShotCoverage::mcu, false);
    fadeInFromInvisible(*this);
}

void CoverageView::addPinch()
{
    std::weak_ptr<CoverageView> weak = std::static_pointer_cast<CoverageView>(shared_from_this());
    m_pinchStartDistance = m_currentDistance;
    auto recognizer = ui::PinchGestureRecognizer::create();
    recognizer->addAction([weak](ui::GestureRecognizer& gesture) {
        auto self = weak.lock();
        if (!self)
            return;
        auto& pinch = static_cast<ui::PinchGestureRecognizer&>(gesture);
        if (pinch.state() == ui::GestureState::began) {
            // The gesture's scale counts from its start, so each change is worked out from the
            // distance held at that moment; using the latest distance instead would compound the
            // zoom.
            self->m_pinchStartDistance = self->m_currentDistance;
            if (self->m_pinch && self->m_pinch->alpha() > 0)
                self->removePinchHint();
        }
        if (pinch.state() != ui::GestureState::began && pinch.state() != ui::GestureState::changed)
            return;
        if (pinch.scale() <= 0)
            return;
        // Spreading the fingers brings the camera nearer: from 40 inches a scale of 2 gives 20.
        // The clamp on the next line keeps the result within the sizes that scaleImageForDistance
        // can blend.
        double d = self->m_pinchStartDistance / pinch.scale();
        d = std::max(std::min(d, self->m_maxDistance), self->m_minDistance);
        self->scaleImageForDistance(d);
    });
    m_croppingView->addGestureRecognizer(recognizer);
    m_croppingView->setUserInteractionEnabled(true);
}

void CoverageView::addButtons()
{
    std::weak_ptr<CoverageView> weak = std::static_pointer_cast<CoverageView>(shared_from_this());
    // One eighth for each entry of allCases, laid edge to edge. scaleImageForDistance relies on
    // this: moving the marker by one button width takes it to the next button's centre.
    double buttonWidth = width(*m_bottomMenu) / 8;
    bool small = isIphone6OrSmaller();
    for (auto size : allCases) {
        auto button = StandardButton::create(
            { 0, 0, buttonWidth, 30 }, title(size, small), appColor(), StandardButton::StandArdButtonType::outlined);
        button->fontSize(12);
        m_bottomMenu->addSubview(button);
        addBorder(*button, gfx::Color::clear(), 1);
        button->multipleLines();
        makeRounded(*button);
        verticallyCenterInSuperView(*button);
        setX(*button, buttonWidth * static_cast<int>(size));
        button->setDidTouchUpInside([weak, size] {
            auto self = weak.lock();
            if (!self)
                return;
            self->removePinchHint();
            self->jumpToCoverage(size, true);
        });
        // Appended in allCases order, so a button's index equals its size's raw value, which
        // buttonCenterX and the marker code depend on.
        m_buttons.push_back(button);
    }
}

void CoverageView::addCloseAndUnits()
{
    std::weak_ptr<CoverageView> weak = std::static_pointer_cast<CoverageView>(shared_from_this());
    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    addSubview(close);
    setRightX(*close, bounds().size.width - safeArea().right - (isIpad() ? 10 : 0));
    setY(*close, 0);
    close->setDidTouchUpInside([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Closing the calculator closes the diagram that holds it, back to the screen beneath.
        if (auto host = self->superview())
            fadeOutAndRemove(host->shared_from_this());
    });
    m_closeButton = close;

    if (isIphone6OrSmaller()) {
        auto units = StandardButton::create(
            { 0, 0, 60, 30 }, "UNITS", appColor(), StandardButton::StandArdButtonType::outlined);
        units->setDidTouchUpInside([weak] {
            if (auto self = weak.lock())
                self->flipUnits();
        });
        m_unitsControl = units;
    } else {
        auto segments = XMSegmentedControl::create(
            { 0, 0, 120, 30 }, std::vector<std::string> { "Feet", "Meters" }, XMSelectedItemHighlightStyle::background);
        segments->setFont(uiFont(shell::defaultFont(13)));
        segments->setHighlightColor(appColor());
        segments->setTint(appColor());
        segments->setHighlightTint(gfx::Color::black());
        segments->setBackgroundColor(gfx::Color::darkGray().withAlpha(0.5));
        makeRounded(*segments);
        // Shows the stored choice before the delegate is attached, so this selection cannot come
        // back as a press.
        segments->setSelectedSegment(shell::GlobalSettingsiCloud::metric().get() ? 1 : 0);
        segments->delegate = std::make_shared<UnitsDelegate>(weak);
        m_unitsControl = segments;
    }
    addSubview(m_unitsControl);
    setRightX(*m_unitsControl, x(*close) - 10);
    setCenterY(*m_unitsControl, centerY(*close));
}

// The hint fades away but m_pinch stays set, which is why the pinch handler looks at its alpha
// before fading it again.
void CoverageView::removePinchHint()
{
    if (m_pinch)
        fadeOutAndRemove(m_pinch);
}

// Half the height over the tangent of half the angle: at 50 degrees, 15 inches need 15 / (2 *
// 0.4663), about 16.1 inches. The angle must lie strictly between 0 and 180 degrees.
double CoverageView::distanceToCoverHeight(double height) const
{
    return height / (2 * std::tan(m_vfov / 2 * radiansPerDegree));
}

// The inverse of distanceToCoverHeight, with the angle as an argument so that it serves for height
// and width alike: 16.1 inches at 50 degrees gives about 15 again.
double CoverageView::coverageWidth(double distance, double fieldOfView)
{
    return 2 * distance * std::tan(fieldOfView / 2 * radiansPerDegree);
}

double CoverageView::distance(ShotCoverage coverage) const
{
    return distanceToCoverHeight(coverageHeightInches(coverage));
}

// The figure's height cancels, so the scale is the frame's height over the box's: a 347.5-point
// frame on the 695-unit mcu box gives 0.5. The offset leads from the figure's centre to the box's
// centre, in frame points; its x is 0 for a 3674-wide figure. An empty box or figure yields scale
// 1 and no offset.
CoverageView::ImageMovement CoverageView::calculate(const CoverageAmount& amount) const
{
    auto figure = m_imageView ? m_imageView->bounds().size : gfx::Size {};
    double frameHeight = m_croppingView ? orv::height(*m_croppingView) : 0;
    ImageMovement movement;
    if (amount.height <= 0 || figure.height <= 0)
        return movement;
    movement.scale = (figure.height / amount.height) * (frameHeight / figure.height);
    movement.offset = { (amount.point.x - figure.width / 2) * movement.scale,
        (amount.point.y - figure.height / 2) * movement.scale };
    return movement;
}

// Shifting the figure's centre against the offset brings the box's centre to the middle of the
// frame. Scaling goes through the transform and so leaves bounds alone, which calculate reads as
// the unscaled size.
void CoverageView::scaleImage(const ImageMovement& amount, bool animated)
{
    if (!m_imageView || !m_croppingView)
        return;
    auto view = m_imageView;
    gfx::Point center { width(*m_croppingView) / 2 - amount.offset.x,
        orv::height(*m_croppingView) / 2 - amount.offset.y };
    auto apply = [view, amount, center] {
        view->setTransform(gfx::AffineTransform::scaling(amount.scale, amount.scale));
        view->setCenter(center);
    };
    if (animated)
        orv::animate(*view, jumpSeconds, 0, UIPropertyEasing::easeOutCubic(), apply);
    else
        apply();
}

// Mixes the boxes of the two sizes around d linearly. At 50 degrees, about 12.9 inches covers 12
// inches, halfway between cu (9) and mcu (15), so t is 0.5, the box is 557.5 units high and its
// centre lies at y = 962.75. Callers must not pass less than the ecu distance, which would match
// no pair and be framed as wide.
void CoverageView::scaleImageForDistance(double d)
{
    setCurrentDistance(d);
    for (int k = 0; k < 7; ++k) {
        auto near = static_cast<ShotCoverage>(k);
        auto far = static_cast<ShotCoverage>(k + 1);
        double lo = distance(near);
        double hi = distance(far);
        // Half-open ranges give a distance on a boundary to the one pair that starts there. The
        // wide distance starts none and is handled after the loop.
        if (!(lo <= d && d < hi))
            continue;
        double t = (d - lo) / (hi - lo);
        CoverageAmount amount;
        amount.height = height(near) + (height(far) - height(near)) * t;
        amount.point = { point(near).x + (point(far).x - point(near).x) * t,
            point(near).y + (point(far).y - point(near).y) * t };
        if (m_littleLine && k < static_cast<int>(m_buttons.size()))
            setCenterX(*m_littleLine, buttonCenterX(k) + t * width(*m_buttons[k]));
        scaleImage(calculate(amount));
        return;
    }
    if (m_littleLine && !m_buttons.empty())
        setCenterX(*m_littleLine, buttonCenterX(static_cast<int>(ShotCoverage::wide)));
    scaleImage(calculate(coverage(ShotCoverage::wide)));
}

void CoverageView::jumpToCoverage(ShotCoverage target, bool animate)
{
    if (!m_animationView)
        return;
    // Sets the starting value outside the animation block, so the run begins at the present
    // distance, which a pinch may have changed since the last jump.
    m_animationView->setDistance(m_currentDistance);
    double goal = distance(target);
    auto driver = m_animationView;
    auto marker = m_littleLine;
    double markerX = buttonCenterX(static_cast<int>(target));
    ui::View::animate(
        animate ? jumpSeconds : 0, 0, MediaTimingFunction::easeOutCubic().timing(), [driver, marker, goal, markerX] {
            driver->setDistance(goal);
            if (marker)
                setCenterX(*marker, markerX);
        });
    // The figure has its own animation of the same length, also ease-out cubic, to keep step with
    // the distance.
    scaleImage(calculate(coverage(target)), animate);
}

double CoverageView::buttonCenterX(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_buttons.size()))
        return 0;
    return centerX(*m_buttons[index]);
}

void CoverageView::setCurrentDistance(double distance)
{
    m_currentDistance = distance;
    updateLabels();
}

// build makes the three labels in one go, so checking one covers the rest. The stored distance
// stays in inches and is converted for display only, so switching units does not move the figure.
void CoverageView::updateLabels()
{
    if (!m_heightLabel)
        return;
    auto system = units();
    m_heightLabel->setLength(inchesToAppropriateLength(coverageWidth(m_currentDistance, m_vfov), system));
    m_widthLabel->setLength(inchesToAppropriateLength(coverageWidth(m_currentDistance, m_fov), system));
    m_distanceLabel->setText(inchesToAppropriateLength(m_currentDistance, system));
}

// The index follows the order of the labels, "Feet" then "Meters". The setting is written first,
// because updateLabels reads it back through units.
void CoverageView::unitsSegmentSelected(int segment)
{
    shell::GlobalSettingsiCloud::metric().set(segment == 1);
    updateLabels();
}

void CoverageView::flipUnits()
{
    shell::GlobalSettingsiCloud::metric().set(!shell::GlobalSettingsiCloud::metric().get());
    updateLabels();
}

void openShotSizeCalculator(FOVFUllView& diagram)
{
    auto host = getTopMostViewController();
    if (!host)
        return;
    // The diagram becomes the calculator's superview, which is what the calculator's close button
    // fades out and removes.
    diagram.addSubview(
        CoverageView::create(host->view()->bounds(), diagram.videoView(), host, CoverageView::currentAngles()));
}

}
