// The calibration help's focus pages and the hooks its later pages build on.

#include "app/animation/ViewMotion.h"
#include "app/calibration/CalibrationHelp.h"
#include "app/calibration/CalibrationHelpProtocol.h"
#include "app/calibration/Focus1.h"
#include "app/calibration/Focus2.h"
#include "app/calibration/Hexagons.h"
#include "app/calibration/TweakFocus.h"
#include "app/controls/StandardButton.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ImageView.h"

namespace orv {

namespace {

std::optional<gfx::Image> resourceImage(std::string_view name)
{
    auto view = imageView(name);
    if (!view || view->image().isNull())
        return std::nullopt;
    return view->image();
}

}

std::shared_ptr<Focus1> Focus1::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<Focus1>(new Focus1(frame));
    page->setUp(overlay);
    return page;
}

std::string Focus1::mainText() const
{
    return "OK, here we go. Attach a lens (25mm is ideal) and focus at infinity. Use the exposure slider to achieve a "
           "high-contrast image with some fine detail of an object near the horizon. Trees are perfect for this. Then "
           "adjust the focus slider to get as sharp an image as possible.";
}

std::shared_ptr<CalibrationHelpProtocol> Focus1::wizardDelegate() const
{
    auto wizard = std::dynamic_pointer_cast<CalibrationHelp>(mainHelp());
    return wizard ? wizard->delegate() : nullptr;
}

std::function<void()> Focus1::onOverlay(std::function<void(MainHelpOverlay&)> step) const
{
    std::weak_ptr<MainHelpOverlay> weak = mainHelp();
    return [weak, step = std::move(step)] {
        if (auto overlay = weak.lock())
            step(*overlay);
    };
}

void Focus1::checkBackPositions()
{
    auto overlay = mainHelp();
    if (overlay && overlay->backGroundsPosition() != backPosition())
        overlay->setBackGroundsPosition(backPosition());
}

std::optional<gfx::Image> Focus1::hexagonImage() const
{
    return resourceImage("images/trees.png");
}

void Focus1::loadImage()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    overlay->setHexagonPosition(MainHelpOverlay::HexagonPosition::right);
    if (auto picture = hexagonImage())
        fadeToNewImage(overlay->hexagon()->centerImage(), *picture, 0.4);
}

void Focus1::animateHexagons()
{
    if (auto overlay = mainHelp())
        overlay->hexagon()->rotateAway();
}

void Focus1::setUpButtons()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    auto left = overlay->leftButton();
    auto right = overlay->rightButton();
    left->setText("Next");
    double pageX = x(*this);
    ui::View::animate(0.3, [left, right, pageX] {
        setX(*left, pageX);
        left->setAlpha(1);
        right->setAlpha(0);
    });
    left->setDidTouchUpInside(onOverlay([](MainHelpOverlay& help) { help.next(); }));
}

void Focus1::postSetUp()
{
    checkBackPositions();
    setAlpha(0);
    fadeIn(*this);
    animateHexagons();
    setUpButtons();
    loadImage();
}

std::shared_ptr<Focus2> Focus2::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<Focus2>(new Focus2(frame));
    page->setUp(overlay);
    return page;
}

std::string Focus2::mainText() const
{
    return "One last thing. I know your excited. If acceptable focus cannot be achieved the back focus might need to "
           "be checked. Please refer to the service manual for this adjustment.";
}

gfx::Image Focus2::blurImage(const gfx::Image& image, double amount)
{
    return ui::BlurView::blurred(image, int(amount));
}

std::optional<gfx::Image> Focus2::hexagonImage() const
{
    auto picture = resourceImage("images/unicorn.png");
    if (!picture)
        return std::nullopt;
    auto blurred = blurImage(*picture, 10);
    return blurred.isNull() ? picture : std::optional<gfx::Image>(blurred);
}

std::shared_ptr<TweakFocus> TweakFocus::create(gfx::Rect frame, const std::shared_ptr<MainHelpOverlay>& overlay)
{
    auto page = std::shared_ptr<TweakFocus>(new TweakFocus(frame));
    page->setUp(overlay);
    return page;
}

void TweakFocus::setUpButtons()
{
    auto overlay = mainHelp();
    if (!overlay)
        return;
    auto right = overlay->rightButton();
    right->setText("Finish");
    fadeOut(*overlay->leftButton());
    right->setAlpha(1);
    std::weak_ptr<ui::View> weak = weak_from_this();
    right->setDidTouchUpInside([weak] {
        auto page = std::static_pointer_cast<TweakFocus>(weak.lock());
        if (auto delegate = page ? page->wizardDelegate() : nullptr)
            delegate->calibrationHelpFinished();
    });
}

void TweakFocus::postSetUp()
{
    if (auto overlay = mainHelp())
        overlay->setHexagonPosition(MainHelpOverlay::HexagonPosition::hidden);
    checkBackPositions();
    setAlpha(0);
    fadeIn(*this);
    setUpButtons();
    loadImage();
}

}
