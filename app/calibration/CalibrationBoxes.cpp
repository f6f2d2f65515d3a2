// The calibration help's two instruction boxes.

#include "app/animation/ViewMotion.h"
#include "app/calibration/CalibrationHelpProtocol.h"
#include "app/calibration/HelpTextBoxMeasurement.h"
#include "app/calibration/HelpTextBoxWithClose.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

std::shared_ptr<HelpTextBoxWithClose> HelpTextBoxWithClose::create(
    gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto box = std::shared_ptr<HelpTextBoxWithClose>(new HelpTextBoxWithClose(frame));
    // The text, the colour and `postSetUp()` are virtual, so the set-up waits until the box is
    // fully constructed.
    box->setUp(overlay);
    return box;
}

std::string HelpTextBoxWithClose::mainText() const
{
    return "Using the exact same lens, compare Orvane Tessel to the camera and format you have selected. Use the plus "
           "and minus buttons below to match the Orvane Tessel to the camera.\n\nBe sure to match Orvane Tessel to the "
           "correct area shown on the monitor or viewfinder, taking into consideration \u201clook around\u201d areas.";
}

gfx::Color HelpTextBoxWithClose::mainColorBackGround() const
{
    return helpBlue();
}

void HelpTextBoxWithClose::postSetUp()
{
    // May be null; the box is then still built and can be closed, but no overlay button is
    // touched.
    auto overlay = mainHelp();
    auto& label = *mainLabel();
    label.setTextAlignment(gfx::TextAlignment::center);
    setWidth(label, 0.6 * width(*this));
    label.sizeToFit();
    // A third of the free height goes above the text: in a box 900 high, a label 300 high starts
    // at 200 and leaves 400 below.
    setY(label, (height(*this) - height(label)) / 3);
    horizontallyCenterInSuperView(label);

    checkBackPositions();
    // The overlay's buttons are hidden while the instructions are open. Closing the box brings
    // back the right one, which by then reads "Finish".
    if (overlay) {
        overlay->rightButton()->setAlpha(0);
        overlay->leftButton()->setAlpha(0);
    }

    // Sized from the fitted label and centred on it, which leaves 40 on each side: a label of 500
    // by 200 gets a panel of 580 by 280. The label must therefore have its final size and place
    // before this point.
    m_panel = ui::View::create({ 0, 0, width(label) + 80, height(label) + 80 });
    addSubview(m_panel);
    // The panel is added after the label and would cover the text if it stayed in front.
    sendSubviewToBack(m_panel);
    roundCorner(*m_panel, 10);
    m_panel->setBackgroundColor(mainColorBackGround());
    m_panel->setCenter(label.center());

    m_closeButton = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    m_closeButton->setBackgroundColor(gfx::Color::clear());
    m_panel->addSubview(m_closeButton);
    setRightX(*m_closeButton, width(*m_panel) - 5);
    setY(*m_closeButton, 5);
    // Weak, because the box holds the panel, the panel the button and the button this closure; a
    // strong reference would close the ring.
    std::weak_ptr<ui::View> weak = weak_from_this();
    std::weak_ptr<MainHelpOverlay> weakOverlay = overlay;
    m_closeButton->setDidTouchUpInside([weak, weakOverlay] {
        if (auto help = weakOverlay.lock())
            fadeIn(*help->rightButton());
        if (auto box = weak.lock())
            fadeOutAndRemove(box);
    });

    if (overlay) {
        auto right = overlay->rightButton();
        right->setText("Finish");
        right->setDidTouchUpInside([weak] {
            // The cast is valid because the pointer was taken from this very box, and a box that
            // is gone gives null, which the next line handles.
            auto box = std::static_pointer_cast<HelpTextBoxWithClose>(weak.lock());
            if (auto delegate = box ? box->wizardDelegate() : nullptr)
                delegate->calibrationHelpFinished();
        });
    }
    // `setUp()` turned touches off for the page, and the close button inside it could not be
    // pressed without this.
    setUserInteractionEnabled(true);
    setBackgroundColor(gfx::Color::black().withAlpha(0.4));
}

std::shared_ptr<HelpTextBoxMeasurement> HelpTextBoxMeasurement::create(
    gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto box = std::shared_ptr<HelpTextBoxMeasurement>(new HelpTextBoxMeasurement(frame));
    // As with the other box, the overridden text and colour can be used once construction is over.
    box->setUp(overlay);
    return box;
}

std::string HelpTextBoxMeasurement::mainText() const
{
    return "Ok, tap the plus and minus buttons until the scale on the wall matches appropriate colored lines in the "
           "viewfinder.";
}

gfx::Color HelpTextBoxMeasurement::mainColorBackGround() const
{
    return helpYellow();
}

}
