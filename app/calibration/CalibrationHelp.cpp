// The calibration help: its positions, the rectangles of its pages, its back rules and its instruction boxes.

#include "app/calibration/CalibrationHelp.h"

#include "app/calibration/CalibrationChoice.h"
#include "app/calibration/CalibrationHelpProtocol.h"
#include "app/calibration/Focus1.h"
#include "app/calibration/Focus2.h"
#include "app/calibration/HelpTextBoxMeasurement.h"
#include "app/calibration/HelpTextBoxWithClose.h"
#include "app/calibration/Hexagons.h"
#include "app/calibration/InitialChoice.h"
#include "app/calibration/Measurement.h"
#include "app/calibration/Measurement1.h"
#include "app/calibration/Measurement2.h"
#include "app/calibration/TweakFocus.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

namespace {

/// The ten positions and one more: the paging ignores indexes from here up.
constexpr int pageCount = 11;
constexpr double pageHeight = 500;

}

std::optional<CalibrationHelp::CalibrationOptions> CalibrationHelp::optionFromRawValue(int value)
{
    if (value < 0 || value > 9)
        return std::nullopt;
    return static_cast<CalibrationOptions>(value);
}

std::shared_ptr<CalibrationHelp> CalibrationHelp::create(
    gfx::Rect frame, gfx::Color initialColor, const std::string& title)
{
    auto wizard = std::shared_ptr<CalibrationHelp>(new CalibrationHelp(frame));
    wizard->construct(initialColor, title);
    return wizard;
}

CalibrationHelp::CalibrationHelp(gfx::Rect frame)
    : MainHelpOverlay(frame)
{
}

gfx::Rect CalibrationHelp::mainBulletFrame() const
{
    return { 80, y(*hexagon()), 0.45 * width(*this), pageHeight };
}

gfx::Rect CalibrationHelp::mainBulletFrameRight() const
{
    return mainBulletFrame();
}

gfx::Rect CalibrationHelp::splitWidthFrame() const
{
    return { 50, y(*hexagon()), width(*this) - 100, pageHeight };
}

gfx::Rect CalibrationHelp::boxFrame() const
{
    return { 0, helpMenuHeight, width(*this), height(*this) - helpMenuHeight };
}

void CalibrationHelp::postSetup()
{
    setNumberHelpPages(pageCount);
    loadNextHelp();
}

void CalibrationHelp::fieldOfView()
{
    if (auto watcher = delegate())
        watcher->comparisonStepStarted();
    auto self = std::static_pointer_cast<MainHelpOverlay>(shared_from_this());
    auto box = HelpTextBoxWithClose::create(boxFrame(), self);
    if (auto holder = superview())
        holder->addSubview(box);
    setCurrentHelp(box);
}

void CalibrationHelp::measurement()
{
    if (auto watcher = delegate())
        watcher->measurementStepStarted();
    auto self = std::static_pointer_cast<MainHelpOverlay>(shared_from_this());
    auto box = HelpTextBoxMeasurement::create(boxFrame(), self);
    if (auto holder = superview())
        holder->addSubview(box);
    setCurrentHelp(box);
}

void CalibrationHelp::loadNextHelp()
{
    auto position = optionFromRawValue(currentPosition());
    if (!position)
        return;
    auto self = std::static_pointer_cast<MainHelpOverlay>(shared_from_this());
    std::shared_ptr<BasicHelpBullet> page;
    switch (*position) {
    case CalibrationOptions::helpTextBoxWithClose:
        fieldOfView();
        return;
    case CalibrationOptions::helpTextBoxMeasurement:
        measurement();
        return;
    case CalibrationOptions::initialChoice:
        page = InitialChoice::create(splitWidthFrame(), self);
        break;
    case CalibrationOptions::focus1:
        page = Focus1::create(mainBulletFrame(), self);
        break;
    case CalibrationOptions::focus2:
        page = Focus2::create(mainBulletFrame(), self);
        break;
    case CalibrationOptions::tweakFocus:
        page = TweakFocus::create(mainBulletFrame(), self);
        break;
    case CalibrationOptions::calibrationChoice:
        page = CalibrationChoice::create(splitWidthFrame(), self);
        break;
    case CalibrationOptions::measurement:
        page = Measurement::create(mainBulletFrameRight(), self);
        break;
    case CalibrationOptions::measurement1:
        page = Measurement1::create(mainBulletFrameRight(), self);
        break;
    case CalibrationOptions::measurement2:
        page = Measurement2::create(mainBulletFrameRight(), self);
        break;
    }
    addSubview(page);
    setCurrentHelp(page);
}

void CalibrationHelp::backTouched()
{
    auto position = optionFromRawValue(currentPosition());
    if (!position)
        return;
    switch (*position) {
    case CalibrationOptions::initialChoice:
        if (auto watcher = delegate())
            watcher->calibrationHelpFinished();
        return;
    case CalibrationOptions::calibrationChoice:
        jumpTo(0);
        return;
    case CalibrationOptions::measurement:
        jumpTo(static_cast<int>(CalibrationOptions::calibrationChoice));
        return;
    default:
        jumpTo(currentPosition() - 1);
        return;
    }
}

}
