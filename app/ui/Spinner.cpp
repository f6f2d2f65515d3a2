// The progress overlay.

#include "app/ui/Spinner.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"

#include <fmt/core.h>

namespace orv {

// Builds the progress overlay and takes it away again. create() dims the background, has
// addAnimation() build the image view, then hangs the title below it and fades the whole in.
// addFeedbackLabel() measures from the same image view, so it too relies on addAnimation() having
// run. Touch handling changes along the way: off once the animation is built, on once there is a
// button to press.
Spinner::Spinner(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<Spinner> Spinner::create(gfx::Rect frame, const std::string& title)
{
    std::shared_ptr<Spinner> spinner(new Spinner(frame));
    spinner->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.8));
    // Must come before the title is placed, since the title's top is measured from the image view
    // made here.
    spinner->addAnimation();
    auto label = StandardLabel::create(gfx::Rect(0, 0, 300, 60), 15, title);
    label->setTextAlignment(gfx::TextAlignment::center);
    label->setNumberOfLines(3);
    spinner->addSubview(label);
    label->setTextColor(gfx::Color::white());
    setCenterX(*label, width(*spinner) / 2);
    setTop(*label, bottomY(*spinner->m_animationImageView) + 10);
    spinner->m_titleLabel = label;
    fadeInFromInvisible(*spinner);
    return spinner;
}

void Spinner::addAnimation()
{
    std::vector<gfx::Image> frames;
    auto bundle = pf::Bundle::main();
    // Without a bundle the loop does not run, and a frame that cannot be read is left out, so the
    // animation plays the remaining ones in their order.
    for (int i = 0; i < logoFrameCount && bundle; ++i) {
        auto image = gfx::Image::readFile(bundle->pathForResource(fmt::format("logoAnim/{}.png", i)));
        if (image)
            frames.push_back(image.value());
    }
    m_animationImageView = ui::ImageView::create(gfx::Rect(0, 0, 100, 100));
    m_animationImageView->setAnimationImages(frames);
    m_animationImageView->setAnimationDuration(logoCycleSeconds);
    addSubview(m_animationImageView);
    setUserInteractionEnabled(false);
    // Centring is relative to the superview, so the image view has to be added first.
    centerInSuperView(*m_animationImageView);
    m_animationImageView->startAnimating();
    // The image view stays in place even with no frames: it holds the indicator, and the labels
    // are still positioned from its bottom edge.
    if (frames.empty()) {
        auto indicator = ui::ActivityIndicatorView::create(ui::ActivityIndicatorStyle::large);
        m_animationImageView->addSubview(indicator);
        centerInSuperView(*indicator);
        indicator->startAnimating();
    }
}

std::pair<std::shared_ptr<StandardLabel>, std::shared_ptr<StandardButton>> Spinner::addFeedbackLabel(
    const std::string& text)
{
    m_spinnerLabel = StandardLabel::create(gfx::Rect(0, 0, 200, 30), 15, text);
    m_spinnerLabel->setTextAlignment(gfx::TextAlignment::center);
    addSubview(m_spinnerLabel);
    setCenterX(*m_spinnerLabel, width(*this) / 2);
    setTop(*m_spinnerLabel, bottomY(*m_animationImageView) + 10);
    auto button = StandardButton::create(gfx::Rect(0, 0, 150, 30), "CANCEL UPLOADS", warningRed());
    makeCircle(*button);
    addSubview(button);
    setCenterX(*button, centerX(*m_spinnerLabel));
    setTop(*button, bottomY(*m_spinnerLabel) + 20);
    // Undoes the setting made in addAnimation(); otherwise the cancel button could not be touched.
    setUserInteractionEnabled(true);
    return { m_spinnerLabel, button };
}

void Spinner::stopAnimating()
{
    fadeOutAndRemove(shared_from_this());
}

}
