/*
 * Builds the pop-up and the two round logos in static `create` functions: each constructs the
 * view, then adds and styles its children, and returns it ready to be placed. The pop-up puts a
 * fixed 400 by 300 panel on a nearly black cover and lays out text, logo and button inside it by
 * hand. Its last step depends on two environment settings, which decide whether a button stands
 * beside the logo. The sun logo also starts a repeating timer as it is made, so it turns wherever
 * it is shown.
 */
#include "app/help/SunAppPopUp.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/NumberRounding.h"
#include "app/viewkit/AppIcon.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Console.h"
#include "platform/core/Timer.h"
#include "platform/ui/Application.h"

#include <cstdlib>

namespace orv {

namespace {

const char* const message = "Oh no, what a calamity, you don\u2019t have Brisel Pro installed.\n\nIf you did we would "
                            "transfer GPS data from this shot to Brisel, where you could revisit this location "
                            "virtually and better plan where the sun, moon or stars will be on your shoot date.";

// `getenv` gives null for an unset name, which a `std::string` must not be built from. Turning it
// into an empty string also makes an unset setting and an empty one the same to the caller.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}

std::shared_ptr<RoundBriselLogo> RoundBriselLogo::create(gfx::Rect frame)
{
    std::shared_ptr<RoundBriselLogo> logo(new RoundBriselLogo(frame));
    logo->m_briselSun = AppIcon::create(logo->bounds(), AppIconType::brisel, gfx::Color::white());
    logo->addSubview(logo->m_briselSun);
    logo->setBackgroundColor(briselColor());
    logo->setClipsToBounds(true);
    // Must come after the logo is held by a `shared_ptr`, because `startAnimation` calls
    // `shared_from_this`; that is why the constructor doesn't start the turning itself.
    logo->startAnimation();
    return logo;
}

void RoundBriselLogo::startAnimation()
{
    // The run loop holds the timer weakly and the logo keeps it: the turning ends with the logo.
    std::weak_ptr<RoundBriselLogo> weak = std::static_pointer_cast<RoundBriselLogo>(shared_from_this());
    // One degree every 0.05 s is 20 degrees a second, so a full turn takes 18 seconds. Keeping the
    // timer in the member is what keeps it running.
    m_timer = pf::Timer::scheduled(0.05, pf::Timer::Repeats::yes, [weak](pf::Timer&) {
        if (auto self = weak.lock())
            self->animateRings();
    });
}

void RoundBriselLogo::animateRings()
{
    if (!m_briselSun)
        return;
    // The step is added to the transform the mark already has, so the angle builds up from tick to
    // tick and no separate counter is needed.
    m_briselSun->setTransform(m_briselSun->transform().rotated(degreesToRadians(1.0)));
}

std::shared_ptr<RoundDravonLogo> RoundDravonLogo::create(gfx::Rect frame)
{
    std::shared_ptr<RoundDravonLogo> logo(new RoundDravonLogo(frame));
    logo->m_dravonLogo = AppIcon::create(logo->bounds(), AppIconType::dravon, gfx::Color::white());
    logo->addSubview(logo->m_dravonLogo);
    logo->setBackgroundColor(dravonPink());
    logo->setClipsToBounds(true);
    return logo;
}

std::string BriselPopUp::storePageAddress()
{
    auto host = environment("ORVANE_SUN_APP_STORE_HOST");
    auto id = environment("ORVANE_SUN_APP_STORE_ID");
    // Both parts are needed to form the address; with one missing the result is empty, which
    // `create` takes as the sign to leave the button out.
    if (host.empty() || id.empty())
        return "";
    // The store's own scheme opens nothing on the desktop: its web page does.
    return "https://" + host + "/us/app/apple-store/id" + id + "?mt=8";
}

std::shared_ptr<BriselPopUp> BriselPopUp::create(gfx::Rect frame)
{
    std::shared_ptr<BriselPopUp> popUp(new BriselPopUp(frame));
    popUp->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.9));
    auto panel = ui::View::create({ 0, 0, 400, 300 });
    popUp->addSubview(panel);
    panel->setBackgroundColor(universalGreyBack());
    roundCorner(*panel, 10);
    // Centring works against the superview, so the panel has to be added to the pop-up first.
    centerInSuperView(*panel);
    popUp->setAlpha(0);
    fadeIn(*popUp);

    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    popUp->addSubview(close);
    // The button belongs to the cover and not to the panel: its right edge lies 5 points inside
    // the frame, whatever the panel's position.
    setRightX(*close, frame.size.width - 5);
    setY(*close, 5);
    // The pop-up owns the button and the button owns this handler, so a strong capture would form
    // a cycle and the pop-up would never be freed.
    std::weak_ptr<BriselPopUp> weak = popUp;
    close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });

    auto text = StandardLabel::create({ 0, 0, 300, 300 });
    text->setText(message);
    text->setTextColor(gfx::Color::white());
    text->setTextAlignment(gfx::TextAlignment::center);
    text->setBackgroundColor(gfx::Color::clear());
    hilightWords(*text, { "Brisel Pro", "Brisel" }, brightOrange());
    panel->addSubview(text);
    text->setNumberOfLines(10);
    // Sizing needs the text and the line limit already set, and the two placements below need the
    // final size. The centre of 200 is half the panel's width of 400.
    text->sizeToFit();
    setCenterX(*text, 200);
    setY(*text, 30);

    auto row = ui::View::create({ 0, 0, 250, 50 });
    panel->addSubview(row);
    auto logo = RoundBriselLogo::create({ 0, 0, 50, 50 });
    makeCircle(*logo);
    row->addSubview(logo);
    setCenterY(*logo, 25);
    setCenterX(*row, 200);
    // The row's top lands at 230, which leaves 20 points between its lower edge at 280 and the
    // panel's at 300.
    setY(*row, 300 - 20 - 50);
    // Without a store page the button would open nothing: the logo stands alone in the middle.
    auto address = storePageAddress();
    if (address.empty()) {
        // The row is 250 wide and centred in the panel, so the logo's centre at 125 within the row
        // is also the panel's middle.
        setCenterX(*logo, width(*row) / 2);
        return popUp;
    }
    auto more = StandardButton::create({ 0, 0, 150, 30 }, "FIND OUT MORE", brightOrange());
    row->addSubview(more);
    setCenterY(*more, 25);
    // The logo spans 0 to 50 in the row, so the button starts at 70 and, being 150 wide, ends at
    // 220.
    setX(*more, logo->frame().origin.x + logo->frame().size.width + 20);
    makeRounded(*more);
    more->setDidTouchUpInside([address] { ui::Application::shared().openURL(address); });
    return popUp;
}

}
