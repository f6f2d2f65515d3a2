/*
 * Measures a lens in two readings of the same rectangle and turns them into one factor. Loading
 * builds the preview, the rectangle overlay and the stage button; `m_withLens` then decides what a
 * press of that button means. The first press keeps the rectangle's share in `m_initialProp`, the
 * second divides it by the current share and shows the outcome in an alert. From there the user
 * saves, which stores the factor and leaves the screen, or goes back to the first stage.
 */
#include "app/calibration/CalibrateLensViewController.h"

#include "app/alerts/AlertView.h"
#include "app/calibration/FOVHelp.h"
#include "app/cameraviews/RectangleDraw.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/NumberTexts.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/NavigationController.h"

#include <cmath>

namespace orv {

std::shared_ptr<CalibrateLensViewController> CalibrateLensViewController::create()
{
    return std::shared_ptr<CalibrateLensViewController>(new CalibrateLensViewController());
}

CalibrateLensViewController::~CalibrateLensViewController() = default;

std::optional<double> CalibrateLensViewController::magnification(double withLensProp, double withoutLensProp)
{
    double value = withLensProp / withoutLensProp;
    // Written as a negated test so that NaN, which fails each comparison, is refused along with
    // zero and negative shares. The finite check catches a quotient that overflows.
    if (!(withLensProp > 0 && withoutLensProp > 0) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void CalibrateLensViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    addPreview(false);
    m_rectangleDraw = LensRectangularDraw::create(overlayFrame());
    addOverlay(m_rectangleDraw);
    addCamera();
    addTopBar();
    addButtons();
    setupVision();
    addHelp(AddLensHelp::create(view()->bounds()));
}

// Must follow `addTopBar()` in `viewDidLoad()`, since the button goes into `m_topMenu` and is
// placed by its width.
void CalibrateLensViewController::addButtons()
{
    m_nextButton = StandardButton::create({ 0, 0, 100, 30 }, "NEXT", appColor());
    m_topMenu->addSubview(m_nextButton);
    setRightX(*m_nextButton, orv::width(*m_topMenu) - 20);
    makeRounded(*m_nextButton);
    verticallyCenterInSuperView(*m_nextButton);
    // The controller owns the button and the button owns this closure, so a strong reference would
    // keep the controller alive for good.
    std::weak_ptr<CalibrateLensViewController> weak = self<CalibrateLensViewController>();
    m_nextButton->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->nextStage();
    });
}

// The old first reading stays in `m_initialProp` until the next press overwrites it.
void CalibrateLensViewController::firstStage()
{
    m_withLens = true;
    m_nextButton->setCustomColor(appColor());
    m_nextButton->setText("NEXT");
}

void CalibrateLensViewController::nextStage()
{
    if (m_withLens) {
        m_initialProp = m_rectangleDraw->rectangleProp();
        m_withLens = false;
        m_nextButton->setText("DONE");
        m_nextButton->setCustomColor(puffinBeak());
        return;
    }
    std::weak_ptr<CalibrateLensViewController> weak = self<CalibrateLensViewController>();
    auto startAgain = [weak] {
        if (auto self = weak.lock())
            self->firstStage();
    };
    auto factor = magnification(m_initialProp, m_rectangleDraw->rectangleProp());
    if (!factor) {
        // A reading without a rectangle would store a lens that scales the picture by nothing or without end.
        view()->addSubview(AlertView::create("Magnification Factor", { "Start Again", "Cancel" },
            "The corners were not detected in both readings, so no magnification could be calculated.",
            std::vector<AlertView::Action> { startAgain }));
        return;
    }
    double value = *factor;
    auto save = [weak, value] {
        if (auto self = weak.lock())
            self->saveMagnification(value);
    };
    // Actions pair with the titles by position and "Cancel" has none. The stage stays at "DONE"
    // after it, so another press compares a fresh reading with the same first one. The text is
    // rounded to two places, while `save` carries the full value.
    view()->addSubview(AlertView::create("Magnification Factor", { "Save Magnification", "Start Again", "Cancel" },
        "Calculated Magnification is " + roundTo(value, 2), std::vector<AlertView::Action> { save, startAgain }));
}

void CalibrateLensViewController::saveMagnification(double value)
{
    // The factor is written before the custom lens is selected, so the selection does not point at
    // an older factor.
    shell::GlobalSettingsiCloud::customSupplementaryLens().set(value);
    shell::GlobalSettingsiCloud::currentSupplimentaryLens().set(shell::SupplementaryLens::custom);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

}
