// The calibration help's two choice pages.

#include "app/calibration/CalibrationChoice.h"

#include "app/animation/ViewMotion.h"
#include "app/calibration/CalibrationHelp.h"
#include "app/calibration/ColoredBackGround.h"
#include "app/calibration/InitialChoice.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/Dispatch.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"

namespace orv {

namespace {

// Holds pointers to string literals, which live as long as the program, so nothing is copied.
// There is no target for the left button because it goes on to the next position.
struct ChoiceValues {
    const char* rightHeading;
    const char* rightText;
    const char* leftTitle;
    const char* rightTitle;
    /// The position the right button goes to.
    CalibrationHelp::CalibrationOptions rightTarget;
};

/// The set-up both choice pages share, with their values.
void setUpChoice(BasicHelpBullet& page, const ChoiceValues& values)
{
    // Without an overlay the page keeps the single column and full opacity that `setUp()` left it
    // with.
    auto overlay = page.mainHelp();
    if (!overlay)
        return;
    // The page stays invisible while the overlay rearranges itself. It starts to appear after 0.4
    // s, when the 0.3 s slide of the buttons begun below has had time to end.
    page.setAlpha(0);
    std::weak_ptr<ui::View> weakPage = page.weak_from_this();
    delay(0.4, [weakPage] {
        if (auto view = weakPage.lock())
            fadeIn(*view);
    });
    overlay->topHeader()->setText("CALIBRATION");
    if (overlay->backGroundsPosition() != MainHelpOverlay::BackgroundsPostion::split)
        overlay->setBackGroundsPosition(MainHelpOverlay::BackgroundsPostion::split);
    overlay->setHexagonPosition(MainHelpOverlay::HexagonPosition::hidden);
    // Has to come before the centres are read, because it creates the right label and moves both
    // columns into place.
    page.twoColumns(values.rightHeading, values.rightText);

    auto left = overlay->leftButton();
    auto right = overlay->rightButton();
    // The label's centre is in the page's coordinates, and adding the page's own x brings it into
    // those of the view around it, where the buttons are placed. A column centred at 250 on a page
    // at 100 puts its button at 350.
    double leftCentre = centerX(*page.mainLabel()) + x(page);
    double rightCentre = centerX(*page.rightLabel()) + x(page);
    ui::View::animate(0.3, [left, right, leftCentre, rightCentre] {
        setCenterX(*left, leftCentre);
        setCenterX(*right, rightCentre);
    });
    // Weak, so that the overlay's own buttons do not keep the overlay alive.
    std::weak_ptr<MainHelpOverlay> weak = overlay;
    left->setDidTouchUpInside([weak] {
        if (auto help = weak.lock())
            help->next();
    });
    // `jumpTo()` takes the position as a number, so the order of the `CalibrationOptions` values
    // decides which page opens.
    int target = static_cast<int>(values.rightTarget);
    right->setDidTouchUpInside([weak, target] {
        if (auto help = weak.lock())
            help->jumpTo(target);
    });
    // The buttons may have been faded out by an earlier page, so both are brought back here.
    fadeIn(*right);
    fadeIn(*left);
    right->setText(values.rightTitle);
    left->setText(values.leftTitle);
    left->setStandardButtonType(StandardButton::StandArdButtonType::filled);
    overlay->secondaryColoredBackGround()->setBackgroundColor(page.secondColorBackGround());
}

}

std::shared_ptr<InitialChoice> InitialChoice::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<InitialChoice>(new InitialChoice(frame));
    page->setUp(overlay);
    return page;
}

std::string InitialChoice::mainText() const
{
    return "The iPad camera needs to be correctly focussed to achieve the best image quality. If the image you see on "
           "the screen does not appear pin sharp use this to check and correct focus.";
}

gfx::Color InitialChoice::mainColorBackGround() const
{
    return helpBlue();
}

gfx::Color InitialChoice::secondColorBackGround() const
{
    return helpBlue();
}

// Runs as the last step of `setUp()`, when the title and body labels that the column layout needs
// exist.
void InitialChoice::postSetUp()
{
    // The left column, from `title()` and `mainText()`, is about focus and leads to the next
    // position; the right one skips ahead to the choice of calibration method.
    setUpChoice(*this,
        { "Field of View",
            "It's unlikely, but data concerning the native field of view may need to be calibrated to achieve accurate "
            "results. If you are experiencing greater than slight discrepancies, you should contact us directly.",
            "Focus", "Field Of View", CalibrationHelp::CalibrationOptions::calibrationChoice });
}

std::shared_ptr<CalibrationChoice> CalibrationChoice::create(
    gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<CalibrationChoice>(new CalibrationChoice(frame));
    page->setUp(overlay);
    return page;
}

std::string CalibrationChoice::mainText() const
{
    return "This is the preferred method. For this you will need the camera you are wishing to match, set to the "
           "format you wish to reproduce, Orvane Tessel and a medium focal length lens (around 50mm).";
}

gfx::Color CalibrationChoice::mainColorBackGround() const
{
    return helpBlue();
}

gfx::Color CalibrationChoice::secondColorBackGround() const
{
    return helpYellow();
}

void CalibrationChoice::postSetUp()
{
    // Comparison is the left column and simply continues, while measurement jumps to the first of
    // its own steps.
    setUpChoice(*this,
        { "Measurement",
            "For this you will need Orvane Tessel, a medium focal length lens (around 50mm), a flat wall with about "
            "20' working distance, a measuring tape and some camera tape.",
            "Comparison", "Measurement", CalibrationHelp::CalibrationOptions::measurement1 });
}

}
